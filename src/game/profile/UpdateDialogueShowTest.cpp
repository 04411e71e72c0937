/*
 * Turns a one-shot flag held in the shared AdInitializerState into one dialog on screen. Each
 * constructor hands the base a pointer to its flag and references to its own two members, and
 * Update polls that flag every frame.
 */
#include "game/profile/UpdateDialogueShowTest.h"

#include "engine/core/World.h"
#include "game/ads/AdInitializerState.h"

namespace gw {

void DialogueWatcher::Update() {
  bool& due = AdInitializerState::Get().*flag_;
  if (!due) return;
  // Cleared before the template is looked up, so a watcher without a template uses up the flag
  // too.
  due = false;
  GameObject* dialogue = dialogue_.Get();
  if (!dialogue) return;
  GameObject& made = GetWorld().Instantiate(*dialogue);
  made.SetActive(true);
  instance_ = made.Self();
}

// The base is built before these members, so its constructor may bind references to them but not
// read them.
UpdateDialogueShowTest::UpdateDialogueShowTest()
    : DialogueWatcher(&AdInitializerState::WillShowUpdateDialogueOnMainMenu, UpdateDialogue,
                      UpdateDialogueInstance) {}

PrivacyPolicyCheck::PrivacyPolicyCheck()
    : DialogueWatcher(&AdInitializerState::WillShowPrivacyDialogue, PrivacyDialogue,
                      PrivacyDialogueInstance) {}

InformationDialogueCheck::InformationDialogueCheck()
    : DialogueWatcher(&AdInitializerState::WillShowInformationDialogue, InformationDialogue,
                      InformationDialogueInstance) {}

}  // namespace gw
