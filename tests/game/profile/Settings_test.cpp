// The settings panel and the sound helpers: the saved quality and volumes, the run-long
// sound switch and quality choice, and the click sounds of the controls.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/profile/BackgroundMusicVolume.h"
#include "game/profile/ButtonClickSound.h"
#include "game/profile/QualitySettingsDropDown.h"
#include "game/profile/SettingsController.h"
#include "game/profile/SoundController.h"
#include "game/profile/TogleHandler.h"

namespace gw {
namespace {

// Drives the quality, volume, sound and label components on a fresh run for each test. A test
// builds objects, fills in the components' public fields and runs a frame so that they start, then
// uses the controls as a player would. What it reads back is the shared state they work through:
// the store for saved choices, the run's services for the quality level, the world's listener
// volume and the mixer. Saved choices and run-long ones are kept apart, and several checks exist
// to show which is which.
class Settings : public ::testing::Test {
 protected:
  GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
    return world.CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
  }
  Prefs& Store() { return SavedProgress(); }
  int Quality() { return run.Get<AppServices>().GetQualityLevel(); }

  gw::Run run;
  // A reference into run, so it must stay declared after it: members are initialised in the order
  // of their declaration.
  World& world = run.GetWorld();
};

TEST_F(Settings, TheDropDownWritesQualityOneOnFirstStartAndKeepsAChoiceAcrossStarts) {
  auto& dropdown = Make("Quality").AddComponent<Dropdown>();
  auto& quality = dropdown.GetGameObject().AddComponent<QualitySettingsDropDown>();
  run.Frame();
  // The fallback of -1 tells a level that was written from one that was never stored.
  EXPECT_EQ(Store().GetInt(keys::QualityLevel, -1), 1);
  EXPECT_EQ(Quality(), 1);
  EXPECT_EQ(dropdown.options.size(), 6u) << "the engine's levels fill an empty drop-down";

  Store().SetInt(keys::QualityLevel, 4);  // as a later start finds it
  // Called directly in place of a restart: the stored 4 has to reach both the drop-down and the
  // engine.
  quality.SetInitialValue();
  EXPECT_EQ(dropdown.value, 4);
  EXPECT_EQ(Quality(), 4);
  quality.ResetToDefault();
  EXPECT_EQ(Store().GetInt(keys::QualityLevel), 1);
  EXPECT_EQ(Quality(), 1);
}

TEST_F(Settings, TheThreeWayChoiceSetsItsEngineLevelUnsavedAndAlwaysClosesItsPanel) {
  GameObject& panel = Make("Settings");
  GameObject& qualityScreen = Make("QualityScreen", &panel);
  auto& settings = panel.AddComponent<SettingsController>();
  settings.QualityScreen = &qualityScreen;
  run.Frame();
  // No case below sets level 2, so even the first choice has to change something to pass.
  run.Get<AppServices>().SetQualityLevel(2);
  struct Case {
    int choice;
    int level;
  };
  // 0 and 1 have levels of their own; the other values tried, 3 and -1 among them, end at 5 like
  // choice 2 instead of being refused.
  for (Case c : {Case{0, 0}, Case{1, 3}, Case{2, 5}, Case{3, 5}, Case{-1, 5}}) {
    // Each choice closes the screen, so it is opened again or the check would pass on the last
    // round's result.
    qualityScreen.SetActive(true);
    settings.SetQualitySettings(c.choice);
    EXPECT_EQ(Quality(), c.level) << "choice " << c.choice;
    EXPECT_FALSE(qualityScreen.ActiveSelf()) << "choice " << c.choice;
  }
  // This choice leaves the drop-down's saved key alone, so it lasts no longer than the run.
  EXPECT_FALSE(Store().HasKey(keys::QualityLevel));
}

// The settings' highlight: (231, 196, 3) out of 255, opaque.
const Color kHighlight{231 / 255.0f, 196 / 255.0f, 3 / 255.0f, 1.0f};

TEST_F(Settings, SoundOffLastsForTheRunAndAFreshPanelStillHighlightsSoundOn) {
  GameObject& panel = Make("Settings");
  auto& on = Make("On", &panel).AddComponent<Image>();
  auto& off = Make("Off", &panel).AddComponent<Image>();
  auto& settings = panel.AddComponent<SettingsController>();
  settings.SoundOnImage = &on;
  settings.SoundOFFImage = &off;
  run.Frame();
  EXPECT_EQ(on.color, kHighlight);
  settings.SoundOff();
  // The volume belongs to the world and not to the panel, which is why it outlives the panel
  // destroyed below.
  EXPECT_EQ(AudioListener::Volume(run.GetWorld()), 0.0f);
  EXPECT_EQ(off.color, kHighlight);
  EXPECT_EQ(on.color, (Color{1, 1, 1, 1}));

  // on, off and settings live under this panel and must not be used from here on.
  world.DestroyImmediate(panel);  // a scene change: a new panel starts
  GameObject& next = Make("Settings");
  auto& nextOn = Make("On", &next).AddComponent<Image>();
  // The sound-off image is left unset, so the panel also has to start with only one of its two
  // images.
  next.AddComponent<SettingsController>().SoundOnImage = &nextOn;
  run.Frame();
  EXPECT_EQ(AudioListener::Volume(run.GetWorld()), 0.0f)
      << "the switch is not reset by a new scene";
  EXPECT_EQ(nextOn.color, kHighlight);
}

// Both saved volumes: the slider shows the saved level, changes are saved and reach the
// mixer in decibels, reset goes back to full level, and without a slider the saved level
// is still applied.
template <class V>
void VolumeStory(gw::Run& run, std::string_view key, std::string_view parameter) {
  SCOPED_TRACE(std::string(key));
  World& world = run.GetWorld();
  AudioMixerPtr mixer = AudioMixers::Shared(run.GetWorld(), "Master");
  // Stored before the first frame, since the components read the saved level as they start.
  SavedProgress().SetFloat(key, -15.0f);
  auto& bare = world.CreateGameObject("Bare").AddComponent<V>();
  bare.Mixer = mixer;
  GameObject& row = world.CreateGameObject("Row");
  auto& slider = row.AddComponent<Slider>();
  // The range has to hold -15 before the frame puts the saved level into the slider.
  slider.minValue = -40;
  slider.maxValue = 0;
  auto& volume = row.AddComponent<V>();
  volume.Slide = &slider;
  volume.Mixer = mixer;
  run.Frame();
  // 1 lies outside the -40 to 0 range, so a read that fails to fill it in cannot pass for a right
  // one.
  float db = 1;
  EXPECT_TRUE(mixer->GetFloat(parameter, db));
  EXPECT_FLOAT_EQ(db, -15.0f);
  EXPECT_FLOAT_EQ(slider.value, -15.0f);

  // Moves the slider without calling its listeners, so the save and the mixer change below come
  // from SetValue alone, which reads the slider itself.
  slider.SetValueWithoutNotify(-30);
  volume.SetValue();
  EXPECT_FLOAT_EQ(SavedProgress().GetFloat(key), -30.0f);
  mixer->GetFloat(parameter, db);
  EXPECT_FLOAT_EQ(db, -30.0f);

  volume.ResetToDefault();
  EXPECT_FLOAT_EQ(slider.value, 0.0f);
  // Full level is 0, so the fallback is 1: a missing key would otherwise look like a saved reset.
  EXPECT_FLOAT_EQ(SavedProgress().GetFloat(key, 1.0f), 0.0f);
  mixer->GetFloat(parameter, db);
  EXPECT_FLOAT_EQ(db, 0.0f);
}

TEST_F(Settings, EachVolumeIsSavedUnderItsKeyAndDrivesItsMixerParameter) {
  // The saved key and the mixer's parameter are separate names. For music they differ, so mixing
  // them up would show here.
  VolumeStory<BackgroundMusicVolume>(run, "BackgroundMusicVolume", "MusicVolume");
  VolumeStory<EffectsVolume>(run, "EffectsVolume", "EffectsVolume");
}

TEST_F(Settings, EveryKindOfControlClicksOnUseAndTheSoundControllerMakesStoppedPlayers) {
  GameObject& button = Make("Button");
  auto& b = button.AddComponent<Button>();
  GameObject& slider = Make("Slider");
  auto& s = slider.AddComponent<Slider>();
  GameObject& toggle = Make("Toggle");
  auto& t = toggle.AddComponent<Toggle>();
  GameObject& dropdown = Make("Dropdown");
  auto& d = dropdown.AddComponent<Dropdown>();
  d.options = {"a", "b"};
  // No AudioSource is added here, yet one is read from each object below: the click component
  // provides it.
  for (GameObject* go : {&button, &slider, &toggle, &dropdown})
    go->AddComponent<ButtonClickSound>().Clip = "Click";
  auto& controller = Make("Sounds").AddComponent<SoundController>();
  controller.ButtonAudioClip = "Click";
  run.Frame();

  b.Press();
  s.SetValue(0.3f);
  s.SetValue(0.6f);  // every step of a drag
  // A toggle starts on, so false is a real change; likewise the drop-down needs its second option
  // for the choice of 1.
  t.SetIsOn(false);
  d.SetValue(1);
  auto plays = [](GameObject& go) { return go.GetComponent<AudioSource>()->PlayCount(); };
  EXPECT_EQ(plays(button), 1);
  EXPECT_EQ(plays(slider), 2);
  EXPECT_EQ(plays(toggle), 1);
  EXPECT_EQ(plays(dropdown), 1);
  EXPECT_EQ(button.GetComponent<AudioSource>()->spatialBlend, 0.0f);

  // The player exists once the controller has started, but it stays silent until PlayButtonSound.
  // A kind with no clip has a null player, so code using one must check it first.
  AudioSource* click = controller.ButtonAudioSource.Get();
  ASSERT_NE(click, nullptr);
  EXPECT_FALSE(click->IsPlaying());
  EXPECT_EQ(click->rolloffMode, AudioRolloffMode::Linear);
  EXPECT_EQ(controller.CoinAudioSource.Get(), nullptr) << "no clip, no player";
  controller.PlayButtonSound();
  EXPECT_EQ(click->PlayCount(), 1);
}

// A Close button on the panel it closes: its own player is hidden by the time the click
// sounds, so the scene's sound holder plays it.
TEST_F(Settings, AControlThatHidesItsOwnPanelStillClicksThroughTheSoundController) {
  auto log = std::make_shared<CaptureSink>();
  run.GetLog().AddSink(log);
  GameObject& panel = Make("Panel");
  GameObject& close = Make("Close", &panel);
  auto& button = close.AddComponent<Button>();
  // Added before the click component exists, so the panel is already hidden when the click comes
  // to be played.
  button.onClick.AddListener([&panel] { panel.SetActive(false); });  // the scene's binding
  close.AddComponent<ButtonClickSound>().Clip = "Click";
  GameObject& open = Make("Open", &panel);
  auto& stays = open.AddComponent<Button>();
  open.AddComponent<ButtonClickSound>().Clip = "Click";
  // Sits outside the panel, so hiding the panel does not silence it.
  auto& sounds = Make("Menu").AddComponent<SoundController>();
  sounds.ButtonAudioClip = "Click";
  run.Frame();

  // Pressed while the panel is still up. The holder's count of 0 shows that it steps in only for a
  // hidden control and does not double the click.
  stays.Press();
  EXPECT_EQ(open.GetComponent<AudioSource>()->PlayCount(), 1) << "a shown control uses its own";
  EXPECT_EQ(sounds.ButtonAudioSource->PlayCount(), 0);
  button.Press();
  ASSERT_FALSE(panel.ActiveSelf());
  EXPECT_TRUE(sounds.ButtonAudioSource->IsPlaying());
  run.Frame();
  EXPECT_TRUE(sounds.ButtonAudioSource->IsPlaying()) << "the holder stays up";
  // A try on the hidden player would leave just this message, so the log is the place to catch it.
  EXPECT_FALSE(log->Contains("Can not play a disabled audio source"));
}

TEST_F(Settings, TheSwitchIndicatorFollowsItsSwitchAndTheValueLabelFollowsItsSlider) {
  GameObject& sw = Make("Switch");
  auto& toggle = sw.AddComponent<Toggle>();
  GameObject& onMark = Make("On");
  GameObject& offMark = Make("Off");
  auto& indicator = sw.AddComponent<TogleHandler>();
  indicator.OnOn = &onMark;
  indicator.OnOff = &offMark;
  GameObject& sliderGo = Make("Slider");
  auto& slider = sliderGo.AddComponent<Slider>();
  slider.minValue = -40;
  slider.maxValue = 0;
  slider.SetValue(-12.5f);
  GameObject& label = Make("Label");
  // Hidden before its components are added, so the two frames below do not fill in the text.
  label.SetActive(false);
  auto& text = label.AddComponent<Text>();
  auto& value = label.AddComponent<SliderValueText>();
  value.SliderValue = &slider;
  value.Postfix = " dB";
  run.Frame();
  run.Frame();
  EXPECT_TRUE(onMark.ActiveSelf());
  EXPECT_FALSE(offMark.ActiveSelf());
  toggle.SetIsOn(false);
  run.Frame();
  EXPECT_FALSE(onMark.ActiveSelf());
  EXPECT_TRUE(offMark.ActiveSelf());

  label.SetActive(true);
  // No frame has run since the label was shown, so the text has to be set by the showing itself.
  EXPECT_EQ(text.text, "-12.5 dB") << "read as it is shown";
  // A drag's values, a reset that sets the slider without its bindings, and a change while
  // hidden: the label shows each, to a tenth.
  struct Case {
    float value;
    const char* shown;
  };
  // -27.3456 is cut to one decimal and -3 gets none. -0.01 rounds to zero and must lose its minus
  // sign too.
  for (Case c : {Case{-3, "-3 dB"}, Case{-27.3456f, "-27.3 dB"}, Case{-0.01f, "0 dB"}}) {
    slider.SetValue(c.value);
    run.Frame();
    EXPECT_EQ(text.text, c.shown);
  }
  // No listener hears this change, so the label has to read the slider itself on the next frame.
  slider.SetValueWithoutNotify(-40);
  run.Frame();
  EXPECT_EQ(text.text, "-40 dB");
  label.SetActive(false);
  slider.SetValue(-8);
  label.SetActive(true);
  EXPECT_EQ(text.text, "-8 dB");
}

TEST_F(Settings, TheQualityPanelNamesTheLevelTheGameDrawsWithNow) {
  GameObject& label = Make("Current");
  auto& text = label.AddComponent<Text>();
  label.AddComponent<QualityLevelText>();
  run.Get<AppServices>().SetQualityLevel(3);
  run.Frame();
  EXPECT_EQ(text.text, "Now: Beautiful");
  GameObject& panel = Make("Settings");
  // No quality screen is set, so the choice below must also work with nothing to close.
  auto& settings = panel.AddComponent<SettingsController>();
  run.Frame();
  settings.SetQualitySettings(0);
  run.Frame();
  EXPECT_EQ(text.text, "Now: Simple") << "the panel's own choice";
  // Set past the panel and the store: the label follows the engine's level, whoever changed it.
  run.Get<AppServices>().SetQualityLevel(4);  // the saved drop-down's level
  run.Frame();
  EXPECT_EQ(text.text, "Now: Fine");
}

}  // namespace
}  // namespace gw
