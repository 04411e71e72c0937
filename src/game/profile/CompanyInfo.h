#pragma once
// The player's company on the main menu: the card (always the saved values, refreshed every
// frame), the profile panel with the company's figures, and the edit screen with the two
// name fields and the avatar and logo grids. A pick in a grid only previews until Choose
// saves it; the edit screen does not close while either name is missing.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

class Image;
class InputField;
class SoundController;
class Text;

class CompanyInfo : public Behaviour {
 public:
  Ref<SoundController> sound;
  Ref<Text> OwnerName;
  Ref<Text> CompanyName;
  Ref<Image> DriverAvatar;
  Ref<Image> CompanyLogo;
  Ref<GameObject> EditScreen;
  Ref<GameObject> Profile;
  // Sprite names; a saved index selects an entry.
  std::vector<std::string> Logo_Sprites;
  std::vector<std::string> Avatar_Sprites;
  Ref<GameObject> LogoSelection;
  Ref<GameObject> AvatarSelection;
  Ref<GameObject> MainEditingInfo;
  Ref<Image> Logo;
  Ref<Image> Avatar;
  Ref<InputField> companyName;
  Ref<InputField> DriverName;
  Ref<Text> TotalVehicles;
  Ref<Text> TotalLevels;
  Ref<Text> TotalIncome;
  Ref<GameObject> Dialog;
  Ref<Image> DriverAvatarInMM;
  Ref<Image> LogoImageInMM;
  Ref<Text> CompanyNameInMM;
  Ref<Text> OwnerNameInMM;

  // A first start (no saved company name), or one after a run that left a name missing,
  // opens the edit screen; the figures show either way.
  void Start() override;
  // The main-menu card follows the store.
  void Update() override;

  void RememberCompanyInfo();
  void CompanyStats();
  void CompanyProfilePressed();
  void EditButtonPressed();
  void closeCompanyScreen();
  void LogoSelectionButtonPressed();
  void AvatarSelectionButtonPressed();
  void MM_LogoSelectionButtonPressed();
  void MM_AvatarSelectionButtonPressed();
  // Preview only: nothing is saved until ChooseLogo / ChooseAvatar.
  void SelectLogo(int index);
  void SelectAvatar(int index);
  void ChooseLogo();
  void ChooseAvatar();
  // Bound to the fields' end of editing: the shown text is saved, an empty one as empty.
  void OnEndEditString_CompanyName();
  void OnEndEditString_DriverName();
  // Closes the edit screen, or shows the warning while a name is missing.
  void Close();
  // The warning's OK: hides it; the edit screen stays open.
  void CloseDialog();

  int SelectedAvatarIndex() const { return selectedAvatar; }
  int SelectedLogoIndex() const { return selectedLogo; }

 private:
  void Click();
  // The picture of entry `index` (kept within the list) on `image`; nothing for an empty list.
  static void ShowPicture(Image* image, const std::vector<std::string>& sprites, int index);
  int SavedAvatar();
  int SavedLogo();

  int selectedAvatar = 0;
  int selectedLogo = 0;
};

}  // namespace gw
