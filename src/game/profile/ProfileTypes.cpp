/*
 * Describes the settings, sound, guidance and company components to the engine's Registry by tying
 * their members to string names. RegisterProfileTypes is the way in: it runs the three helpers
 * local to this file and, between them, RegisterRewardTypes. A helper opens a type with Class,
 * Record or Enum, and for classes and records chains Field and Method calls on what comes back. No
 * component is made and no state is kept here; everything goes into the Registry passed by
 * reference. The compiler checks the member pointers but not the strings, so renaming a member
 * means checking its string by hand.
 */
#include "game/profile/ProfileTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/app/ASyncSceneLoader.h"
#include "game/profile/BackgroundMusicVolume.h"
#include "game/profile/ButtonClickSound.h"
#include "game/profile/ColorPick.h"
#include "game/profile/CompanyInfo.h"
#include "game/profile/FadeInOutAdvanced.h"
#include "game/profile/QualitySettingsDropDown.h"
#include "game/profile/RandomHelp.h"
#include "game/profile/SettingsController.h"
#include "game/profile/SoundController.h"
#include "game/profile/TextAppearence.h"
#include "game/profile/TogleHandler.h"
#include "game/profile/TutorialManager.h"
#include "game/profile/TutorialStepCheck.h"
#include "game/profile/UI_ColorApply.h"
#include "game/profile/UpdateDialogueShowTest.h"
#include "game/profile/UserGuideManual.h"
#include "game/profile/WelcomeNote.h"

namespace gw {

namespace {

// State that a component looks up or tracks for itself has no entry: QualitySettingsDropDown finds
// its Quality_ in Start, and QualityLevelText keeps shown_ as a private cache. Only members meant
// to be reached by name belong in these chains.
void RegisterSettings(Registry& r) {
  // The registered name is "QualitySettings", not the C++ name QualityLevels; it matches the
  // settings file that QualityLevels::EnsureNamed loads into this struct. Names is the struct's
  // one data member. Simple, Beautiful and Fantastic are static constants, so they have no place
  // in a record.
  r.Record<QualityLevels>("QualitySettings").Field("Names", &QualityLevels::Names);
  // Three parallel sets, each of a clip, a source and a play method. A further kind of sound needs
  // all three entries, or part of it can't be reached by name.
  r.Class<SoundController>("SoundController")
      .Field("ButtonAudioClip", &SoundController::ButtonAudioClip)
      .Field("ButtonAudioSource", &SoundController::ButtonAudioSource)
      .Field("CollectibleAudioClip", &SoundController::CollectibleAudioClip)
      .Field("CollectibleAudioSource", &SoundController::CollectibleAudioSource)
      .Field("CoinAudioClip", &SoundController::CoinAudioClip)
      .Field("CoinAudioSource", &SoundController::CoinAudioSource)
      .Method("PlayButtonSound", &SoundController::PlayButtonSound)
      .Method("PlayCollectibleSound", &SoundController::PlayCollectibleSound)
      .Method("PlayCoinSound", &SoundController::PlayCoinSound);
  using S = SettingsController;
  // The strings copy the members' own capitals, so "sound" and "closeSettings" start in lower case
  // beside "SoundOn" and "CloseHelp". Tidying the case of a string alone would change the name
  // under which the member is registered.
  r.Class<S>("SettingsController")
      .Field("UserGuideButtons", &S::UserGuideButtons)
      .Field("Logo", &S::Logo)
      .Field("sound", &S::sound)
      .Field("SettingScreen", &S::SettingScreen)
      .Field("HelpScreen", &S::HelpScreen)
      .Field("SoundScreen", &S::SoundScreen)
      .Field("QualityScreen", &S::QualityScreen)
      .Field("SoundOnImage", &S::SoundOnImage)
      .Field("SoundOFFImage", &S::SoundOFFImage)
      .Field("WelcomeScreen", &S::WelcomeScreen)
      .Method("ShowSettingsScreen", &S::ShowSettingsScreen)
      .Method("SoundSettingsButtonClick", &S::SoundSettingsButtonClick)
      .Method("CloseSoundSettings", &S::CloseSoundSettings)
      .Method("QualitySettingsButtonClick", &S::QualitySettingsButtonClick)
      .Method("CloseQualitySettings", &S::CloseQualitySettings)
      .Method("HelpButtonClick", &S::HelpButtonClick)
      .Method("ShowHelp", &S::ShowHelp)
      .Method("CloseHelpDialog", &S::CloseHelpDialog)
      .Method("CloseHelp", &S::CloseHelp)
      .Method("ShowUserGuide", &S::ShowUserGuide)
      .Method("CloseUserGuide", &S::CloseUserGuide)
      .Method("SoundOn", &S::SoundOn)
      .Method("SoundOff", &S::SoundOff)
      .Method("SetQualitySettings", &S::SetQualitySettings)
      .Method("PlayClicked", &S::PlayClicked)
      .Method("closeSettings", &S::closeSettings);
  // One description serves both volume components, so their registered members can't drift apart.
  // The pointer argument is never read: it only lets the compiler deduce V, which is why the calls
  // can pass nullptr. The word template before Field is required because the type of
  // r.Class<V>(name) depends on V. With the field types spelled out, a V whose Slide or Mixer has
  // an unrelated type fails to compile.
  auto volume = [&r]<class V>(V*, const char* name) {
    r.Class<V>(name)
        .template Field<Ref<Slider>>("Slide", &V::Slide)
        .template Field<AudioMixerPtr>("Mixer", &V::Mixer)
        .Method("SetValue", &V::SetValue)
        .Method("ResetToDefault", &V::ResetToDefault);
  };
  volume(static_cast<BackgroundMusicVolume*>(nullptr), "BackgroundMusicVolume");
  volume(static_cast<EffectsVolume*>(nullptr), "EffectsVolume");
  // Only the prefix is open to change by name. The rest of the text is worked out from the
  // engine's current level in Refresh, which is private and so not listed.
  r.Class<QualityLevelText>("QualityLevelText").Field("Prefix", &QualityLevelText::Prefix);
  // Methods only: the drop-down is taken from the component's own object in Start, so there is no
  // reference to set. The level names aren't a field here either; they come from AppServices.
  r.Class<QualitySettingsDropDown>("QualitySettingsDropDown")
      .Method("SetInitialValue", &QualitySettingsDropDown::SetInitialValue)
      .Method("SetValue", &QualitySettingsDropDown::SetValue)
      .Method("ResetToDefault", &QualitySettingsDropDown::ResetToDefault);
  r.Class<ButtonClickSound>("ButtonClickSound")
      .Field("Clip", &ButtonClickSound::Clip)
      .Field("Mixer", &ButtonClickSound::Mixer)
      .Method("ProduceSound", &ButtonClickSound::ProduceSound);
  r.Class<TogleHandler>("TogleHandler")
      .Field("OnOn", &TogleHandler::OnOn)
      .Field("OnOff", &TogleHandler::OnOff)
      .Field("Tog", &TogleHandler::Tog);
  r.Class<SliderValueText>("SliderValueText")
      .Field("Prefix", &SliderValueText::Prefix)
      .Field("Postfix", &SliderValueText::Postfix)
      .Field("SliderValue", &SliderValueText::SliderValue);
}

// Records and enums are registered ahead of the tutorial classes that follow them. Keep that
// grouping when adding a type, so that a helper type is found next to its user.
void RegisterGuidance(Registry& r) {
  r.Class<TextAppearence>("TextAppearence")
      .Field("delay", &TextAppearence::delay)
      .Field("fullText", &TextAppearence::fullText)
      .Method("SetFullText", &TextAppearence::SetFullText);
  r.Class<WelcomeNote>("WelcomeNote")
      .Field("WelcomeClip", &WelcomeNote::WelcomeClip)
      .Field("WelcomeDialogue", &WelcomeNote::WelcomeDialogue)
      .Method("ShowWelcomeDialogue", &WelcomeNote::ShowWelcomeDialogue)
      .Method("HideWelcomeDialogue", &WelcomeNote::HideWelcomeDialogue);
  // RandomHelp schedules "ChangeText" and "FadeTextIn" by string, through InvokeRepeating and
  // Invoke. Those strings in RandomHelp.cpp and the ones here must stay equal to each other, and a
  // rename has to touch both places. Fade is a field, yet Start replaces it when the object
  // carries an HDK_UIFade of its own, so a value set here serves as the fallback.
  r.Class<RandomHelp>("RandomHelp")
      .Field("texts", &RandomHelp::texts)
      .Field("DelayPerText", &RandomHelp::DelayPerText)
      .Field("Fade", &RandomHelp::Fade)
      .Field("DontAnimateIfSingleObject", &RandomHelp::DontAnimateIfSingleObject)
      .Method("ChangeText", &RandomHelp::ChangeText)
      .Method("FadeTextIn", &RandomHelp::FadeTextIn)
      .Method("SetText", &RandomHelp::SetText);
  r.Record<TutorialHelp>("TutorialHelp")
      .Field("HelpGO", &TutorialHelp::HelpGO)
      .Field("ControlGO", &TutorialHelp::ControlGO)
      .Field("GoOnCompletion", &TutorialHelp::GoOnCompletion)
      .Field("Delay", &TutorialHelp::Delay);
  r.Class<TutorialManager>("TutorialManager")
      .Field("Tutorial", &TutorialManager::Tutorial)
      .Field("CurrentHelpToShowShownIndex", &TutorialManager::CurrentHelpToShowShownIndex)
      .Field("TutorialUIParent", &TutorialManager::TutorialUIParent)
      .Field("TutorialName", &TutorialManager::TutorialName)
      .Method("ScheduleHelpWithIndex", &TutorialManager::ScheduleHelpWithIndex)
      .Method("ShowHelp", &TutorialManager::ShowHelp)
      .Method("TutorialHelpDidCompleted", &TutorialManager::TutorialHelpDidCompleted)
      .Method("AllHelpDone", &TutorialManager::AllHelpDone);
  // Each enumerator is paired with its name by hand. A value added to TutorialCheckWhen without a
  // pair here still compiles but has no registered name.
  r.Enum<TutorialCheckWhen>("TutorialCheckWhen", {{"Clicked", TutorialCheckWhen::Clicked},
                                                  {"Shown", TutorialCheckWhen::Shown},
                                                  {"Hidden", TutorialCheckWhen::Hidden},
                                                  {"Reached", TutorialCheckWhen::Reached}});
  // Step and Reach carry a hint with a lower bound of 0, and Reach also names its unit, metres.
  // The hints go with the registered fields; nothing in this chain changes a value already held by
  // a component.
  r.Class<TutorialStepCheck>("TutorialStepCheck")
      .Field("Tutorial", &TutorialStepCheck::Tutorial)
      .Field("Step", &TutorialStepCheck::Step, FieldHint().AtLeast(0))
      .Field("When", &TutorialStepCheck::When)
      .Field("Objects", &TutorialStepCheck::Objects)
      .Field("Subject", &TutorialStepCheck::Subject)
      .Field("Reach", &TutorialStepCheck::Reach, FieldHint("metres").AtLeast(0));
  // The five public settings are listed, while the running count, the canvas group and the fade
  // are private working state and are left out. Shown() reads that count but isn't registered, so
  // it can be called from C++ only.
  r.Class<FadeInOutAdvanced>("FadeInOutAdvanced")
      .Field("StartDelay", &FadeInOutAdvanced::StartDelay)
      .Field("VisibleDuration", &FadeInOutAdvanced::VisibleDuration)
      .Field("FadeDuration", &FadeInOutAdvanced::FadeDuration)
      .Field("SelfDestructAfter", &FadeInOutAdvanced::SelfDestructAfter)
      .Field("Count", &FadeInOutAdvanced::Count)
      .Method("FadeInOut", &FadeInOutAdvanced::FadeInOut)
      .Method("FadeOutIn", &FadeInOutAdvanced::FadeOutIn);
  r.Class<UserGuideManual>("UserGuideManual")
      .Method("ShowGuide", &UserGuideManual::ShowGuide)
      .Method("CloseGuide", &UserGuideManual::CloseGuide);
  // This check and the two below share one pattern: a field for the dialogue and another for its
  // instance. Both are registered, so the instance too can be reached by name.
  r.Class<UpdateDialogueShowTest>("UpdateDialogueShowTest")
      .Field("UpdateDialogue", &UpdateDialogueShowTest::UpdateDialogue)
      .Field("UpdateDialogueInstance", &UpdateDialogueShowTest::UpdateDialogueInstance);
  r.Class<PrivacyPolicyCheck>("PrivacyPolicyCheck")
      .Field("PrivacyDialogue", &PrivacyPolicyCheck::PrivacyDialogue)
      .Field("PrivacyDialogueInstance", &PrivacyPolicyCheck::PrivacyDialogueInstance);
  r.Class<InformationDialogueCheck>("InformationDialogueCheck")
      .Field("InformationDialogue", &InformationDialogueCheck::InformationDialogue)
      .Field("InformationDialogueInstance", &InformationDialogueCheck::InformationDialogueInstance);
  // Registered by name alone, with no fields or methods in the chain.
  r.Class<IconAdPosition>("IconAdPosition");
}

void RegisterCompany(Registry& r) {
  using C = CompanyInfo;
  // Several names here are easily confused. "CompanyName" and "companyName" are two separate
  // fields that differ only in the case of one letter, so a lookup that ignored case would mix
  // them up. "DriverAvatar" and "Avatar", "CompanyLogo" and "Logo", and "Close" and "CloseDialog"
  // are also distinct members. Match a string to its member pointer letter by letter when editing
  // this list.
  r.Class<C>("CompanyInfo")
      .Field("sound", &C::sound)
      .Field("OwnerName", &C::OwnerName)
      .Field("CompanyName", &C::CompanyName)
      .Field("DriverAvatar", &C::DriverAvatar)
      .Field("CompanyLogo", &C::CompanyLogo)
      .Field("EditScreen", &C::EditScreen)
      .Field("Profile", &C::Profile)
      .Field("Logo_Sprites", &C::Logo_Sprites)
      .Field("Avatar_Sprites", &C::Avatar_Sprites)
      .Field("LogoSelection", &C::LogoSelection)
      .Field("AvatarSelection", &C::AvatarSelection)
      .Field("MainEditingInfo", &C::MainEditingInfo)
      .Field("Logo", &C::Logo)
      .Field("Avatar", &C::Avatar)
      .Field("companyName", &C::companyName)
      .Field("DriverName", &C::DriverName)
      .Field("TotalVehicles", &C::TotalVehicles)
      .Field("TotalLevels", &C::TotalLevels)
      .Field("TotalIncome", &C::TotalIncome)
      .Field("Dialog", &C::Dialog)
      .Field("DriverAvatarInMM", &C::DriverAvatarInMM)
      .Field("LogoImageInMM", &C::LogoImageInMM)
      .Field("CompanyNameInMM", &C::CompanyNameInMM)
      .Field("OwnerNameInMM", &C::OwnerNameInMM)
      .Method("RememberCompanyInfo", &C::RememberCompanyInfo)
      .Method("CompanyStats", &C::CompanyStats)
      .Method("CompanyProfilePressed", &C::CompanyProfilePressed)
      .Method("EditButtonPressed", &C::EditButtonPressed)
      .Method("closeCompanyScreen", &C::closeCompanyScreen)
      .Method("LogoSelectionButtonPressed", &C::LogoSelectionButtonPressed)
      .Method("AvatarSelectionButtonPressed", &C::AvatarSelectionButtonPressed)
      .Method("MM_LogoSelectionButtonPressed", &C::MM_LogoSelectionButtonPressed)
      .Method("MM_AvatarSelectionButtonPressed", &C::MM_AvatarSelectionButtonPressed)
      .Method("SelectLogo", &C::SelectLogo)
      .Method("SelectAvatar", &C::SelectAvatar)
      .Method("ChooseLogo", &C::ChooseLogo)
      .Method("ChooseAvatar", &C::ChooseAvatar)
      .Method("OnEndEditString_CompanyName", &C::OnEndEditString_CompanyName)
      .Method("OnEndEditString_DriverName", &C::OnEndEditString_DriverName)
      .Method("Close", &C::Close)
      .Method("CloseDialog", &C::CloseDialog);

  r.Record<UI_ColorBlock>("UI_ColorBlock")
      .Field("MainColor", &UI_ColorBlock::MainColor)
      .Field("SecondaryColor", &UI_ColorBlock::SecondaryColor)
      .Field("TextColor", &UI_ColorBlock::TextColor)
      .Field("SecondaryTextColor", &UI_ColorBlock::SecondaryTextColor);
  // As with the other enum, the text and the value are paired by hand, so a further ContentType
  // value needs its own pair here.
  r.Enum<ContentType>("ContentType",
                      {{"Main", ContentType::Main}, {"Secondary", ContentType::Secondary}});
  r.Class<UI_ColorSelector>("UI_ColorSelector")
      .Field("SelectedColorBlock", &UI_ColorSelector::SelectedColorBlock)
      .Method("SetColor", &UI_ColorSelector::SetColor);
  r.Class<UI_ColorApply>("UI_ColorApply")
      .Field("Type", &UI_ColorApply::Type)
      .Field("Inverted", &UI_ColorApply::Inverted);
  r.Class<ColorPick>("ColorPick")
      .Field("Wall", &ColorPick::Wall)
      .Field("Name", &ColorPick::Name)
      .Method("ColorSelected", &ColorPick::ColorSelected);
}

}  // namespace

// The three helpers sit in an unnamed namespace and can't be called from elsewhere, so a new group
// of types must be added to this list to take effect. RegisterRewardTypes is already called here;
// a caller of this function shouldn't call it again for the same registry.
void RegisterProfileTypes(Registry& r) {
  RegisterSettings(r);
  RegisterGuidance(r);
  RegisterRewardTypes(r);
  RegisterCompany(r);
}

}  // namespace gw
