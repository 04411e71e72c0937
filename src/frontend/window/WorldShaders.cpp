#include "frontend/window/WorldShaders.h"

#include "frontend/window/GlProgram.h"

namespace gw {

namespace {

// One draw call per run of renderers sharing a mesh and a look: each instance brings its own
// model matrix. `along` gives the fragment's metres along the model's own axes (the track
// tread's stripes run along its length, whatever its scale).
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in mat4 model;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 along;
void main() {
  vec4 world = model * vec4(position, 1.0);
  worldPosition = world.xyz;
  vec3 offset = world.xyz - model[3].xyz;
  along = vec3(dot(offset, normalize(model[0].xyz)), dot(offset, normalize(model[1].xyz)),
               dot(offset, normalize(model[2].xyz)));
  gl_Position = viewProjection * world;
}
)";

// Flat shading from the screen-space slope of the surface (no normals to keep); the sun
// through its shadow map, hemisphere ambient, patterns and fog. Built once per
// shadow setting (SHADOWS 0 or 1, SOFTNESS 0 to kMostSoftness) and per pattern (PATTERN 0
// plain, 1 ground, 2 tread, 3 a tile grid's texels), so that the lookups are straight code rather
// than a loop and a branch around them. The software rasterizer runs both sides of a branch for
// every pixel of a block, uniform or not: one shader with the ground's noise behind a branch paid
// for it on every machine and every crop patch.
const char* kFragmentShader = R"(
in vec3 worldPosition;
in vec3 along;
uniform vec4 color;
uniform float unlit;
uniform vec3 eye;
uniform vec3 toLight;
uniform vec3 lightColor;
uniform vec3 skyAmbient;
uniform vec3 groundAmbient;
uniform vec3 fogColor;
uniform vec3 fog;  // start, end, most
uniform float texelMetres;
uniform mat4 lightViewProjection;
uniform sampler2DShadow shadowMap;
uniform sampler2D groundPattern;
uniform sampler2D tiles;
uniform vec2 tilesSize;
out vec4 fragment;

// 1 where the sun reaches the point, 0 in shadow, in between at the filtered edges.
float Sunlit(vec3 n) {
  // Pushed off the surface by a texel or so along its normal and towards the sun, so that a
  // surface does not shadow itself (acne).
  vec3 p = worldPosition + n * texelMetres * 1.5 + toLight * texelMetres;
  vec4 l = lightViewProjection * vec4(p, 1.0);
  vec3 s = l.xyz / l.w * 0.5 + 0.5;
  vec2 texel = 1.0 / vec2(textureSize(shadowMap, 0));
  float sum = 0.0;
  for (int y = -SOFTNESS; y <= SOFTNESS; ++y)
    for (int x = -SOFTNESS; x <= SOFTNESS; ++x)
      sum += textureLod(shadowMap, vec3(s.xy + vec2(x, y) * texel, s.z - 0.0003), 0.0);
  // Past the map's edges (clamped there) nothing is known: lit.
  bool outside = s.x <= 0.0 || s.y <= 0.0 || s.x >= 1.0 || s.y >= 1.0 || s.z >= 1.0;
  return outside ? 1.0 : sum / float((2 * SOFTNESS + 1) * (2 * SOFTNESS + 1));
}

void main() {
  vec3 n = normalize(cross(dFdx(worldPosition), dFdy(worldPosition)));
  if (dot(n, eye - worldPosition) < 0.0) n = -n;
  float distance = length(worldPosition - eye);
  vec3 albedo = color.rgb;
#if PATTERN == 3
  // A tile grid: the tile under the fragment, from the quad's own metres (`along`, from its
  // centre); alpha says plain (1), with the ground's pattern (0.5) or no tile (0).
  vec4 tile = texture(tiles, along.xz / tilesSize + 0.5);
  if (tile.a < 0.25) discard;
  albedo = tile.rgb;
  float ground = step(tile.a, 0.75);
#endif
#if PATTERN == 1 || PATTERN == 3
  {
    // Ground: dirt in patches of metres, grit and round pebbles that fade out before they
    // would shimmer, from the baked tiles (kGroundBakeFragmentShader): two lookups where the
    // noise took some twenty sines a pixel.
    vec2 p = worldPosition.xz;
    float near = 1.0 - smoothstep(10.0, 40.0, distance);
    float dirt = texture(groundPattern, p * (1.0 / DIRT_TILE)).r;
    // The grit's level of detail from the finer of the two screen directions: seen at a
    // glancing angle, the ground keeps its grit across the view instead of blurring along it
    // (what is lost the other way is small, and the grit fades out within 40 m anyway).
    vec2 uv = p * (1.0 / DETAIL_TILE);
    float texels = min(length(dFdx(uv)), length(dFdy(uv))) * float(GROUND_TEXELS);
    float detail = textureLod(groundPattern, uv, log2(max(texels, 1e-4))).g * DETAIL_RANGE + DETAIL_LEAST;
#if PATTERN == 3
    albedo *= mix(1.0, 0.82 + 0.3 * dirt + near * detail, ground);
#else
    albedo *= 0.82 + 0.3 * dirt + near * detail;
#endif
  }
#elif PATTERN == 2
  {
    // Track tread: a lug every 0.3 m along the belt, lighter than the gaps between.
    float t = fract(along.z / 0.3);
    albedo = mix(albedo, albedo * 2.4 + 0.05, step(0.45, t) * (1.0 - step(0.9, t)));
  }
#endif
  vec3 lit = albedo;
  if (unlit < 0.5) {
    float facing = max(dot(n, toLight), 0.0);
    // Where the surface faces away, `facing` is 0 and the sun adds nothing, shadow or not.
    float sun = SHADOWS != 0 ? Sunlit(n) : 1.0;
    vec3 ambient = mix(groundAmbient, skyAmbient, 0.5 + 0.5 * n.y);
    lit = albedo * (ambient + lightColor * facing * sun);
  }
  float haze = smoothstep(fog.x, fog.y, distance) * fog.z;
  fragment = vec4(mix(lit, fogColor, haze), color.a);
}
)";

// The ground's pattern, baked once into a tiling texture: red the dirt (patches of metres,
// tiling every DIRT_TILE metres), green the grit and pebbles (tiling every DETAIL_TILE), each
// a sum of value noises whose lattices wrap at the tile's edge, so the tiles meet without a
// seam. The frequencies are chosen to fit a whole number of cells in their tile.
const char* kGroundBakeVertexShader = R"(#version 330 core
out vec2 uv;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  uv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kGroundBakeFragmentShader = R"(
in vec2 uv;
out vec4 fragment;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
// Value noise with `period` cells before it repeats.
float Noise(vec2 p, float period) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  vec2 a = mod(i, period), b = mod(i + 1.0, period);
  return mix(mix(Hash(a), Hash(vec2(b.x, a.y)), f.x), mix(Hash(vec2(a.x, b.y)), Hash(b), f.x), f.y);
}

void main() {
  vec2 d = uv * DIRT_TILE;
  float dirt = Noise(d * (5.0 / DIRT_TILE), 5.0) * 0.6 + Noise(d * (28.0 / DIRT_TILE), 28.0) * 0.4;
  vec2 p = uv * DETAIL_TILE;
  float grit = (Noise(p * (50.0 / DETAIL_TILE), 50.0) - 0.5) +
               (Noise(p * (117.0 / DETAIL_TILE), 117.0) - 0.5) * 0.6;
  // Pebbles: two cells in five, a third of a metre square, hold a round one.
  float cells = 3.0 * DETAIL_TILE;
  vec2 cell = mod(floor(p * 3.0), cells);
  vec2 centre = vec2(Hash(cell), Hash(cell + 17.0)) * 0.6 + 0.2;
  float pebble = step(0.6, Hash(cell + 5.0)) * (1.0 - smoothstep(0.07, 0.12, length(fract(p * 3.0) - centre)));
  float detail = 0.16 * grit + 0.22 * pebble * (Hash(cell + 9.0) - 0.3);
  fragment = vec4(dirt, (detail - DETAIL_LEAST) / DETAIL_RANGE, 0.0, 1.0);
}
)";

// The tiles' sizes in metres and the detail's range, shared by the bake and the lookups.
std::string GroundDefines() {
  return "#define DIRT_TILE " + std::to_string(kDirtTileMetres) + "\n#define DETAIL_TILE " +
         std::to_string(kDetailTileMetres) + "\n#define GROUND_TEXELS " +
         std::to_string(kGroundTexels) + "\n#define DETAIL_LEAST -0.2\n#define DETAIL_RANGE 0.5\n";
}

// The shadow pass: depth only.
const char* kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

// The sky behind cameras that clear to the skybox: from the horizon's colour up to the
// zenith's, and down to the ground's below the horizon, by the direction of each pixel.
const char* kSkyVertexShader = R"(#version 330 core
uniform mat4 inverseViewProjection;
out vec4 nearPoint;
out vec4 farPoint;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  // Both are linear across the screen: interpolated here, divided per pixel.
  nearPoint = inverseViewProjection * vec4(p, -1.0, 1.0);
  farPoint = inverseViewProjection * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kSkyFragmentShader = R"(#version 330 core
in vec4 nearPoint;
in vec4 farPoint;
uniform vec3 zenith;
uniform vec3 horizon;
uniform vec3 ground;
out vec4 fragment;
void main() {
  vec3 d = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  vec3 c = d.y >= 0.0 ? mix(horizon, zenith, pow(d.y, 0.6)) : mix(horizon, ground, min(-d.y * 6.0, 1.0));
  fragment = vec4(c, 1.0);
}
)";

}  // namespace

bool WorldProgram::Build(bool shadows, int softness, int pattern, std::string& error) {
  const std::string fragment = "#version 330 core\n#define SHADOWS " +
                               std::to_string(shadows ? 1 : 0) + "\n#define SOFTNESS " +
                               std::to_string(softness) + "\n#define PATTERN " +
                               std::to_string(pattern) + "\n" + GroundDefines() + kFragmentShader;
  id = BuildProgram(kVertexShader, fragment.c_str(), error);
  if (!id) return false;
  auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
  viewProjectionAt = at("viewProjection");
  colorAt = at("color");
  unlitAt = at("unlit");
  eyeAt = at("eye");
  toLightAt = at("toLight");
  lightColorAt = at("lightColor");
  skyAmbientAt = at("skyAmbient");
  groundAmbientAt = at("groundAmbient");
  fogColorAt = at("fogColor");
  fogAt = at("fog");
  texelMetresAt = at("texelMetres");
  lightViewProjectionAt = at("lightViewProjection");
  shadowMapAt = at("shadowMap");
  groundPatternAt = at("groundPattern");
  tilesAt = at("tiles");
  tilesSizeAt = at("tilesSize");
  return true;
}

GLuint BuildDepthProgram(std::string& error) {
  return BuildProgram(kVertexShader, kDepthFragmentShader, error);
}

GLuint BuildGroundBakeProgram(std::string& error) {
  const std::string fragment = "#version 330 core\n" + GroundDefines() + kGroundBakeFragmentShader;
  return BuildProgram(kGroundBakeVertexShader, fragment.c_str(), error);
}

GLuint BuildSkyProgram(std::string& error) {
  return BuildProgram(kSkyVertexShader, kSkyFragmentShader, error);
}

}  // namespace gw
