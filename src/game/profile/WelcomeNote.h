#pragma once
// The welcome note of a fresh install: a second after the main menu starts it plays its clip
// and shows its dialog for 20 seconds; once shown to its end ("IsGameStarted" = 1) it never
// shows again. A player who leaves before the end sees it again next time.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

class AudioSource;

class WelcomeNote : public Behaviour {
 public:
  Ref<AudioSource> WelcomeClip;
  Ref<GameObject> WelcomeDialogue;

  void Start() override;
  void ShowWelcomeDialogue();
  void HideWelcomeDialogue();
};

}  // namespace gw
