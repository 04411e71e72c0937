#pragma once
// Rotating hints: every `DelayPerText` seconds the hint fades out and, a second later, fades
// back in with another text. The texts come in random order, each once per cycle, and never
// the same text twice in a row, also across cycles. One text with `DontAnimateIfSingleObject`
// is shown once and never faded; one text without it fades out and back in; no texts show
// nothing.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class HDK_UIFade;
class Text;

class RandomHelp : public Behaviour {
 public:
  std::vector<std::string> texts;
  float DelayPerText = 5.0f;
  Ref<HDK_UIFade> Fade;
  bool DontAnimateIfSingleObject = true;

  void Start() override;
  void ChangeText();
  void FadeTextIn();
  void SetText();
  // A free text other than the one shown; a new cycle begins when every text was used.
  // -1 when there are no texts.
  int GetRandomIndex();
  bool AllDone() const;

  int HelpIndex() const { return HelpIndex_; }

 private:
  std::vector<bool> Checked_;
  bool FreeBit_ = false;
  Ref<Text> Display_;
  int HelpIndex_ = -1;
};

}  // namespace gw
