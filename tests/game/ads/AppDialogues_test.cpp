// The update, privacy and information dialogs: their texts from the settings, their links,
// and closing at full game speed.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/Graphic.h"
#include "game/ads/AdInitializerState.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/UpdateDialogueHandler.h"

namespace gw {
namespace {

// Opens the update, privacy and information dialogs in a slowed game and checks what they display
// and what their buttons do. The constructor fills the ad settings state before a dialog exists.
// Open then builds a dialog with two text children and lowers the time scale, and a test assigns
// the texts that the handler is to fill. Playing a frame lets the handler write them, and
// PressAndExpectClosed presses a button and checks that the dialog is gone and time runs normally
// again.
class AppDialogues : public AdsFixture {
 protected:
  AppDialogues() {
    AdInitializerState& s = AdInitializerState::Get();
    s.UpdateDialogueText = "Version 2 has new machines";
    s.PrivacyDialogueText = "We keep your progress on this device";
    s.PrivacyDialogueURL = "https://example.com/privacy";
    s.InformationDialogueText = "Farming levels are here";
    s.InformationDialogueHeading = "News";
  }

  // A dialog object with `D` and two texts, opened while the game is slowed down.
  template <class D>
  D& Open() {
    GameObject& dialog = run_->GetWorld().CreateGameObject("Dialog");
    first_ =
        &run_->GetWorld().CreateGameObject("First", &dialog.GetTransform()).AddComponent<Text>();
    second_ =
        &run_->GetWorld().CreateGameObject("Second", &dialog.GetTransform()).AddComponent<Text>();
    D& d = dialog.AddComponent<D>();
    // Differs from 1 so that the check after closing can pass only if the dialog itself restored
    // the speed.
    run_->GetTime().timeScale = 0.01f;
    return d;
  }
  // Presses a button and checks the dialog went at full speed.
  template <class D>
  void PressAndExpectClosed(D& d, void (D::*button)()) {
    (d.*button)();
    // A destroyed object leaves the world at the end of a frame, so the search below has to wait
    // for one.
    run_->Frame();
    EXPECT_EQ(run_->GetWorld().FindObjectOfType<D>(), nullptr);
    EXPECT_FLOAT_EQ(run_->GetTime().timeScale, 1.0f);
  }

  Text* first_ = nullptr;
  Text* second_ = nullptr;
};

TEST_F(AppDialogues, UpdateShowsItsTextAndOpensTheStorePage) {
  auto& d = Open<UpdateDialogueHandler>();
  d.UpdateText = first_;
  run_->Frame();
  EXPECT_EQ(first_->text, "Version 2 has new machines");
  PressAndExpectClosed(d, &UpdateDialogueHandler::UpdateButtonPress);
  EXPECT_EQ(run_->Get<AppServices>().OpenedUrls(),
            std::vector<std::string>{"market://details?id=com.company.product"});
}

TEST_F(AppDialogues, NotNowAndDoneOnlyClose) {
  // Each pass opens a new dialog, because the one before it has closed. No text is assigned, so
  // the handlers must also cope with unset text references.
  for (auto button : {&UpdateDialogueHandler::NotNowButtonPressed, &UpdateDialogueHandler::Done}) {
    PressAndExpectClosed(Open<UpdateDialogueHandler>(), button);
  }
  PressAndExpectClosed(Open<PrivacyPolicyHandler>(), &PrivacyPolicyHandler::Done);
  EXPECT_TRUE(run_->Get<AppServices>().OpenedUrls().empty());
}

TEST_F(AppDialogues, PrivacyOpensThePolicyAddress) {
  auto& d = Open<PrivacyPolicyHandler>();
  d.Text = first_;
  run_->Frame();
  EXPECT_EQ(first_->text, "We keep your progress on this device");
  // Drops earlier lines, so the count of one below covers the button press alone.
  log_->Clear();
  PressAndExpectClosed(d, &PrivacyPolicyHandler::PrivacyButtonPress);
  EXPECT_EQ(log_->Count("Opening URL https://example.com/privacy"), 1);
  EXPECT_EQ(run_->Get<AppServices>().OpenedUrls().back(), "https://example.com/privacy");
}

TEST_F(AppDialogues, InformationShowsHeadingAndText) {
  auto& d = Open<InformationDialogueHandler>();
  d.Text = first_;
  d.Heading = second_;
  run_->Frame();
  EXPECT_EQ(first_->text, "Farming levels are here");
  EXPECT_EQ(second_->text, "News");
  PressAndExpectClosed(d, &InformationDialogueHandler::DoneInformation);
}

}  // namespace
}  // namespace gw
