/*
 * Feeds game controllers into a run through SDL. Open starts controller support, Event keeps the
 * list of open pads current and turns button events into bound keys or clicks, and Apply hands the
 * merged stick axes to StickControls. The pads gathered by Event are what Apply reads, so events
 * must keep flowing for plugging in to take effect.
 */
#include "frontend/window/Controls.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiDriver.h"
#include "frontend/StickControls.h"

namespace gw {

// The bindings speak SDL's numbers for axes and buttons.
static_assert(SDL_CONTROLLER_AXIS_MAX == kPadAxes);
static_assert(SDL_CONTROLLER_BUTTON_MAX == kPadButtons);

namespace {

// A full path is tried first; only a bare name without a slash falls back to a search by name.
GameObject* Resolve(World& world, const std::string& path) {
  if (GameObject* go = world.FindPath(path)) return go;
  return path.find('/') == std::string::npos ? world.Find(path) : nullptr;
}

}  // namespace

struct Controls::Impl {
  bool subsystem = false;
  std::vector<SDL_GameController*> pads;

  ~Impl() {
    // Pads are closed while the controller subsystem is still up.
    for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  void Button(Run& run, int button, bool down, const std::function<void(GameObject&)>& clicked) {
    for (const auto& bound : run.Get<StickControls>().Bindings().buttons) {
      if (bound.button != button) continue;
      // A bound key follows both press and release, so it is held as long as the button; clicks
      // below happen on the press alone.
      if (bound.key) {
        if (down)
          run.Get<Input>().KeyDown(*bound.key);
        else
          run.Get<Input>().KeyUp(*bound.key);
      }
      if (!down) continue;
      for (const std::string& path : bound.click) {
        GameObject* target = Resolve(run.GetWorld(), path);
        std::string why;
        // Paths are tried in order until one takes the click. A missing, inactive or refusing
        // target passes the turn to the next, and `why` is not reported.
        if (!target || !target->ActiveInHierarchy() || !UiDriver(run).Click(*target, why)) continue;
        if (clicked) clicked(*target);
        break;
      }
    }
  }
};

Controls::Controls() : impl_(std::make_unique<Impl>()) {}
Controls::~Controls() = default;

void Controls::Open(Run& run) {
  // Done even if SDL's controller support then fails to start.
  run.Get<StickControls>().FedByWindow();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    impl_->subsystem = true;
  else
    Log::Warning("No game controllers: {}", SDL_GetError());
}

void Controls::Event(Run& run, const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  Impl& c = *impl_;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        c.pads.push_back(pad);
        Log::Info("Game controller: {}", SDL_GameControllerName(pad));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(c.pads, [&](SDL_GameController* pad) {
        // On removal `which` is an instance id, while on adding it is a device index, so the pad
        // is found by its joystick's id.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which)
          return false;
        SDL_GameControllerClose(pad);
        return true;
      });
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      c.Button(run, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, clicked_);
      break;
    default:
      break;
  }
}

void Controls::Apply(Run& run, const Joystick* dragged) {
  // Of several controllers, the one pushed furthest on each axis counts.
  std::array<float, kPadAxes> pad{};
  for (SDL_GameController* p : impl_->pads)
    for (int a = 0; a < kPadAxes; ++a) {
      const float v =
          SDL_GameControllerGetAxis(p, static_cast<SDL_GameControllerAxis>(a)) / 32767.0f;
      // Size decides and the sign is kept: -0.8 on one pad beats 0.5 on another. With no pads
      // every axis stays 0.
      if (std::abs(v) > std::abs(pad[static_cast<size_t>(a)])) pad[static_cast<size_t>(a)] = v;
    }
  run.Get<StickControls>().Apply(run, pad, dragged);
}

}  // namespace gw
