// The company profile on the real main menu: the first start's edit screen, the names typed
// into their fields, the avatar and logo grids (a pick previews, Choose keeps it), the profile
// panel's figures, and the card after a relaunch.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "game/app/PrefsKeys.h"
#include "support/GameFixture.h"

namespace gw {
namespace {

constexpr const char* kEdit = "Canvas/CompanyProfile/EditScreen/";
constexpr const char* kFields = "Canvas/CompanyProfile/EditScreen/MainEditingInfo/";
constexpr const char* kCard = "Canvas/CompanyProfile/Card/";
constexpr const char* kProfile = "Canvas/CompanyProfile/Profile/";

class CompanyProfile : public GameFixture {
 protected:
  std::string Picture(const std::string& path) {
    GameObject* o = GetRun().GetWorld().FindPath(path);
    const Image* image = o ? o->GetComponent<Image>() : nullptr;
    return image ? image->sprite : "(no image at " + path + ")";
  }
  void TypeInto(const char* field, const std::string& text) {
    Do(std::string("click ") + kFields + field);
    Do("type \"" + text + "\"");
    Do("key return");
    Do("frames 1");
  }
  void Expect(const std::string& what, const std::string& path) {
    Do("expect " + what + " " + path);
  }
};

TEST_F(CompanyProfile, AFirstStartOpensTheEditScreenWithTheFiguresAlreadyShown) {
  SavedGame()->SetInt(keys::TotalCoins, 1234);
  Start();
  Do("wait 1.5");
  CloseDailyReward();
  Expect("active", std::string(kEdit) + "MainEditingInfo");
  Expect("inactive", std::string(kEdit) + "Dialog");
  Do(std::string("expect text ") + kProfile + "Figures/IncomeValue \"1234\"");
  Do(std::string("expect text ") + kProfile + "Figures/LevelsValue \"10\"");
  Do(std::string("expect text ") + kProfile + "Figures/VehiclesValue \"0\"");
  // The menu behind it cannot be used until the company has its names.
  EXPECT_FALSE(Try("click Canvas/StartButton"));
}

// Save and close with a name missing warns and keeps the screen open; OK leaves the warning.
TEST_F(CompanyProfile, ANameMissingWarnsAndKeepsTheEditScreenOpen) {
  struct Case {
    const char* company;
    const char* driver;
  };
  for (const Case& c : {Case{"", ""}, Case{"Acme Roads", ""}, Case{"", "Jo Digger"}}) {
    SCOPED_TRACE(std::string(c.company) + " / " + c.driver);
    Stop();
    std::filesystem::remove_all(DataDir());
    Start();
    Do("wait 1.5");
    CloseDailyReward();
    if (*c.company) TypeInto("CompanyNameField", c.company);
    if (*c.driver) TypeInto("DriverNameField", c.driver);
    Do(std::string("click ") + kFields + "CloseButton");
    Expect("active", std::string(kEdit) + "Dialog");
    Expect("active", std::string(kEdit) + "MainEditingInfo");
    Do(std::string("click ") + kEdit + "Dialog/OkButton");
    Expect("inactive", std::string(kEdit) + "Dialog");
    Expect("active", std::string(kEdit) + "MainEditingInfo");
  }
  // Both given: the screen closes and the panel and the card take the names.
  TypeInto("CompanyNameField", "Acme Roads");
  Do(std::string("click ") + kFields + "CloseButton");
  Expect("inactive", "Canvas/CompanyProfile/EditScreen");
  Do(std::string("expect text ") + kProfile + "CompanyName \"Acme Roads\"");
  Do(std::string("expect text ") + kProfile + "OwnerName \"Jo Digger\"");
  Do(std::string("expect text ") + kCard + "CompanyName \"Acme Roads\"");
}

// The game left with only the company named: the next start asks for the driver again, with
// the saved company name as its field's placeholder.
TEST_F(CompanyProfile, ANameStillMissingAtTheNextStartOpensTheEditScreenAgain) {
  Start();
  Do("wait 1.5");
  CloseDailyReward();
  TypeInto("CompanyNameField", "Acme Roads");
  Stop();
  Start();
  Do("wait 1.5");
  CloseDailyReward();
  Expect("active", "Canvas/CompanyProfile/EditScreen");
  const GameObject* field = GetRun().GetWorld().FindPath(std::string(kFields) + "CompanyNameField");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetComponent<InputField>()->placeholder, "Acme Roads");
  TypeInto("DriverNameField", "Jo Digger");
  Do(std::string("click ") + kFields + "CloseButton");
  Expect("inactive", "Canvas/CompanyProfile/EditScreen");
}

// Typing goes to the field being edited only; Backspace takes a letter (of two bytes too)
// back; the field's limit cuts a long name.
TEST_F(CompanyProfile, TypingEditsOnlyTheFieldBeingEdited) {
  Start();
  Do("wait 1.5");
  CloseDailyReward();
  Do("type \"nowhere\"");  // no field is being edited yet
  Do(std::string("click ") + kFields + "CompanyNameField");
  Do("type \"Grüé\"");
  Do("key backspace");
  Do("frames 2");
  Do("type \" Bau und Straßen GmbH und Söhne\"");
  Do(std::string("click ") + kFields + "DriverNameField");
  Do("expect stored CompanyName \"Grü Bau und Straßen GmbH\"");  // 24 letters
  Do("expect stored DriverName absent");
}

// A pick in a grid is only a preview: the store, the card and the profile panel keep the old
// picture until Choose; closing the edit screen without choosing keeps it too.
TEST_F(CompanyProfile, APickPreviewsAndOnlyChooseSavesIt) {
  Start();
  Do("wait 1.5");
  CloseDailyReward();
  NameCompany();
  Do("click Canvas/CompanyProfile/Card");
  Do(std::string("click ") + kProfile + "EditButton");
  Do(std::string("click ") + kEdit + "Avatar");
  Expect("active", std::string(kEdit) + "AvatarSelection");
  Do(std::string("click ") + kEdit + "AvatarSelection/Avatar2");
  EXPECT_EQ(Picture(std::string(kEdit) + "Avatar"), "Avatar2");
  EXPECT_EQ(Picture(std::string(kCard) + "Avatar"), "Avatar0");
  Do("expect stored SelectedAvatar absent");
  Do(std::string("click ") + kFields + "CloseButton");  // not chosen
  Expect("inactive", "Canvas/CompanyProfile/EditScreen");
  EXPECT_EQ(Picture(std::string(kProfile) + "DriverAvatar"), "Avatar0");
  EXPECT_EQ(Picture(std::string(kCard) + "Avatar"), "Avatar0");
  // From the card's logo: the grid alone, the names hidden until Choose.
  Do(std::string("click ") + kCard + "Logo");
  Expect("inactive", std::string(kEdit) + "MainEditingInfo");
  Do(std::string("click ") + kEdit + "LogoSelection/Logo5");
  Do(std::string("click ") + kEdit + "LogoSelection/Logo3");
  Do(std::string("click ") + kEdit + "LogoSelection/ChooseButton");
  Do("expect stored SelectedLogo 3");
  Expect("active", std::string(kEdit) + "MainEditingInfo");
  Do(std::string("click ") + kFields + "CloseButton");
  EXPECT_EQ(Picture(std::string(kCard) + "Logo"), "Logo3");
  EXPECT_EQ(Picture(std::string(kProfile) + "CompanyLogo"), "Logo3");
}

// A fresh install played by input alone: the names typed, an avatar and a logo chosen, the
// profile looked at; after a relaunch the card shows them and the edit screen stays shut.
TEST_F(CompanyProfile, AFreshInstallNamedAndDressedShowsOnTheCardAfterARelaunch) {
  Start();
  Do("wait 1.5");
  CloseDailyReward();
  TypeInto("DriverNameField", "Jo Digger");  // the driver first
  Do(std::string("click ") + kEdit + "Avatar");
  Do(std::string("click ") + kEdit + "AvatarSelection/Avatar1");
  Do("wait 0.5");
  Do(std::string("click ") + kEdit + "AvatarSelection/Avatar4");
  Do(std::string("click ") + kEdit + "AvatarSelection/ChooseButton");
  TypeInto("CompanyNameField", "Acme Roads");
  Do(std::string("click ") + kEdit + "Logo");
  Do(std::string("click ") + kEdit + "LogoSelection/Logo2");
  Do(std::string("click ") + kEdit + "LogoSelection/ChooseButton");
  Do(std::string("click ") + kFields + "CloseButton");
  Do("click Canvas/CompanyProfile/Card");
  Expect("active", "Canvas/CompanyProfile/Profile");
  Do(std::string("click ") + kProfile + "Swatches/Blue");
  Do(std::string("expect text ") + kProfile + "ColourName \"Blue\"");
  Do(std::string("click ") + kProfile + "CloseButton");
  Stop();

  Start();
  Do("wait 1.5");
  CloseDailyReward();
  Expect("inactive", "Canvas/CompanyProfile/EditScreen");
  Do(std::string("expect text ") + kCard + "CompanyName \"Acme Roads\"");
  Do(std::string("expect text ") + kCard + "OwnerName \"Jo Digger\"");
  EXPECT_EQ(Picture(std::string(kCard) + "Avatar"), "Avatar4");
  EXPECT_EQ(Picture(std::string(kCard) + "Logo"), "Logo2");
  // Real pictures, loaded from assets/sprites.
  const Sprite* avatar = GetRun().Get<Sprites>().Find("Avatar4");
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->size, Vec2(128, 128));
  EXPECT_FALSE(avatar->encoded.empty());
  // The saved names are the fields' placeholders; the menu is open to play.
  const GameObject* field = GetRun().GetWorld().FindPath(std::string(kFields) + "CompanyNameField");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetComponent<InputField>()->placeholder, "Acme Roads");
  Do("click Canvas/StartButton");
}

}  // namespace
}  // namespace gw
