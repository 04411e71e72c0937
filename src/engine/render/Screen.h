#pragma once
// The size of the screen the game is shown on, in pixels. The window sets it; headless
// runs keep the default, which is also the UI's reference size.

namespace gw {

struct Screen {
  int width = 1280;
  int height = 720;
};

}  // namespace gw
