#pragma once
// The objective panel of the lesson and task-level controllers: their showObjective,
// hideObjective, CloseObjective and showInfo, written once. A controller keeps the panel and
// its label (its ObjectiveScreen and ObjectiveText) and forwards its operations here; the
// delayed hide is the controller's own operation "hideObjective", called by name.
//
// Earlier hides are not cancelled: the panel closes 10 s after the earliest call still
// pending, so a second text shown 5 s after the first is hidden 5 s later by the first's hide.

#include <string_view>

namespace gw {

class Behaviour;
class GameObject;
class Run;
class Text;

struct ObjectivePanel {
  static constexpr float kShowSeconds = 10;
  static constexpr float kInfoSeconds = 3;
  // The controller operation that hides the panel.
  static constexpr std::string_view kHide = "hideObjective";

  // showObjective: shows `screen` with `text` in `label` and schedules `owner`'s hide.
  static void Show(Behaviour& owner, GameObject* screen, Text* label, std::string_view text);
  // hideObjective and CloseObjective: time scale 1, then the panel is hidden.
  static void Hide(Run& run, GameObject* screen);
  // showInfo (the info button): a hidden panel comes back with its last text and is hidden
  // again 3 s later; a shown one is left as it is.
  static void Info(Behaviour& owner, GameObject* screen);
};

}  // namespace gw
