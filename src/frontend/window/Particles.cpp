/*
 * Rebuilds the emitters' particles as camera-facing quads on the CPU each frame, uploads them into
 * one buffer and blends them over the scene with a single draw call. Init has to succeed first: it
 * builds the shader and records the vertex layout in the vertex array that Draw binds. Before
 * that, after a failed Init or after Release, Draw returns without touching GL. The GL names sit
 * in one owned struct whose destructor deletes them, so dropping it needs the context current.
 */
#include "frontend/window/Particles.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/LiveList.h"
#include "engine/core/Run.h"
#include "engine/render/ParticleEmitter.h"
#include "frontend/window/GlProgram.h"

namespace gw {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 corner;
layout(location = 2) in vec4 tint;
uniform mat4 viewProjection;
out vec2 uv;
out vec4 colour;
void main() {
  uv = corner;
  colour = tint;
  gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// Round, brightest in the middle, gone at the rim.
const char* kFragment = R"(#version 330 core
in vec2 uv;
in vec4 colour;
out vec4 fragment;
void main() {
  float d = dot(uv, uv);
  if (d > 1.0) discard;
  fragment = vec4(colour.rgb, colour.a * (1.0 - d) * (1.0 - 0.5 * d));
}
)";

// Sent to GL as raw memory: the strides and offsets in Init describe this layout, so a changed
// field needs its attribute changed too.
struct Vertex {
  Vec3 position;
  // Runs from -1 to 1 on both axes, so the fragment shader's dot product is the squared distance
  // from the centre. Halfway to the rim that is 0.25, and alpha is scaled by 0.75 * 0.875, about
  // 0.66.
  Vec2 corner;
  Color colour;
};

}  // namespace

struct ParticlePainter::Gl {
  GLuint program = 0, vao = 0, vbo = 0;
  GLint viewProjectionAt = -1;
  std::vector<Vertex> vertices;  // this frame's, kept to reuse the memory

  ~Gl() {
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (program) glDeleteProgram(program);
  }
};

ParticlePainter::ParticlePainter() = default;
ParticlePainter::~ParticlePainter() = default;

void ParticlePainter::Release() { gl_.reset(); }

bool ParticlePainter::Init(std::string& error) {
  gl_ = std::make_unique<Gl>();
  Gl& g = *gl_;
  g.program = BuildProgram(kVertex, kFragment, error);
  if (!g.program) {
    error = "the particles' shader does not build: " + error;
    return false;
  }
  g.viewProjectionAt = glGetUniformLocation(g.program, "viewProjection");
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glBindVertexArray(g.vao);
  // Attribute pointers capture the buffer bound at the time of the call, so this bind has to
  // precede them.
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  const auto* base = static_cast<const char*>(nullptr);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        base + offsetof(Vertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, corner));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, colour));
  glBindVertexArray(0);
  return true;
}

void ParticlePainter::Draw(Run& run, const Mat4& viewProjection, Vec3 right, Vec3 up) {
  if (!gl_ || !gl_->program) return;
  Gl& g = *gl_;
  g.vertices.clear();
  const LiveList<ParticleEmitter>* emitters = run.Find<LiveList<ParticleEmitter>>();
  if (!emitters || emitters->All().empty()) return;
  // In scene order, so that overlapping particles of different emitters blend as they did.
  for (const ParticleEmitter* emitter : emitters->InTreeOrder()) {
    for (const Particle& p : emitter->Particles()) {
      const float half = emitter->SizeOf(p) * 0.5f;
      const Color c = emitter->ColorOf(p);
      const Vec3 r = right * half, u = up * half;
      const Vertex a{p.position - r - u, {-1, -1}, c}, b{p.position + r - u, {1, -1}, c},
          d{p.position + r + u, {1, 1}, c}, e{p.position - r + u, {-1, 1}, c};
      g.vertices.insert(g.vertices.end(), {a, b, d, a, d, e});
    }
  }
  if (g.vertices.empty()) return;
  glEnable(GL_DEPTH_TEST);
  // Solid surfaces still hide particles, but a particle leaves no depth behind that would cut a
  // hole in one drawn later.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(g.program);
  glUniformMatrix4fv(g.viewProjectionAt, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(Vertex)),
               g.vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(g.vertices.size()));
  glBindVertexArray(0);
  // Depth clears obey this mask too, so it has to be back on before the next one.
  glDepthMask(GL_TRUE);
}

}  // namespace gw
