/*
 * One shared listener serves whichever controls sit on the object, and ProduceSound answers it
 * from one of two players: the object's own, or the scene's SoundController when the own one is
 * gone or inactive.
 */
#include "game/profile/ButtonClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "game/profile/SoundController.h"

namespace gw {

void ButtonClickSound::Start() {
  // The listener holds a ref: a control that outlives this component stays quiet.
  Ref<ButtonClickSound> self(this);
  auto action = [self] {
    if (ButtonClickSound* s = self.Get()) s->ProduceSound();
  };
  GameObject& go = GetGameObject();
  if (auto* b = go.GetComponent<Button>()) b->onClick.AddListener(action);
  if (auto* d = go.GetComponent<Dropdown>()) d->onValueChanged.AddListener(action);
  if (auto* s = go.GetComponent<Slider>()) s->onValueChanged.AddListener(action);
  if (auto* t = go.GetComponent<Toggle>()) t->onValueChanged.AddListener(action);

  AudioSource& audio = go.AddComponent<AudioSource>();
  audio.clip = Clip;
  audio.spatialBlend = 0;
  audio.outputAudioMixerGroup = Mixer;
  audio.playOnAwake = false;
  Audio_ = Ref<AudioSource>(&audio);
  // A SoundController that appears after this start is not picked up; the click then has only the
  // object's own player.
  Sounds_ = Ref<SoundController>(GetWorld().FindObjectOfType<SoundController>());
}

void ButtonClickSound::ProduceSound() {
  AudioSource* own = Audio_.Get();
  // An inactive own player does not end the search: without a controller, or with one that has no
  // button player, control falls through to the own player below.
  if (!own || !own->IsActiveAndEnabled()) {
    SoundController* sounds = Sounds_.Get();
    if (sounds && sounds->ButtonAudioSource) {
      sounds->PlayButtonSound();
      return;
    }
  }
  if (own) own->Play();
}

}  // namespace gw
