/*
 * Fills the update, privacy and information dialogs from the texts in AdInitializerState when they
 * start, and closes them from their buttons. The handlers share two helpers, Show for writing a
 * label and Close for ending the dialog. The buttons that lead out of the game call AdInitializer
 * first and close afterwards.
 */
#include "game/ads/UpdateDialogueHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/ads/AdInitializer.h"
#include "game/ads/AdInitializerState.h"

namespace gw {

namespace {

// A widget reference that gives null is skipped, so a dialog can do without the label.
void Show(const Ref<gw::Text>& widget, const std::string& text) {
  if (gw::Text* t = widget.Get()) t->text = text;
}

// Back to full speed, then the dialog goes.
void Close(Component& dialog) {
  dialog.GetRun().GetTime().timeScale = 1.0f;
  dialog.GetWorld().Destroy(dialog.GetGameObject());
}

}  // namespace

void UpdateDialogueHandler::Start() {
  Show(UpdateText, AdInitializerState::Get().UpdateDialogueText);
}
void UpdateDialogueHandler::UpdateButtonPress() {
  AdInitializer::RateUsButtonPress();
  Close(*this);
}
void UpdateDialogueHandler::NotNowButtonPressed() { Close(*this); }
void UpdateDialogueHandler::Done() { Close(*this); }

// Text is the member here; inside this class it hides the gw::Text type.
void PrivacyPolicyHandler::Start() { Show(Text, AdInitializerState::Get().PrivacyDialogueText); }
void PrivacyPolicyHandler::PrivacyButtonPress() {
  AdInitializer::PrivacyPolicyButtonPress();
  Close(*this);
}
void PrivacyPolicyHandler::Done() { Close(*this); }

void InformationDialogueHandler::Start() {
  const AdInitializerState& state = AdInitializerState::Get();
  Show(Text, state.InformationDialogueText);
  Show(Heading, state.InformationDialogueHeading);
}
void InformationDialogueHandler::DoneInformation() { Close(*this); }

}  // namespace gw
