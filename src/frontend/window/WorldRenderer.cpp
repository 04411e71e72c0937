#include "frontend/window/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TileGrid.h"
#include "frontend/window/GlProgram.h"
#include "frontend/window/GpuMeshes.h"
#include "frontend/window/Particles.h"
#include "frontend/window/RenderQuality.h"
#include "frontend/window/StaticBatches.h"
#include "frontend/window/WorldShaders.h"

namespace gw {

namespace {

// Shadows reach this far from the camera; past it the fog has begun.
constexpr float kShadowDistance = 60;
// How far towards the sun, past the shadowed part of the view, casters are still drawn.
constexpr float kCasterReach = 80;
// The fog starts and is at its thickest (of kFogMost) at these distances.
constexpr float kFogStart = 70, kFogEnd = 420, kFogMost = 0.85f;

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

}  // namespace

struct WorldRenderer::Gl {
  // The world's programs: without shadows, then with them at each softness; each in one
  // build per pattern.
  using ProgramSet = std::array<WorldProgram, kPrograms>;
  std::array<ProgramSet, 2 + kMostSoftness> programs;
  GLuint depthProgram = 0, skyProgram = 0, skyVao = 0;
  // The ground's pattern, baked at start (WorldShaders.h).
  GLuint groundPattern = 0;
  GLint depthViewProjectionAt = -1;
  GLint skyInverseAt = -1, zenithAt = -1, horizonAt = -1, groundAt = -1;
  GpuMeshes meshes;
  ParticlePainter particles;
  GLuint instances = 0;
  // The sun's depth map (1 texel while shadows are off, so the sampler always has one).
  GLuint shadowFbo = 0, shadowMap = 0;
  int shadowSize = 0;
  // The multisampled frame the world is drawn into, resolved to the window.
  GLuint msFbo = 0, msColor = 0, msDepth = 0;
  int msWidth = 0, msHeight = 0, msSamples = 0;
  int maxSamples = 0;
  // This frame's renderers (all of them, then each pass's in draw order) and their matrices.
  std::vector<DrawItem> all, draws, ordered;
  struct Group {
    float reach;
    size_t first, last;
  };
  std::vector<Group> groups;
  std::vector<Mat4> matrices;
  // The renderers that stayed still, merged.
  StaticBatches batches;
  // Each live tile grid's texture (a texel per tile) and the texels it holds; the quad all
  // grids are drawn with.
  struct GridTexture {
    GLuint texture = 0;
    int columns = 0, rows = 0;
    std::vector<uint32_t> texels;
    uint64_t seen = 0;
  };
  std::unordered_map<const TileGrid*, GridTexture> grids;
  std::vector<uint32_t> texels;
  std::vector<std::pair<const Material*, uint32_t>> tileLooks;
  GpuMesh tileQuad;
  uint64_t frame = 0;

  void ShadowMapOfSize(int size) {
    size = std::max(size, 1);
    if (shadowMap && size == shadowSize) return;
    if (!shadowMap) glGenTextures(1, &shadowMap);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowSize = size;
  }

  // Paints the ground's pattern into its texture with the bake program, and its mipmaps, so
  // that far ground reads the average of its grit rather than a shimmer of texels.
  bool BakeGround(std::string& error) {
    const GLuint program = BuildGroundBakeProgram(error);
    if (!program) return false;
    glGenTextures(1, &groundPattern);
    glBindTexture(GL_TEXTURE_2D, groundPattern);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, kGroundTexels, kGroundTexels, 0, GL_RG, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, groundPattern, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
      glViewport(0, 0, kGroundTexels, kGroundTexels);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_BLEND);
      glUseProgram(program);
      glBindVertexArray(skyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      glBindVertexArray(0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    // Not left in use: a program deleted while in use lingers, and whoever saves and restores
    // the one in use (the UI's painter) would restore a name that is gone.
    glUseProgram(0);
    glDeleteProgram(program);
    if (!complete) {
      error = "the ground's pattern cannot be drawn into its texture";
      return false;
    }
    glBindTexture(GL_TEXTURE_2D, groundPattern);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
  }

  void FreeMultisampled() {
    if (msFbo) glDeleteFramebuffers(1, &msFbo);
    if (msColor) glDeleteRenderbuffers(1, &msColor);
    if (msDepth) glDeleteRenderbuffers(1, &msDepth);
    msFbo = msColor = msDepth = 0;
    msSamples = 0;
  }

  // The framebuffer to draw the world into: the window's own without anti-aliasing, else a
  // multisampled one of the window's size (made again when the size or the samples change).
  GLuint Target(int samples, int width, int height) {
    samples = std::min(samples, maxSamples);
    if (samples < 2) {
      if (msFbo) FreeMultisampled();
      return 0;
    }
    if (msFbo && samples == msSamples && width == msWidth && height == msHeight) return msFbo;
    FreeMultisampled();
    glGenFramebuffers(1, &msFbo);
    glGenRenderbuffers(1, &msColor);
    glGenRenderbuffers(1, &msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      // The driver cannot: draw without anti-aliasing rather than not at all.
      FreeMultisampled();
      maxSamples = 0;
      return 0;
    }
    msSamples = samples;
    msWidth = width;
    msHeight = height;
    return msFbo;
  }

  // Sorts `draws` (opaque first, grouped by `key`; see-through after them in list order, so
  // that they blend over what is behind), puts their matrices in the instance buffer and
  // returns how many are opaque. `byLook` groups by mesh and look, else by mesh alone (the
  // depth passes).
  size_t SortDraws(bool byLook, const Vec3* eye = nullptr) {
    auto opaque = [](const DrawItem& d) { return d.color.a >= 1.0f; };
    auto seeThrough = std::stable_partition(draws.begin(), draws.end(), opaque);
    std::stable_sort(draws.begin(), seeThrough, [&](const DrawItem& x, const DrawItem& y) {
      return GroupKey(x, byLook) < GroupKey(y, byLook);
    });
    const size_t opaqueCount = static_cast<size_t>(seeThrough - draws.begin());
    if (eye) OrderGroups(opaqueCount, byLook, *eye);
    matrices.clear();
    for (const DrawItem& d : draws) matrices.push_back(d.model);
    if (!instances) glGenBuffers(1, &instances);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices.size() * sizeof(Mat4)),
                 matrices.data(), GL_STREAM_DRAW);
    return opaqueCount;
  }

  // Puts the opaque groups (the first `opaqueCount` draws, grouped) in the order of how far
  // their farthest part reaches from `eye`, nearest first: what lies wholly close is drawn
  // before what stretches far behind it (the ground, a wall), so that the depth test turns
  // away the hidden part of the later ones before it is shaded.
  void OrderGroups(size_t opaqueCount, bool byLook, const Vec3& eye) {
    groups.clear();
    for (size_t first = 0; first < opaqueCount;) {
      size_t last = first + 1;
      while (last < opaqueCount && GroupKey(draws[last], byLook) == GroupKey(draws[first], byLook))
        ++last;
      float reach = 0;
      for (size_t i = first; i < last; ++i)
        reach = std::max(reach, glm::length(draws[i].centre - eye) + draws[i].radius);
      groups.push_back({reach, first, last});
      first = last;
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& x, const Group& y) { return x.reach < y.reach; });
    ordered.clear();
    for (const Group& group : groups)
      ordered.insert(ordered.end(), draws.begin() + static_cast<long>(group.first),
                     draws.begin() + static_cast<long>(group.last));
    std::copy(ordered.begin(), ordered.end(), draws.begin());
  }

  // What the draws of one instanced call share: the mesh, which way round it is wound on
  // the screen, and (`byLook`) the look.
  static std::tuple<const GpuMesh*, bool, bool, int, float, float, float, float, GLuint> GroupKey(
      const DrawItem& d, bool byLook) {
    return byLook ? std::make_tuple(d.mesh, d.mirrored, d.unlit, d.pattern, d.color.r, d.color.g,
                                    d.color.b, d.color.a, d.tiles)
                  : std::make_tuple(d.mesh, d.mirrored, false, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0u);
  }

  // Draws `draws[begin, end)` as sorted by SortDraws: each group of opaque ones (those before
  // `opaqueCount`) with one instanced call, each see-through one alone. `look` sets the
  // uniforms of a group's first draw. Opaque closed meshes are drawn without their back faces,
  // as seen through `viewProjection`; the others two-sided.
  template <class Look>
  void DrawRange(size_t begin, size_t end, size_t opaqueCount, bool byLook,
                 const Mat4& viewProjection, Look look) {
    const bool counterClockwise = FrontIsCounterClockwise(viewProjection);
    glCullFace(GL_BACK);
    for (size_t first = begin; first < end;) {
      size_t last = first + 1;
      if (first < opaqueCount)
        while (last < std::min(end, opaqueCount) &&
               GroupKey(draws[last], byLook) == GroupKey(draws[first], byLook))
          ++last;
      const DrawItem& d = draws[first];
      glBindVertexArray(d.mesh->vao);
      for (int column = 0; column < 4; ++column) {
        const GLuint at = 1 + column;
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(
            at, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
            reinterpret_cast<const void*>(first * sizeof(Mat4) + column * sizeof(glm::vec4)));
        glVertexAttribDivisor(at, 1);
      }
      // See-through ones keep their back faces, which show through the front.
      if (d.mesh->closed && first < opaqueCount) {
        glEnable(GL_CULL_FACE);
        glFrontFace(counterClockwise != d.mirrored ? GL_CCW : GL_CW);
      } else {
        glDisable(GL_CULL_FACE);
      }
      look(d);
      glDrawElementsInstanced(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(last - first));
      first = last;
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
  }

  // Every visible renderer with a mesh, with its world bounds; the settled ones merged.
  void Collect(Run& run) {
    CollectDraws(
        run.Get<RenderList>(),
        [this](const MeshRenderer& r) -> const GpuMesh& {
          const Mesh* source = r.DrawnMesh();
          return source ? meshes.Procedural(*source) : meshes.Primitive(r.primitive);
        },
        batches, all);
    CollectGrids(run);
  }

  // A tile's texel: its material's colour, the alpha saying whether the ground's pattern
  // goes over it; no material, no tile. Looked up once a frame per material.
  uint32_t TexelOf(const Material* material) {
    if (!material) return 0;
    for (const auto& [m, texel] : tileLooks)
      if (m == material) return texel;
    const Color c = material->GetColor();
    auto byte = [](float v) {
      return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
    };
    const bool ground = PatternOf(material) == static_cast<int>(MaterialPattern::Ground);
    const uint32_t texel = byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 |
                           uint32_t{ground ? kTileGround : kTilePlain} << 24;
    tileLooks.emplace_back(material, texel);
    return texel;
  }

  // Every live tile grid as one quad over its tiles, its texture brought up to date first
  // (a tile changed this frame shows this frame); the textures of grids gone are freed.
  void CollectGrids(Run& run) {
    ++frame;
    tileLooks.clear();
    if (const auto* list = run.Find<LiveList<TileGrid>>())
      for (const TileGrid* grid : list->All()) {
        if (grid->Rows() <= 0 || grid->Columns() <= 0) continue;
        if (!tileQuad.vao)
          UploadTriangles(tileQuad, {{-0.5f, 0, -0.5f},
                                     {0.5f, 0, -0.5f},
                                     {0.5f, 0, 0.5f},
                                     {-0.5f, 0, -0.5f},
                                     {0.5f, 0, 0.5f},
                                     {-0.5f, 0, 0.5f}});
        texels.clear();
        for (const MaterialPtr& tile : grid->Tiles()) texels.push_back(TexelOf(tile.get()));
        GridTexture& t = grids[grid];
        t.seen = frame;
        if (!t.texture || t.columns != grid->Columns() || t.rows != grid->Rows()) {
          if (!t.texture) glGenTextures(1, &t.texture);
          glBindTexture(GL_TEXTURE_2D, t.texture);
          // Nearest: each tile's colour ends sharp at its edges, as the tiles' own boxes did.
          glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
          glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
          glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
          glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
          glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
          glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, grid->Columns(), grid->Rows(), 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, texels.data());
          t.columns = grid->Columns();
          t.rows = grid->Rows();
          t.texels = texels;
        } else if (t.texels != texels) {
          glBindTexture(GL_TEXTURE_2D, t.texture);
          glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.columns, t.rows, GL_RGBA, GL_UNSIGNED_BYTE,
                          texels.data());
          t.texels = texels;
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        const glm::vec2 size{grid->Columns() * grid->Spacing(), grid->Rows() * grid->Spacing()};
        const Mat4 model = glm::scale(
            glm::translate(grid->GetTransform().LocalToWorld(), Vec3{0, grid->Height(), 0}),
            Vec3{size.x, 1, size.y});
        const float scale =
            std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2]))});
        all.push_back({&tileQuad, Color{1, 1, 1, 1}, false, kTilePattern, model,
                       Vec3(model * glm::vec4(tileQuad.centre, 1)), tileQuad.radius * scale, false,
                       MirrorsWinding(model), t.texture, size});
      }
    for (auto it = grids.begin(); it != grids.end();) {
      if (it->second.seen == frame) {
        ++it;
        continue;
      }
      glDeleteTextures(1, &it->second.texture);
      it = grids.erase(it);
    }
  }

  // The sun's depth map of what casts within its volume: solid, lit things.
  void DrawShadows(const Mat4& lightViewProjection) {
    const std::array<glm::vec4, 6> planes = FrustumPlanes(lightViewProjection);
    draws.clear();
    for (const DrawItem& d : all)
      if (d.castShadows && !d.unlit && d.color.a >= 1.0f &&
          SphereVisible(planes, d.centre, d.radius))
        draws.push_back(d);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Slope-scaled offset: steep surfaces to the sun keep off their own shadow.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(depthProgram);
    glUniformMatrix4fv(depthViewProjectionAt, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    // Closed casters without their back faces: the nearest surface towards the sun is a
    // front face, so the map is the same, at half the triangles.
    DrawRange(0, draws.size(), SortDraws(false), false, lightViewProjection,
              [](const DrawItem&) {});
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
};

WorldRenderer::WorldRenderer() : gl_(std::make_unique<Gl>()) {}

WorldRenderer::~WorldRenderer() = default;

bool WorldRenderer::Init(std::string& error) {
  Gl& g = *gl_;
  std::string why;
  for (size_t i = 0; i < g.programs.size(); ++i)
    for (int pattern = 0; pattern < kPrograms; ++pattern)
      if (!g.programs[i][static_cast<size_t>(pattern)].Build(
              i > 0, std::max(static_cast<int>(i) - 1, 0), pattern, why)) {
        error = "the world's shader does not build: " + why;
        return false;
      }
  g.depthProgram = BuildDepthProgram(why);
  if (!g.depthProgram) {
    error = "the shadow shader does not build: " + why;
    return false;
  }
  g.skyProgram = BuildSkyProgram(why);
  if (!g.skyProgram) {
    error = "the sky's shader does not build: " + why;
    return false;
  }
  g.depthViewProjectionAt = glGetUniformLocation(g.depthProgram, "viewProjection");
  g.skyInverseAt = glGetUniformLocation(g.skyProgram, "inverseViewProjection");
  g.zenithAt = glGetUniformLocation(g.skyProgram, "zenith");
  g.horizonAt = glGetUniformLocation(g.skyProgram, "horizon");
  g.groundAt = glGetUniformLocation(g.skyProgram, "ground");
  glGenVertexArrays(1, &g.skyVao);
  if (!g.BakeGround(why)) {
    error = "the ground's pattern does not bake: " + why;
    return false;
  }
  glGetIntegerv(GL_MAX_SAMPLES, &g.maxSamples);
  g.ShadowMapOfSize(1);
  return g.particles.Init(error);
}

void WorldRenderer::Release() {
  Gl& g = *gl_;
  g.batches.Release();
  for (auto& [grid, t] : g.grids) glDeleteTextures(1, &t.texture);
  if (g.tileQuad.vao) FreeGpuMesh(g.tileQuad);
  g.meshes.Release();
  g.particles.Release();
  g.FreeMultisampled();
  if (g.instances) glDeleteBuffers(1, &g.instances);
  if (g.shadowFbo) glDeleteFramebuffers(1, &g.shadowFbo);
  if (g.shadowMap) glDeleteTextures(1, &g.shadowMap);
  if (g.skyVao) glDeleteVertexArrays(1, &g.skyVao);
  if (g.groundPattern) glDeleteTextures(1, &g.groundPattern);
  for (const Gl::ProgramSet& set : g.programs)
    for (const WorldProgram& p : set)
      if (p.id) glDeleteProgram(p.id);
  for (GLuint p : {g.depthProgram, g.skyProgram})
    if (p) glDeleteProgram(p);
  gl_ = std::make_unique<Gl>();
}

void WorldRenderer::Draw(Run& run, int width, int height) {
  Gl& g = *gl_;
  const QualityLook look = QualityLookOf(run.Get<AppServices>().GetQualityLevel());
  const GLuint target = g.Target(look.antiAliasing, width, height);

  Camera* camera = Camera::Main(run.GetWorld());
  const RenderSettings& settings = run.Get<RenderSettings>();
  const Material* skybox = settings.skybox.get();
  auto skyColour = [&](const char* property, Color fallback) {
    return skybox && skybox->HasProperty(property) ? skybox->GetColor(property) : fallback;
  };
  const Color zenith = skyColour("_SkyColor", {0.26f, 0.49f, 0.82f, 1});
  const Color horizon = skyColour("_HorizonColor", {0.74f, 0.82f, 0.90f, 1});
  const Color below = skyColour("_GroundColor", {0.42f, 0.40f, 0.37f, 1});
  // Cameras that clear to a solid colour show it; the others show the sky.
  const bool sky = !camera || camera->clearFlags != CameraClearFlags::SolidColor;
  const Color fogColor = sky ? horizon : camera->backgroundColor;

  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  glClearColor(fogColor.r, fogColor.g, fogColor.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera) {
    const Transform& eye = camera->GetTransform();
    const Mat4 view = CameraView(eye.Position(), eye.Rotation());
    const float aspect = static_cast<float>(width) / std::max(height, 1);
    const float fov = glm::radians(camera->fieldOfView);
    const Mat4 projection =
        glm::perspective(fov, aspect, camera->nearClipPlane, camera->farClipPlane);
    const Mat4 viewProjection = projection * view;

    // The scene's sun, or one from high in the south-west.
    Vec3 toLight = glm::normalize(Vec3{0.4f, 1, -0.3f});
    Vec3 lightColor{1, 0.97f, 0.92f};
    // The first directional light in scene order, from the run's list of live lights.
    const Light* sun = nullptr;
    if (const auto* lights = run.Find<LiveList<Light>>())
      for (const Light* light : lights->All())
        if (light->type == LightType::Directional &&
            (!sun || light->GetWorld().InTreeOrder(*light, *sun)))
          sun = light;
    if (sun) {
      toLight = -sun->GetTransform().Forward();
      lightColor = Rgb(sun->color) * sun->intensity;
    }
    lightColor *= 0.85f;

    g.Collect(run);
    Mat4 lightViewProjection(1);
    float texelMetres = 0;
    const bool shadows = look.shadowMapSize > 0 && toLight.y > 0.02f;
    if (shadows) {
      g.ShadowMapOfSize(look.shadowMapSize);
      const float reach = std::min(camera->farClipPlane, kShadowDistance);
      const Mat4 slice = glm::perspective(fov, aspect, camera->nearClipPlane,
                                          std::max(reach, camera->nearClipPlane * 2)) *
                         view;
      lightViewProjection =
          FitShadowVolume(FrustumCorners(slice), toLight, kCasterReach, g.shadowSize, &texelMetres);
      g.DrawShadows(lightViewProjection);
      glBindFramebuffer(GL_FRAMEBUFFER, target);
      glViewport(0, 0, width, height);
    } else {
      g.ShadowMapOfSize(1);
    }

    if (sky) {
      glDisable(GL_DEPTH_TEST);
      glDepthMask(GL_FALSE);
      glUseProgram(g.skyProgram);
      const Mat4 inverse = glm::inverse(viewProjection);
      glUniformMatrix4fv(g.skyInverseAt, 1, GL_FALSE, glm::value_ptr(inverse));
      glUniform3f(g.zenithAt, zenith.r, zenith.g, zenith.b);
      glUniform3f(g.horizonAt, horizon.r, horizon.g, horizon.b);
      glUniform3f(g.groundAt, below.r, below.g, below.b);
      glBindVertexArray(g.skyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      glBindVertexArray(0);
      glDepthMask(GL_TRUE);
    }

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const Gl::ProgramSet& set =
        g.programs[shadows
                       ? 1 + static_cast<size_t>(std::clamp(look.shadowSoftness, 0, kMostSoftness))
                       : 0];
    const Vec3 eyePosition = eye.Position();
    // Hemisphere ambient: a cool sky above, the warm ground's bounce below.
    const Vec3 ambient = Rgb(settings.ambientLight);
    const Vec3 skyAmbient = ambient * Vec3{1.0f, 1.06f, 1.16f} * 1.1f;
    const Vec3 groundAmbient = ambient * Vec3{0.80f, 0.72f, 0.62f} * 0.8f;
    for (const WorldProgram& w : set) {
      glUseProgram(w.id);
      glUniformMatrix4fv(w.viewProjectionAt, 1, GL_FALSE, glm::value_ptr(viewProjection));
      glUniform3fv(w.eyeAt, 1, glm::value_ptr(eyePosition));
      glUniform3fv(w.toLightAt, 1, glm::value_ptr(toLight));
      glUniform3fv(w.lightColorAt, 1, glm::value_ptr(lightColor));
      glUniform3fv(w.skyAmbientAt, 1, glm::value_ptr(skyAmbient));
      glUniform3fv(w.groundAmbientAt, 1, glm::value_ptr(groundAmbient));
      glUniform3f(w.fogColorAt, fogColor.r, fogColor.g, fogColor.b);
      glUniform3f(w.fogAt, kFogStart, std::max(kFogEnd, kFogStart + 1), kFogMost);
      glUniform1f(w.texelMetresAt, texelMetres);
      glUniformMatrix4fv(w.lightViewProjectionAt, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
      glUniform1i(w.shadowMapAt, 0);
      glUniform1i(w.groundPatternAt, 1);
      glUniform1i(w.tilesAt, 2);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, g.groundPattern);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.shadowMap);

    // What is in view, from the run's list of renderers (no walk of the object tree).
    const std::array<glm::vec4, 6> planes = FrustumPlanes(viewProjection);
    g.draws.clear();
    for (const DrawItem& d : g.all)
      if (SphereVisible(planes, d.centre, d.radius)) g.draws.push_back(d);
    // Nearest first, so that the depth test turns away what lies behind before it is shaded.
    const size_t opaqueCount = g.SortDraws(true, &eyePosition);
    const WorldProgram* in = nullptr;  // in use
    auto look = [&](const DrawItem& d) {
      if (const WorldProgram* p = &set[static_cast<size_t>(d.pattern)]; p != in) {
        in = p;
        glUseProgram(in->id);
      }
      glUniform4f(in->colorAt, d.color.r, d.color.g, d.color.b, d.color.a);
      glUniform1f(in->unlitAt, d.unlit ? 1.0f : 0.0f);
      if (d.tiles) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, d.tiles);
        glActiveTexture(GL_TEXTURE0);
        glUniform2f(in->tilesSizeAt, d.tilesSize.x, d.tilesSize.y);
      }
    };
    // The opaque ones replace what is behind them: the rasterizer need not read it back.
    glDisable(GL_BLEND);
    g.DrawRange(0, opaqueCount, opaqueCount, true, viewProjection, look);
    glEnable(GL_BLEND);
    g.DrawRange(opaqueCount, g.draws.size(), opaqueCount, true, viewProjection, look);
    g.particles.Draw(run, viewProjection, eye.Right(), eye.Up());
    glDisable(GL_DEPTH_TEST);
  }
  if (target) {
    // Resolved into the window's framebuffer, where the UI is painted over it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

}  // namespace gw
