#pragma once
// The world renderer's shaders: the world's own (flat shaded, the sun through its shadow map,
// hemisphere ambient, patterns, fog), built once per shadow setting and pattern;
// the shadow pass's depth-only one; and the sky's gradient.

#include <epoxy/gl.h>

#include <cstdint>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MaterialFile.h"

namespace gw {

// The shadow lookups' grid reaches this many texels each way at most.
constexpr int kMostSoftness = 2;
// The procedural patterns a material may ask for ("_Pattern"): none, ground, tread.
constexpr int kPatterns = static_cast<int>(MaterialPattern::Tread) + 1;
// The world's shader's builds: one per pattern, and one for tile grids (TileGrid), whose
// colours come from a texel per tile, the ground's pattern where the texel's alpha asks.
constexpr int kTilePattern = kPatterns;
constexpr int kPrograms = kPatterns + 1;
// A tile grid texel's alpha: plain, with the ground's pattern, or no tile (not drawn).
constexpr uint8_t kTilePlain = 255, kTileGround = 128, kTileNone = 0;

// The ground's pattern is baked into a texture of two tiles (WorldRenderer::Init): the dirt
// repeats every kDirtTileMetres, the grit and pebbles every kDetailTileMetres, at
// kGroundTexels a side.
constexpr float kDirtTileMetres = 62.5f;
constexpr float kDetailTileMetres = 16.0f;
constexpr int kGroundTexels = 1024;

// The pattern `material` asks for; one the window does not know is drawn plain.
inline int PatternOf(const Material* material) {
  const int pattern = material ? static_cast<int>(material->GetFloat("_Pattern")) : 0;
  return pattern > 0 && pattern < kPatterns ? pattern : 0;
}

// One build of the world's shader and its uniforms.
struct WorldProgram {
  GLuint id = 0;
  GLint viewProjectionAt = -1, colorAt = -1, unlitAt = -1, eyeAt = -1, toLightAt = -1,
        lightColorAt = -1, skyAmbientAt = -1, groundAmbientAt = -1, fogColorAt = -1, fogAt = -1,
        texelMetresAt = -1, lightViewProjectionAt = -1, shadowMapAt = -1, groundPatternAt = -1,
        tilesAt = -1, tilesSizeAt = -1;

  // Builds it with the shadows on or off, `softness` texels of filter each way and a
  // `pattern`; false with `error` when the driver refuses it.
  bool Build(bool shadows, int softness, int pattern, std::string& error);
};

// The programs of the shadow pass (depth only, the world's vertex stage) and of the sky
// behind cameras that clear to the skybox; 0 with `error` when the driver refuses one.
GLuint BuildDepthProgram(std::string& error);
GLuint BuildSkyProgram(std::string& error);
// The program that paints the ground's pattern into its texture, once.
GLuint BuildGroundBakeProgram(std::string& error);

}  // namespace gw
