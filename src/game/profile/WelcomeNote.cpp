/*
 * Runs the note as a chain of delayed calls: Start schedules the showing, which schedules the
 * hiding. Invoke takes method names as text, so renaming a method means changing its string too.
 */
#include "game/profile/WelcomeNote.h"

#include "engine/audio/AudioSource.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw {

namespace {
constexpr float ShowAfter = 1.0f;
constexpr float ShownFor = 20.0f;
}  // namespace

void WelcomeNote::Start() { Invoke("ShowWelcomeDialogue", ShowAfter); }

void WelcomeNote::ShowWelcomeDialogue() {
  if (SavedProgress().GetInt(keys::IsGameStarted) != 0) {
    GetGameObject().SetActive(false);
    return;
  }
  if (AudioSource* clip = WelcomeClip.Get()) clip->Play();
  if (GameObject* d = WelcomeDialogue.Get()) d->SetActive(true);
  Invoke("HideWelcomeDialogue", ShownFor);
}

void WelcomeNote::HideWelcomeDialogue() {
  // Stored only here, so leaving during the 20 seconds keeps the note due.
  SavedProgress().SetInt(keys::IsGameStarted, 1);
  if (GameObject* d = WelcomeDialogue.Get()) d->SetActive(false);
  GetGameObject().SetActive(false);
}

}  // namespace gw
