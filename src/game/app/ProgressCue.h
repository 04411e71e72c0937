#pragma once
// The progress cue: a bar on the HUD over a point of the world that fills as a job there goes
// on (a rock ground for its 3 s, the roller's markers passed out of all), so that the player
// sees that holding still is working. A scene has one, on an object of its canvas that stays
// shown; a job calls Show in every frame it runs (from Update or a physics step), and the bar
// hides itself in a frame in which no job showed it.
//
// Each frame the bar (`bar`, a widget with a RectTransform, centred on its anchor) is put
// where the world point shows through the main camera, moved by `offset` canvas units, and
// kept inside the screen with `margin` canvas units to spare; a point behind the camera
// shows no bar. `fill` (an Image of type Filled) shows the share done, `label` (optional)
// the job's line.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace gw {

class GameObject;
class Image;
class Run;
class Text;

class ProgressCue : public Behaviour {
 public:
  Ref<GameObject> bar;
  Ref<Image> fill;
  Ref<Text> label;
  Vec2 offset{0, 0};  // canvas units from the world point's place
  float margin = 8;   // canvas units kept clear at the screen's edges

  // The cue of the open scene (the first live one), or nullptr.
  static ProgressCue* Of(Run& run);

  // Shows the bar over `world` at `done` (0 to 1) for this frame, with `line` on it.
  void Show(Vec3 world, float done, std::string_view line = {});
  // True while the bar is shown.
  bool Shown() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // Puts the bar over the world point; false when there is nowhere to put it.
  bool Place();
  void SetBarShown(bool shown);

  bool requested_ = false;
  Vec3 point_{0, 0, 0};
  float done_ = 0;
  std::string line_;
  int listIndex_ = -1;
};

}  // namespace gw
