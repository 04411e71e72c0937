#include "game/profile/RandomHelp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/ui/Graphic.h"
#include "game/app/ASyncSceneLoader.h"

namespace gw {

namespace {
constexpr float FadeInAfter = 1.0f;
}  // namespace

void RandomHelp::Start() {
  Checked_.assign(texts.size(), false);
  const bool single = texts.size() == 1;
  if (!texts.empty() && !(DontAnimateIfSingleObject && single))
    InvokeRepeating("ChangeText", DelayPerText, DelayPerText);
  Display_ = Ref<Text>(GetComponent<Text>());
  if (auto* fade = GetComponent<HDK_UIFade>()) Fade = Ref<HDK_UIFade>(fade);
  HelpIndex_ = -1;
  SetText();
}

void RandomHelp::ChangeText() {
  if (HDK_UIFade* f = Fade.Get()) f->FadeOut();
  Invoke("FadeTextIn", FadeInAfter);
}

void RandomHelp::FadeTextIn() {
  if (HDK_UIFade* f = Fade.Get()) f->FadeIn();
  SetText();
}

void RandomHelp::SetText() {
  const int index = GetRandomIndex();
  if (index < 0) return;
  HelpIndex_ = index;
  if (Text* t = Display_.Get()) t->text = texts[index];
  Checked_[index] = !FreeBit_;  // used in this cycle
}

bool RandomHelp::AllDone() const {
  for (bool used : Checked_)
    if (used == FreeBit_) return false;
  return true;
}

int RandomHelp::GetRandomIndex() {
  const int count = static_cast<int>(std::min(texts.size(), Checked_.size()));
  if (count == 0) return -1;
  if (count == 1) return 0;  // nothing else to draw: the one text again
  // Flipping the bit frees every text without clearing the flags.
  if (AllDone()) FreeBit_ = !FreeBit_;
  // Drawing among the free texts other than the one shown is the same as drawing any index
  // until one fits, but ends: after a flip every text but the shown one is free.
  std::vector<int> candidates;
  for (int i = 0; i < count; ++i)
    if (Checked_[i] == FreeBit_ && i != HelpIndex_) candidates.push_back(i);
  if (candidates.empty())  // cannot happen while the flags follow the rules; never hang
    for (int i = 0; i < count; ++i)
      if (i != HelpIndex_) candidates.push_back(i);
  return candidates[GetRun().GetRandom().Range(0, static_cast<int>(candidates.size()))];
}

}  // namespace gw
