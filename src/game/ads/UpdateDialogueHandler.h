#pragma once
// The three text dialogs of the advertisement settings: update, privacy policy and
// information. Each shows its texts when it starts and closes itself (game speed back to 1);
// the main menu's watchers make them when the network start found them due.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class Text;

class UpdateDialogueHandler : public Behaviour {
 public:
  Ref<gw::Text> UpdateText;

  void Start() override;
  // Opens the game's store page.
  void UpdateButtonPress();
  void NotNowButtonPressed();
  void Done();
};

class PrivacyPolicyHandler : public Behaviour {
 public:
  Ref<gw::Text> Text;

  void Start() override;
  // Opens the privacy policy's address.
  void PrivacyButtonPress();
  void Done();
};

class InformationDialogueHandler : public Behaviour {
 public:
  Ref<gw::Text> Text;
  Ref<gw::Text> Heading;

  void Start() override;
  void DoneInformation();
};

}  // namespace gw
