/*
 * Runs the desktop window as a system of the run: it turns SDL's events into engine input, draws
 * the world and the UI over it with OpenGL, and shows the result. Open must succeed first; it
 * registers the window, after which the run calls BeginFrame and then Draw. Draw leaves a finished
 * picture in the back buffer and sets `drawn`; the next BeginFrame swaps that picture onto the
 * display before it reads new input. Between the two, the run's ScreenCapture can read the picture
 * back. Impl holds the SDL, GL and ImGui state they share, and frees it in its destructor.
 */
#include "frontend/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Files.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "engine/vehicle/Joystick.h"
#include "frontend/FrameStats.h"
#include "frontend/window/Audio.h"
#include "frontend/window/Controls.h"
#include "frontend/window/Fonts.h"
#include "frontend/window/FrameOverlay.h"
#include "frontend/window/SpriteTextures.h"
#include "frontend/window/UiPainter.h"
#include "frontend/window/WorldRenderer.h"

namespace gw {

namespace {

// ---- input ----

std::optional<Key> KeyOf(SDL_Scancode code) {
  // SDL numbers the letters consecutively, and Key must too: C lies 2 past A, so it becomes Key::A
  // + 2. The digits and F keys below rely on the same rule.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  // In SDL's scancodes 0 follows 9 instead of preceding 1, so it is left to the switch.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_0:
      return Key::Alpha0;
    case SDL_SCANCODE_ESCAPE:
    // The system's back button acts as Escape.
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
    // Keys the engine has no name for give nothing, and Events then passes no press or release on.
    default:
      return std::nullopt;
  }
}

}  // namespace

struct Window::Impl {
  // Set near the end of Open, so that ~Window undoes the registration with the run only if it took
  // place.
  Run* run = nullptr;  // the run the window draws and feeds, once open
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ImGuiContext* imgui = nullptr;
  WorldRenderer renderer;
  bool vSync = true;      // WindowOptions::vSync: false never waits for the display
  // The -1 differs from the usual intervals 0, 1 and 2, so the first SyncToDisplay sets one of
  // these rather than taking it as already in force.
  int swapInterval = -1;  // as last set
  // When the next frame may be shown, under the frame-rate cap.
  std::chrono::steady_clock::time_point due{};
  int width = 0, height = 0;  // drawable pixels
  // Set by Draw and cleared by BeginFrame after the swap, when the back buffer's contents are no
  // longer defined.
  bool drawn = false;         // a frame is waiting to be shown
  // The joystick the mouse is dragging, its centre and half size in screen pixels.
  Ref<Joystick> dragged;
  Vec2 dragCentre{0, 0}, dragHalf{1, 1};
  WindowAudio audio;
  Controls controls;
  HudFonts fonts;
  SpriteTextures textures;
  std::string notice;  // ShowNotice's
  FrameOverlay overlay;

  // GL objects can be freed only while their context exists, so the renderer, the textures and
  // ImGui's GL backend go before it, and the backend before the ImGui context it belongs to.
  ~Impl() {
    if (context) {
      renderer.Release();
      textures.Release();
      if (imgui) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext(imgui);
      }
      SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    // Early failures in Open shut the video subsystem down themselves and leave both pointers
    // null, so it is not shut down a second time here.
    if (window || context) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // SDL gives the mouse in window units, which on a high-density display are larger than pixels.
  // In a 1280x720 window with 2560x1440 pixels both scales are 2, so (100, 50) becomes (200, 1440
  // - 100) = (200, 1340).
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
      // The controls see the raw event before it is turned into engine input.
      controls.Event(run, &e);
      switch (e.type) {
        case SDL_QUIT:
          run.RequestQuit();
          break;
        case SDL_KEYDOWN:
          // A held key makes the system send further key-downs; these are dropped, so that one
          // press counts once.
          if (!e.key.repeat)
            if (auto key = KeyOf(e.key.keysym.scancode)) input.KeyDown(*key);
          break;
        case SDL_KEYUP:
          if (auto key = KeyOf(e.key.keysym.scancode)) input.KeyUp(*key);
          break;
        case SDL_TEXTINPUT:  // SDL keeps text input on from the start on a desktop
          // Text comes apart from the keys because the layout and composed characters decide it;
          // SDL delivers it as UTF-8.
          input.TypeText(e.text.text);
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
          if (button == 0) Grab(run, p);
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
  void Grab(Run& run, Vec2 p) {
    // Just the first hit counts, since both ways through the body return: a joystick under another
    // element cannot be grabbed through it.
    for (const UiElement& hit : run.Get<EventSystem>().RaycastAll(p)) {
      Joystick* stick = hit.object ? hit.object->GetComponentInParent<Joystick>() : nullptr;
      if (!stick || !stick->IsActiveAndEnabled()) return;  // something else is on top
      dragged = stick;
      dragCentre = hit.rect.Center();
      // At least one pixel each way, because Steer divides by it.
      dragHalf = glm::max(hit.rect.Size() * 0.5f, Vec2{1, 1});
      // The press itself already steers, so pressing off-centre tilts the stick before the mouse
      // moves.
      Steer(*stick, p);
      return;
    }
  }
  void Steer(Joystick& stick, Vec2 p) {
    // With the centre at (200, 200) and half size (100, 100), the point (250, 100) gives (0.5,
    // -1), and (400, 200) gives 2 across, clamped to 1. The axes are clamped separately, so a
    // corner reaches (1, 1).
    const Vec2 d = glm::clamp((p - dragCentre) / dragHalf, Vec2{-1, -1}, Vec2{1, 1});
    stick.SetAxis("Horizontal", d.x);
    stick.SetAxis("Vertical", d.y);
  }
  void LetGo() {
    if (Joystick* stick = dragged.Get()) stick->Release();
    dragged = {};
  }

  // Vertical sync as the settings ask (AppServices::VSyncCount), unless the window was opened
  // without it.
  void SyncToDisplay(Run& run) {
    const int wanted = vSync ? run.Get<AppServices>().VSyncCount() : 0;
    if (wanted == swapInterval) return;
    // Stored before the driver is asked, so a refused interval is not tried again each frame. If 2
    // is refused and 1 set instead, this still holds 2, and KeepToFrameRate still sees the display
    // pacing the frames.
    swapInterval = wanted;
    // Drivers that cannot wait for every second blank wait for every one.
    if (SDL_GL_SetSwapInterval(wanted) != 0 && wanted > 1) SDL_GL_SetSwapInterval(1);
  }

  // The frame-rate cap (AppServices::TargetFrameRate): without vertical sync, a frame of a
  // run on the real clock is not shown before its time. Runs on a virtual clock (scripts)
  // and recorded sessions (their clock keeps its own pace) are not held back.
  void KeepToFrameRate(Run& run) {
    const int fps = run.Get<AppServices>().TargetFrameRate();
    if (swapInterval != 0 || fps <= 0 || !dynamic_cast<RealClock*>(&run.GetClock())) return;
    using namespace std::chrono;
    const auto now = steady_clock::now();
    // The division is done in floating point and then cut to the clock's ticks: 60 frames a second
    // give about 16.67 ms.
    const auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / fps));
    // A frame that came late starts the count again rather than hurrying the next ones.
    if (due > now) {
      // The wait is measured rather than computed, so the statistics include any oversleeping.
      std::this_thread::sleep_until(due);
      if (FrameStats* stats = run.Find<FrameStats>()) stats->Waited(steady_clock::now() - now);
    }
    // With a 20 ms period and a frame due at 100: arriving at 95, it waits and the next is due at
    // 120; arriving at 130, the next is due at 150. `now` dates from before the sleep, so
    // oversleeping does not push later frames back.
    due = std::max(due, now) + period;
  }

  // The UI in draw order (UiPainter).
  void DrawUi(Run& run) {
    // No ImGui platform backend is used, so the display size and the time step must be filled in
    // by hand before NewFrame.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // ImGui expects a step above zero, which a frame without elapsed time would not give.
    io.DeltaTime = std::max(run.GetTime().unscaledDeltaTime, 1e-4f);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    const EventSystem& events = run.Get<EventSystem>();
    PaintUi(*ImGui::GetBackgroundDrawList(), events.DrawList(),
            {static_cast<float>(height), events.Hovered(), events.Pressed(), &fonts,
             events.ExpandedList(), [this, &run](std::string_view name) {
               return textures.Texture(run.Get<Sprites>(), name);
             }});
    // The notice and the statistics share the foreground list, above the UI's background list; the
    // statistics come later and so lie over the notice.
    if (!notice.empty()) DrawNotice();
    if (const FrameStats* stats = run.Find<FrameStats>())
      overlay.Paint(
          *ImGui::GetForegroundDrawList(), fonts, *stats, static_cast<float>(width),
          static_cast<float>(height),
          std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
              .count());
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  }

  // The notice on a dark band across the top, over everything the game drew.
  void DrawNotice() {
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    ImFont* font = fonts.ForSize(ReadableTextSize(20, static_cast<float>(height)));
    const float size = font->FontSize;
    const float pad = size * 0.5f;
    const float wrap = static_cast<float>(width) - 2 * pad;
    const ImVec2 text = font->CalcTextSizeA(size, FLT_MAX, wrap, notice.c_str());
    list.AddRectFilled({0, 0}, {static_cast<float>(width), text.y + 2 * pad},
                       IM_COL32(120, 16, 16, 235));
    list.AddText(font, size, {pad, pad}, IM_COL32(255, 255, 255, 255), notice.c_str(), nullptr,
                 wrap);
  }

  // Needs a frame that has been drawn but not yet swapped. The rows are turned over afterwards, so
  // the image starts at the top.
  bool ReadPixels(CapturedImage& image) {
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows run bottom to top.
    const size_t row = static_cast<size_t>(width) * 4;
    // Swaps each row of the lower half with its mirror: of 5 rows, 0 goes with 4 and 1 with 3, and
    // the middle one stays.
    for (int y = 0; y < height / 2; ++y)
      std::swap_ranges(image.rgba.begin() + static_cast<long>(y * row),
                       image.rgba.begin() + static_cast<long>((y + 1) * row),
                       image.rgba.begin() + static_cast<long>((height - 1 - y) * row));
    return glGetError() == GL_NO_ERROR;
  }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

// The run must outlive the window once opened. It is told to forget the window here, before impl_
// is destroyed, since the pixel source captures `this` and reads impl_.
Window::~Window() {
  if (Run* run = impl_->run) {
    run->RemoveSystem(*this);
    run->Get<ScreenCapture>().SetPixelSource(nullptr);
  }
}

bool Window::IsOpen() const { return impl_->window != nullptr; }

// Works before Open as well; an empty text takes the notice away.
void Window::ShowNotice(std::string text) { impl_->notice = std::move(text); }

void Window::OnControlClick(std::function<void(GameObject&)> listener) {
  impl_->controls.OnClick(std::move(listener));
}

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
    // ~Impl shuts video down only if a window or context exists, so the failures before that must
    // do it themselves.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // The world renderer resolves its own multisampled buffer into the window's, which therefore
  // needs just one sample.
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
    // Cleared so that ~Impl does not destroy the window again.
    w.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }

  w.vSync = options.vSync;
  // The swap interval belongs to the current context, so this must follow its creation, and vSync
  // must be set before it.
  w.SyncToDisplay(run);
  if (!w.renderer.Init(error)) return false;

  IMGUI_CHECKVERSION();
  w.imgui = ImGui::CreateContext();
  // Keeps ImGui from writing its settings file into the working directory.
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
    // Captures are served at the window's own size only, and refused between a swap and the next
    // Draw.
    return superSize == 1 && impl_->drawn && impl_->ReadPixels(image);
  });
  Log::Info("Window open: {}x{} pixels, {}", w.width, w.height,
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  const std::filesystem::path assets = run.Get<Files>().ApplicationDataPath();
  if (options.sound) w.audio.Open(assets / "sounds");
  w.controls.Open(run);
  return true;
}

void Window::BeginFrame(Run& run) {
  Impl& w = *impl_;
  if (!w.window) return;
  if (w.drawn) {
    // Comes before the frame-rate cap, which reads the swap interval set here.
    w.SyncToDisplay(run);
    w.KeepToFrameRate(run);
    SDL_GL_SwapWindow(w.window);
  }
  w.drawn = false;
  // This frame's input is what the bindings below read, whatever order the systems run in.
  run.Get<Input>().Poll(run.GetTime().frameCount);
  w.Events(run);
  // Read after the events, which may have included a resize. The pointer positions above were
  // therefore converted with the size from before.
  SDL_GL_GetDrawableSize(w.window, &w.width, &w.height);
  run.Get<Screen>() = Screen{w.width, w.height};
  w.controls.Apply(run, w.dragged.Get());
  w.overlay.Update(run);
}

void Window::Draw(Run& run) {
  Impl& w = *impl_;
  if (!w.window) return;
  w.renderer.Draw(run, w.width, w.height);
  // The UI must follow the world, whose drawing clears the frame and leaves the window's
  // framebuffer bound.
  w.DrawUi(run);
  w.audio.Update(run);
  w.drawn = true;
}

}  // namespace gw
