/*
 * Carries a volume level between the store, a slider and the mixer. Start and reset both end in
 * SetValue, which saves first because the mixer's level is read from the store.
 */
#include "game/profile/BackgroundMusicVolume.h"

#include "engine/ui/Selectable.h"
#include "game/app/SavedProgress.h"

namespace gw {

void SavedVolume::Start() {
  const float level = SavedDecibels(SavedProgress(), traits_.key);
  // Set without notifying, since SetValue is called next anyway.
  if (Slider* s = Slide.Get()) s->SetValueWithoutNotify(level);
  SetValue();
}

void SavedVolume::SetValue() {
  Prefs& store = SavedProgress();
  if (Slider* s = Slide.Get()) store.SetFloat(traits_.key, s->value);
  if (Mixer) Mixer->SetFloat(traits_.parameter, SavedDecibels(store, traits_.key));
}

void SavedVolume::ResetToDefault() {
  if (Slider* s = Slide.Get()) s->SetValueWithoutNotify(0);
  SetValue();
}

}  // namespace gw
