#include "frontend/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/vehicle/Joystick.h"
#include "frontend/window/Audio.h"
#include "frontend/window/Controls.h"
#include "frontend/window/Fonts.h"
#include "frontend/window/GlProgram.h"
#include "frontend/window/Particles.h"
#include "frontend/window/UiPainter.h"

namespace gw {

namespace {

// ---- primitive meshes: unit sized, centred, as triangle lists of positions ----

using Triangles = std::vector<Vec3>;

void Quad(Triangles& t, Vec3 a, Vec3 b, Vec3 c, Vec3 d) { t.insert(t.end(), {a, b, c, a, c, d}); }

Triangles BoxMesh() {
  Triangles t;
  const float h = 0.5f;
  const Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                     {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
  Quad(t, p[0], p[1], p[2], p[3]);
  Quad(t, p[5], p[4], p[7], p[6]);
  Quad(t, p[4], p[0], p[3], p[7]);
  Quad(t, p[1], p[5], p[6], p[2]);
  Quad(t, p[3], p[2], p[6], p[7]);
  Quad(t, p[4], p[5], p[1], p[0]);
  return t;
}

// A body of revolution about y: `profile` gives (radius, height) from bottom to top.
Triangles Lathe(const std::vector<glm::vec2>& profile, int sides = 24) {
  Triangles t;
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int s = 0; s < sides; ++s) {
      const float a0 = 2 * glm::pi<float>() * s / sides;
      const float a1 = 2 * glm::pi<float>() * (s + 1) / sides;
      auto at = [&](const glm::vec2& p, float a) {
        return Vec3{p.x * std::cos(a), p.y, p.x * std::sin(a)};
      };
      Quad(t, at(profile[i], a0), at(profile[i], a1), at(profile[i + 1], a1),
           at(profile[i + 1], a0));
    }
  }
  return t;
}

Triangles SphereMesh() {
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= 12; ++i) {
    const float a = -glm::half_pi<float>() + glm::pi<float>() * i / 12;
    profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
  }
  return Lathe(profile);
}

// Height 2 and diameter 1, like the colliders of the same shapes.
Triangles CylinderMesh() { return Lathe({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}); }

Triangles CapsuleMesh() {
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= 6; ++i) {
    const float a = -glm::half_pi<float>() + glm::half_pi<float>() * i / 6;
    profile.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
  }
  for (int i = 0; i <= 6; ++i) {
    const float a = glm::half_pi<float>() * i / 6;
    profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  return Lathe(profile);
}

Triangles PlaneMesh(float size) {
  Triangles t;
  const float h = size / 2;
  Quad(t, {-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h});
  return t;
}

Triangles QuadMesh() {
  Triangles t;
  Quad(t, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
  return t;
}

// ---- GL ----

// One draw call per run of renderers sharing a mesh and a colour: each instance brings its
// own model matrix.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in mat4 model;
uniform mat4 viewProjection;
out vec3 worldPosition;
void main() {
  vec4 world = model * vec4(position, 1.0);
  worldPosition = world.xyz;
  gl_Position = viewProjection * world;
}
)";

// Flat shading from the screen-space slope of the surface: no normals to keep.
const char* kFragmentShader = R"(#version 330 core
in vec3 worldPosition;
uniform vec4 color;
uniform vec3 toLight;
uniform vec3 eye;
uniform float unlit;
out vec4 fragment;
void main() {
  vec3 n = normalize(cross(dFdx(worldPosition), dFdy(worldPosition)));
  if (dot(n, eye - worldPosition) < 0.0) n = -n;
  float light = mix(0.35 + 0.65 * max(dot(n, toLight), 0.0), 1.0, unlit);
  fragment = vec4(color.rgb * light, color.a);
}
)";

struct GpuMesh {
  GLuint vao = 0, vbo = 0;
  GLsizei count = 0;
  uint64_t version = ~0ull;
  // A sphere around the vertices, in the mesh's own space: what culling tests.
  Vec3 centre{0, 0, 0};
  float radius = 0;
};

void Upload(GpuMesh& mesh, const Triangles& triangles) {
  if (!mesh.vao) {
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
  }
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(Vec3)),
               triangles.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  mesh.count = static_cast<GLsizei>(triangles.size());
  Vec3 lo(0), hi(0);
  if (!triangles.empty()) lo = hi = triangles.front();
  for (const Vec3& v : triangles) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  mesh.centre = (lo + hi) * 0.5f;
  mesh.radius = 0;
  for (const Vec3& v : triangles) mesh.radius = std::max(mesh.radius, glm::length(v - mesh.centre));
}

// The six planes of a view-projection's frustum (x, y, z: inward normal; w: offset).
std::array<glm::vec4, 6> FrustumPlanes(const Mat4& m) {
  const glm::mat4 t = glm::transpose(m);
  std::array<glm::vec4, 6> p = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (glm::vec4& plane : p) plane /= glm::length(glm::vec3(plane));
  return p;
}

bool SphereVisible(const std::array<glm::vec4, 6>& planes, Vec3 centre, float radius) {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

void Free(GpuMesh& mesh) {
  if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
  if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
  mesh = {};
}

// A procedural mesh's buffers, owned by the mesh: they go when it goes. They belong to the
// context of the window that made them; once that window has closed (its context took them
// along) there is nothing left to free.
struct MeshBuffers final : MeshResource {
  GpuMesh gpu;
  std::weak_ptr<const void> context;
  ~MeshBuffers() override {
    if (!context.expired()) Free(gpu);
  }
};

// ---- input ----

std::optional<Key> KeyOf(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_0:
      return Key::Alpha0;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return Key::Escape;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
      return Key::Return;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_DELETE:
      return Key::Delete;
    case SDL_SCANCODE_INSERT:
      return Key::Insert;
    case SDL_SCANCODE_HOME:
      return Key::Home;
    case SDL_SCANCODE_END:
      return Key::End;
    case SDL_SCANCODE_PAGEUP:
      return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return Key::PageDown;
    case SDL_SCANCODE_UP:
      return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
      return Key::DownArrow;
    case SDL_SCANCODE_LEFT:
      return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return Key::RightArrow;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightControl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    default:
      return std::nullopt;
  }
}

}  // namespace

struct Window::Impl {
  Run* run = nullptr;  // the run the window draws and feeds, once open
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ImGuiContext* imgui = nullptr;
  GLuint program = 0;
  GLint viewProjectionAt = -1, colorAt = -1, toLightAt = -1, eyeAt = -1, unlitAt = -1;
  std::map<PrimitiveMesh, GpuMesh> primitives;
  ParticlePainter particles;
  // The model matrices of a frame's instances, in draw order, and the batches over them.
  GLuint instances = 0;
  struct Draw {
    const GpuMesh* mesh;
    Color color;
    bool unlit;
    Mat4 model;
  };
  std::vector<Draw> draws;
  std::vector<Mat4> matrices;
  // Alive while the GL context is: what procedural meshes' buffers check before freeing.
  std::shared_ptr<const void> contextToken = std::make_shared<int>(0);
  int width = 0, height = 0;  // drawable pixels
  bool drawn = false;         // a frame is waiting to be shown
  // The joystick the mouse is dragging, its centre and half size in screen pixels.
  Ref<Joystick> dragged;
  Vec2 dragCentre{0, 0}, dragHalf{1, 1};
  WindowAudio audio;
  Controls controls;
  HudFonts fonts;

  ~Impl() {
    if (context) {
      for (auto& [kind, mesh] : primitives) Free(mesh);
      particles.Release();
      if (instances) glDeleteBuffers(1, &instances);
      contextToken.reset();
      if (program) glDeleteProgram(program);
      if (imgui) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext(imgui);
      }
      SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    if (window || context) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Vec2 ScreenPoint(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const float sx = static_cast<float>(width) / std::max(ww, 1);
    const float sy = static_cast<float>(height) / std::max(wh, 1);
    return {x * sx, height - y * sy};  // bottom-left origin, y up
  }
  // Touches come in 0..1 of the window, top-left origin.
  Vec2 TouchPoint(const SDL_TouchFingerEvent& f) const { return {f.x * width, (1 - f.y) * height}; }
  // The engine's pointer buttons: 0 left, 1 right, 2 middle.
  static int ButtonOf(const SDL_MouseButtonEvent& b) {
    return b.button == SDL_BUTTON_LEFT ? 0 : b.button == SDL_BUTTON_RIGHT ? 1 : 2;
  }

  void Events(Run& run) {
    Input& input = run.Get<Input>();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      controls.Event(run, &e);
      switch (e.type) {
        case SDL_QUIT:
          run.RequestQuit();
          break;
        case SDL_KEYDOWN:
          if (!e.key.repeat)
            if (auto key = KeyOf(e.key.keysym.scancode)) input.KeyDown(*key);
          break;
        case SDL_KEYUP:
          if (auto key = KeyOf(e.key.keysym.scancode)) input.KeyUp(*key);
          break;
        case SDL_MOUSEMOTION: {
          const Vec2 p = ScreenPoint(e.motion.x, e.motion.y);
          input.MovePointer(p);
          if (Joystick* stick = dragged.Get()) Steer(*stick, p);
          break;
        }
        case SDL_MOUSEBUTTONDOWN: {
          const Vec2 p = ScreenPoint(e.button.x, e.button.y);
          const int button = ButtonOf(e.button);
          input.PointerDown(p, button);
          if (button == 0) Grab(p);
          break;
        }
        case SDL_MOUSEBUTTONUP: {
          const int button = ButtonOf(e.button);
          input.PointerUp(button);
          if (button == 0) LetGo();
          break;
        }
        case SDL_MOUSEWHEEL:
          input.Scroll(static_cast<float>(e.wheel.y));
          break;
        case SDL_FINGERDOWN:
          input.TouchDown(static_cast<int>(e.tfinger.fingerId), TouchPoint(e.tfinger));
          break;
        case SDL_FINGERMOTION:
          input.TouchMove(static_cast<int>(e.tfinger.fingerId), TouchPoint(e.tfinger));
          break;
        case SDL_FINGERUP:
          input.TouchUp(static_cast<int>(e.tfinger.fingerId));
          break;
        default:
          break;
      }
    }
  }

  // A press on an on-screen joystick takes hold of it until the button comes up.
  void Grab(Vec2 p) {
    for (const UiElement& hit : EventSystem::Current().RaycastAll(p)) {
      Joystick* stick = hit.object ? hit.object->GetComponentInParent<Joystick>() : nullptr;
      if (!stick || !stick->IsActiveAndEnabled()) return;  // something else is on top
      dragged = stick;
      dragCentre = hit.rect.Center();
      dragHalf = glm::max(hit.rect.Size() * 0.5f, Vec2{1, 1});
      Steer(*stick, p);
      return;
    }
  }
  void Steer(Joystick& stick, Vec2 p) {
    const Vec2 d = glm::clamp((p - dragCentre) / dragHalf, Vec2{-1, -1}, Vec2{1, 1});
    stick.SetAxis("Horizontal", d.x);
    stick.SetAxis("Vertical", d.y);
  }
  void LetGo() {
    if (Joystick* stick = dragged.Get()) stick->Release();
    dragged = {};
  }

  GpuMesh& Primitive(PrimitiveMesh kind) {
    GpuMesh& mesh = primitives[kind];
    if (mesh.vao) return mesh;
    switch (kind) {
      case PrimitiveMesh::Box:
        Upload(mesh, BoxMesh());
        break;
      case PrimitiveMesh::Sphere:
        Upload(mesh, SphereMesh());
        break;
      case PrimitiveMesh::Cylinder:
        Upload(mesh, CylinderMesh());
        break;
      case PrimitiveMesh::Capsule:
        Upload(mesh, CapsuleMesh());
        break;
      case PrimitiveMesh::Plane:
        Upload(mesh, PlaneMesh(10));
        break;
      case PrimitiveMesh::Quad:
        Upload(mesh, QuadMesh());
        break;
    }
    return mesh;
  }

  GpuMesh& Procedural(const Mesh& source) {
    auto* buffers = dynamic_cast<MeshBuffers*>(source.Resource());
    if (!buffers || buffers->context.lock() != contextToken) {
      auto made = std::make_unique<MeshBuffers>();
      made->context = contextToken;
      buffers = made.get();
      source.SetResource(std::move(made));
    }
    GpuMesh& mesh = buffers->gpu;
    if (mesh.version != source.Version()) {
      Triangles t;
      t.reserve(source.Triangles().size());
      for (int i : source.Triangles()) t.push_back(source.Vertices()[static_cast<size_t>(i)]);
      Upload(mesh, t);
      mesh.version = source.Version();
    }
    return mesh;
  }

  void DrawWorld(Run& run) {
    Camera* camera = Camera::Main();
    Color sky{0.55f, 0.70f, 0.85f, 1};
    if (camera && camera->clearFlags == CameraClearFlags::SolidColor) sky = camera->backgroundColor;
    glViewport(0, 0, width, height);
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) return;

    const Transform& eye = camera->GetTransform();
    // The world is left-handed with +z ahead; GL looks down -z.
    const Mat4 view =
        glm::scale(Mat4(1), Vec3{1, 1, -1}) *
        glm::inverse(glm::translate(Mat4(1), eye.Position()) * glm::mat4_cast(eye.Rotation()));
    const float aspect = static_cast<float>(width) / std::max(height, 1);
    const Mat4 projection = glm::perspective(glm::radians(camera->fieldOfView), aspect,
                                             camera->nearClipPlane, camera->farClipPlane);
    const Mat4 viewProjection = projection * view;

    Vec3 toLight = glm::normalize(Vec3{0.4f, 1, -0.3f});
    World& world = run.GetWorld();
    for (Light* light : world.FindObjectsOfType<Light>())
      if (light->type == LightType::Directional) {
        toLight = -light->GetTransform().Forward();
        break;
      }

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program);
    glUniformMatrix4fv(viewProjectionAt, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(toLightAt, 1, glm::value_ptr(toLight));
    const Vec3 eyePosition = eye.Position();
    glUniform3fv(eyeAt, 1, glm::value_ptr(eyePosition));

    // What is in view, from the run's list of renderers (no walk of the object tree).
    const std::array<glm::vec4, 6> planes = FrustumPlanes(viewProjection);
    draws.clear();
    for (MeshRenderer* renderer : run.Get<RenderList>().All()) {
      if (!renderer->IsVisible()) continue;
      const Mesh* source = renderer->DrawnMesh();
      const GpuMesh& mesh = source ? Procedural(*source) : Primitive(renderer->primitive);
      if (mesh.count == 0) continue;
      const Mat4 model = renderer->GetTransform().LocalToWorld();
      const float scale =
          std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                    glm::length(glm::vec3(model[2]))});
      if (!SphereVisible(planes, Vec3(model * glm::vec4(mesh.centre, 1)), mesh.radius * scale))
        continue;
      const MaterialPtr material = renderer->SharedMaterial();
      const Color color = material ? material->GetColor() : Color{1, 1, 1, 1};
      draws.push_back({&mesh, color, material && material->Shader() == "Unlit", model});
    }
    // Opaque draws grouped by mesh and colour, one instanced call per group; see-through
    // ones after them, in list order, so that they blend over what is behind.
    auto opaque = [](const Draw& d) { return d.color.a >= 1.0f; };
    auto seeThrough = std::stable_partition(draws.begin(), draws.end(), opaque);
    auto key = [](const Draw& d) {
      return std::make_tuple(d.mesh, d.unlit, d.color.r, d.color.g, d.color.b, d.color.a);
    };
    std::stable_sort(draws.begin(), seeThrough,
                     [&](const Draw& x, const Draw& y) { return key(x) < key(y); });
    matrices.clear();
    for (const Draw& d : draws) matrices.push_back(d.model);
    if (!instances) glGenBuffers(1, &instances);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices.size() * sizeof(Mat4)),
                 matrices.data(), GL_STREAM_DRAW);
    const size_t opaqueCount = static_cast<size_t>(seeThrough - draws.begin());
    for (size_t first = 0; first < draws.size();) {
      size_t end = first + 1;
      if (first < opaqueCount)
        while (end < opaqueCount && key(draws[end]) == key(draws[first])) ++end;
      const Draw& d = draws[first];
      glBindVertexArray(d.mesh->vao);
      for (int column = 0; column < 4; ++column) {
        const GLuint at = 1 + column;
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(
            at, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
            reinterpret_cast<const void*>(first * sizeof(Mat4) + column * sizeof(glm::vec4)));
        glVertexAttribDivisor(at, 1);
      }
      glUniform4f(colorAt, d.color.r, d.color.g, d.color.b, d.color.a);
      glUniform1f(unlitAt, d.unlit ? 1.0f : 0.0f);
      glDrawArraysInstanced(GL_TRIANGLES, 0, d.mesh->count, static_cast<GLsizei>(end - first));
      first = end;
    }
    glBindVertexArray(0);
    particles.Draw(world, viewProjection, eye.Right(), eye.Up());
    glDisable(GL_DEPTH_TEST);
  }

  // The UI in draw order (UiPainter).
  void DrawUi(Run& run) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = std::max(run.GetTime().unscaledDeltaTime, 1e-4f);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    const EventSystem& events = EventSystem::Current();
    PaintUi(*ImGui::GetBackgroundDrawList(), events.DrawList(),
            {static_cast<float>(height), events.Hovered(), events.Pressed(), &fonts,
             events.ExpandedList()});
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  }

  bool ReadPixels(CapturedImage& image) {
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows run bottom to top.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
      std::swap_ranges(image.rgba.begin() + static_cast<long>(y * row),
                       image.rgba.begin() + static_cast<long>((y + 1) * row),
                       image.rgba.begin() + static_cast<long>((height - 1 - y) * row));
    return glGetError() == GL_NO_ERROR;
  }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
  if (Run* run = impl_->run) {
    run->RemoveSystem(*this);
    run->Get<ScreenCapture>().SetPixelSource(nullptr);
  }
}

bool Window::IsOpen() const { return impl_->window != nullptr; }

void Window::OnControlClick(std::function<void(GameObject&)> listener) {
  impl_->controls.OnClick(std::move(listener));
}

bool Window::KeyWorksJoystick(Key key) const { return impl_->controls.WorksJoystick(key); }

bool Window::Open(Run& run, const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // Without a display SDL falls back to drivers that show nothing; the game would play on
  // unseen, and never end. Headless play is the right answer there.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    error = "no display";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  Impl& w = *impl_;
  w.window = SDL_CreateWindow("groundwork", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  w.context = SDL_GL_CreateContext(w.window);
  if (!w.context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(w.window);
    w.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GL_SetSwapInterval(options.vSync ? 1 : 0);

  std::string compileError;
  w.program = BuildProgram(kVertexShader, kFragmentShader, compileError);
  if (!w.program) {
    error = "the world's shader does not build: " + compileError;
    return false;
  }
  w.viewProjectionAt = glGetUniformLocation(w.program, "viewProjection");
  w.colorAt = glGetUniformLocation(w.program, "color");
  w.toLightAt = glGetUniformLocation(w.program, "toLight");
  w.eyeAt = glGetUniformLocation(w.program, "eye");
  w.unlitAt = glGetUniformLocation(w.program, "unlit");
  if (!w.particles.Init(compileError)) {
    error = compileError;
    return false;
  }

  IMGUI_CHECKVERSION();
  w.imgui = ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  w.fonts.Load(*ImGui::GetIO().Fonts,
               {run.Get<Files>().ApplicationDataPath() / "fonts" / "DejaVuSans.ttf",
                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
  ImGui_ImplOpenGL3_Init("#version 330 core");

  SDL_GL_GetDrawableSize(w.window, &w.width, &w.height);
  run.Get<Screen>() = Screen{w.width, w.height};
  run.AddSystem(*this);
  w.run = &run;
  // Screenshots read the frame just drawn, before it is shown.
  run.Get<ScreenCapture>().SetPixelSource([this](int superSize, CapturedImage& image) {
    return superSize == 1 && impl_->drawn && impl_->ReadPixels(image);
  });
  Log::Info("Window open: {}x{} pixels, {}", w.width, w.height,
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  const std::filesystem::path assets = run.Get<Files>().ApplicationDataPath();
  if (options.sound) w.audio.Open(assets / "sounds");
  w.controls.Open(assets / "settings" / "Controls.yaml");
  return true;
}

void Window::BeginFrame(Run& run) {
  Impl& w = *impl_;
  if (!w.window) return;
  if (w.drawn) SDL_GL_SwapWindow(w.window);
  w.drawn = false;
  // This frame's input is what the bindings below read, whatever order the systems run in.
  run.Get<Input>().Poll(run.GetTime().frameCount);
  w.Events(run);
  SDL_GL_GetDrawableSize(w.window, &w.width, &w.height);
  run.Get<Screen>() = Screen{w.width, w.height};
  w.controls.Apply(run, w.dragged.Get(), w.width);
}

void Window::Draw(Run& run) {
  Impl& w = *impl_;
  if (!w.window) return;
  w.DrawWorld(run);
  w.DrawUi(run);
  w.audio.Update(run);
  w.drawn = true;
}

}  // namespace gw
