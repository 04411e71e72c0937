// The window hands SDL's controller numbers to the bindings, which read SDL's names: the two
// must agree, axis for axis and button for button.

#include "frontend/window/Controls.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "frontend/StickControls.h"

namespace gw {
namespace {

TEST(Controls, TheBindingsNameControllerAxesAndButtonsAsSdlDoes) {
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
    const char* sdl = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a));
    ASSERT_NE(sdl, nullptr) << a;
    EXPECT_EQ(PadAxisName(a), sdl);
    EXPECT_EQ(PadAxisFromName(sdl), a);
  }
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    const char* sdl =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
    ASSERT_NE(sdl, nullptr) << b;
    EXPECT_EQ(PadButtonName(b), sdl);
    EXPECT_EQ(PadButtonFromName(sdl), b);
  }
}

}  // namespace
}  // namespace gw
