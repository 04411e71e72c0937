#pragma once
// The main menu's watchers of the app dialogs: when the ad layer found a dialog due (its flag
// set at the network start), the watcher clears the flag and makes one instance of the
// dialog's template. Each dialog thus opens at most once per setting of its flag, in the
// first scene that has its watcher.
//
//   watcher                   template / instance                              flag
//   UpdateDialogueShowTest    UpdateDialogue / UpdateDialogueInstance
//   WillShowUpdateDialogueOnMainMenu PrivacyPolicyCheck        PrivacyDialogue /
//   PrivacyDialogueInstance        WillShowPrivacyDialogue InformationDialogueCheck
//   InformationDialogue / InformationDialogueInstance  WillShowInformationDialogue

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

struct AdInitializerState;

class DialogueWatcher : public Behaviour {
 public:
  void Update() override;

 protected:
  using Flag = bool AdInitializerState::*;
  DialogueWatcher(Flag flag, Ref<GameObject>& dialogue, Ref<GameObject>& instance)
      : flag_(flag), dialogue_(dialogue), instance_(instance) {}

 private:
  Flag flag_;
  Ref<GameObject>& dialogue_;
  Ref<GameObject>& instance_;
};

class UpdateDialogueShowTest : public DialogueWatcher {
 public:
  Ref<GameObject> UpdateDialogue;
  Ref<GameObject> UpdateDialogueInstance;
  UpdateDialogueShowTest();
};

class PrivacyPolicyCheck : public DialogueWatcher {
 public:
  Ref<GameObject> PrivacyDialogue;
  Ref<GameObject> PrivacyDialogueInstance;
  PrivacyPolicyCheck();
};

class InformationDialogueCheck : public DialogueWatcher {
 public:
  Ref<GameObject> InformationDialogue;
  Ref<GameObject> InformationDialogueInstance;
  InformationDialogueCheck();
};

}  // namespace gw
