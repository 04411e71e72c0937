/*
 * Shows and edits the player's company profile, with the store as the link between its parts.
 * Picks in the grids live in selectedLogo and selectedAvatar until a Choose method saves them,
 * while names are saved as soon as their field ends editing. The main-menu card reads the store
 * every frame and so picks up saved changes by itself; the panel's own labels and pictures change
 * only when RememberCompanyInfo or Close copies them over.
 */
#include "game/profile/CompanyInfo.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/profile/SoundController.h"

namespace gw {

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const Ref<Text>& label, std::string value) {
  if (Text* t = label.Get()) t->text = std::move(value);
}

}  // namespace

void CompanyInfo::Click() { PlayClick(sound); }

void CompanyInfo::ShowPicture(Image* image, const std::vector<std::string>& sprites, int index) {
  if (!image || sprites.empty()) return;
  // With 4 sprites, 7 shows sprite 3 and -1 shows sprite 0. The empty check above must come first,
  // or the upper bound would be -1, below the lower one.
  index = std::clamp(index, 0, static_cast<int>(sprites.size()) - 1);
  image->sprite = sprites[static_cast<size_t>(index)];
}

int CompanyInfo::SavedAvatar() {
  return SavedIndex(SavedProgress(GetRun()), keys::SelectedAvatar,
                    static_cast<int>(Avatar_Sprites.size()));
}

int CompanyInfo::SavedLogo() {
  return SavedIndex(SavedProgress(GetRun()), keys::SelectedLogo,
                    static_cast<int>(Logo_Sprites.size()));
}

void CompanyInfo::Start() {
  Prefs& store = SavedProgress(GetRun());
  if (store.HasKey(keys::CompanyName)) RememberCompanyInfo();
  // A run that ended with a name still missing (the game left while the edit screen was open)
  // asks again: the same rule as closing the screen.
  if (store.GetString(keys::CompanyName).empty() || store.GetString(keys::DriverName).empty())
    Show(EditScreen, true);
  CompanyStats();
}

void CompanyInfo::Update() {
  Prefs& store = SavedProgress(GetRun());
  // Takes the saved index, not selectedAvatar, so a pick that is only previewed does not reach the
  // card.
  ShowPicture(DriverAvatarInMM.Get(), Avatar_Sprites, SavedAvatar());
  ShowPicture(LogoImageInMM.Get(), Logo_Sprites, SavedLogo());
  SetText(CompanyNameInMM, store.GetString(keys::CompanyName));
  SetText(OwnerNameInMM, store.GetString(keys::DriverName));
}

void CompanyInfo::RememberCompanyInfo() {
  Prefs& store = SavedProgress(GetRun());
  SetText(CompanyName, store.GetString(keys::CompanyName));
  SetText(OwnerName, store.GetString(keys::DriverName));
  // Loads the saved index into the selection too, so Choose without a new pick writes the same
  // avatar back. DriverAvatar and Avatar start out alike; later picks change only Avatar.
  selectedAvatar = SavedAvatar();
  ShowPicture(DriverAvatar.Get(), Avatar_Sprites, selectedAvatar);
  ShowPicture(Avatar.Get(), Avatar_Sprites, selectedAvatar);
  selectedLogo = SavedLogo();
  ShowPicture(CompanyLogo.Get(), Logo_Sprites, selectedLogo);
  ShowPicture(Logo.Get(), Logo_Sprites, selectedLogo);
  // The saved name goes in as the placeholder and the field's text is left alone; the text is what
  // the end of editing saves.
  if (store.HasKey(keys::CompanyName))
    if (InputField* f = companyName.Get()) f->placeholder = store.GetString(keys::CompanyName);
  if (store.HasKey(keys::DriverName))
    if (InputField* f = DriverName.Get()) f->placeholder = store.GetString(keys::DriverName);
}

void CompanyInfo::CompanyStats() {
  Prefs& store = SavedProgress(GetRun());
  SetText(TotalLevels, std::to_string(store.GetInt(keys::TotalLevels)));
  // The game keeps no count of vehicles.
  SetText(TotalVehicles, "0");
  // Shows the coins held when this runs; a later change appears only after another call.
  SetText(TotalIncome, std::to_string(store.GetInt(keys::TotalCoins)));
}

void CompanyInfo::CompanyProfilePressed() {
  Show(Profile, true);
  Click();
}

void CompanyInfo::EditButtonPressed() {
  Show(EditScreen, true);
  Show(Profile, false);
  Click();
}

void CompanyInfo::closeCompanyScreen() {
  Show(Profile, false);
  Show(EditScreen, false);
  Click();
}

void CompanyInfo::LogoSelectionButtonPressed() {
  // The two grids take turns: opening one hides the other.
  Show(LogoSelection, true);
  Show(AvatarSelection, false);
  Click();
}

void CompanyInfo::AvatarSelectionButtonPressed() {
  Show(AvatarSelection, true);
  Show(LogoSelection, false);
  Click();
}

void CompanyInfo::MM_LogoSelectionButtonPressed() {
  Show(EditScreen, true);
  Show(LogoSelection, true);
  Show(AvatarSelection, false);
  // Goes from the main menu straight to the grid, so the main editing part is hidden here;
  // ChooseLogo brings it back.
  Show(MainEditingInfo, false);
  Click();
}

void CompanyInfo::MM_AvatarSelectionButtonPressed() {
  Show(EditScreen, true);
  Show(AvatarSelection, true);
  Show(LogoSelection, false);
  Show(MainEditingInfo, false);
  Click();
}

void CompanyInfo::SelectLogo(int index) {
  if (Logo_Sprites.empty()) return;
  // Kept within the list, so ChooseLogo can save it without a check of its own. An empty list
  // leaves the selection as it was.
  selectedLogo = std::clamp(index, 0, static_cast<int>(Logo_Sprites.size()) - 1);
  ShowPicture(Logo.Get(), Logo_Sprites, selectedLogo);
}

void CompanyInfo::SelectAvatar(int index) {
  if (Avatar_Sprites.empty()) return;
  selectedAvatar = std::clamp(index, 0, static_cast<int>(Avatar_Sprites.size()) - 1);
  ShowPicture(Avatar.Get(), Avatar_Sprites, selectedAvatar);
}

void CompanyInfo::ChooseLogo() {
  SavedProgress(GetRun()).SetInt(keys::SelectedLogo, selectedLogo);
  Show(LogoSelection, false);
  Show(MainEditingInfo, true);
  Click();
}

void CompanyInfo::ChooseAvatar() {
  Show(AvatarSelection, false);
  Show(MainEditingInfo, true);
  SavedProgress(GetRun()).SetInt(keys::SelectedAvatar, selectedAvatar);
  Click();
}

void CompanyInfo::OnEndEditString_CompanyName() {
  if (InputField* f = companyName.Get())
    SavedProgress(GetRun()).SetString(keys::CompanyName, f->text);
}

void CompanyInfo::OnEndEditString_DriverName() {
  if (InputField* f = DriverName.Get())
    SavedProgress(GetRun()).SetString(keys::DriverName, f->text);
}

void CompanyInfo::Close() {
  Show(Profile, false);
  Click();
  // Copied from the store before the names are checked, so the profile pictures are up to date
  // even when the screen stays open. A pick that was never chosen is not shown here.
  ShowPicture(CompanyLogo.Get(), Logo_Sprites, SavedLogo());
  ShowPicture(DriverAvatar.Get(), Avatar_Sprites, SavedAvatar());
  Prefs& store = SavedProgress(GetRun());
  // An absent name and one saved as empty are treated alike. Returning here keeps the edit screen
  // open behind the warning and leaves the name labels unchanged.
  if (store.GetString(keys::CompanyName).empty() || store.GetString(keys::DriverName).empty()) {
    Show(Dialog, true);
    return;
  }
  Show(EditScreen, false);
  SetText(CompanyName, store.GetString(keys::CompanyName));
  SetText(OwnerName, store.GetString(keys::DriverName));
}

void CompanyInfo::CloseDialog() {
  Show(Dialog, false);
  Click();
}

}  // namespace gw
