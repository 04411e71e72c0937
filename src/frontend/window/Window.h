#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 view of the world from the main camera
// (WorldRenderer: sun and shadows, sky, fog, anti-aliasing by the quality level) and the UI
// painted at the widgets' rects. Keyboard, mouse and touches go to the engine's input;
// dragging an on-screen joystick moves its axes.
//
// The window is a system of the run: it draws every frame and shows it at the start of the
// next, so the same frame loop (plain play, scripts) runs in the window and headless alike,
// and screenshots read what was drawn.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Run.h"
#include "engine/input/Input.h"

namespace gw {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  // Waits for the display's refresh as AppServices::VSyncCount asks; false never waits.
  bool vSync = true;
  bool sound = true;  // plays the run's sound through the audio device (Audio.h)
};

class Window final : public System {
 public:
  Window();
  ~Window() override;

  // Opens the window on the run; false (with the reason) when there is no display or no
  // OpenGL 3.3.
  bool Open(Run& run, const WindowOptions& options, std::string& error);
  bool IsOpen() const;
  // Called with each control that a game controller's button clicked (the recorder).
  void OnControlClick(std::function<void(GameObject&)> listener);
  // A line of the program's own (a recording that can no longer be written) shown over the
  // game at the top of the window from now on.
  void ShowNotice(std::string text);

  void BeginFrame(Run& run) override;
  void Draw(Run& run) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gw
