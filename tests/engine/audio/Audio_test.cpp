// Sound as state: what plays, for how long, and how loud the run is.

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneFile.h"

namespace gw {
namespace {

TEST(AudioSource, PlaysOnAwakeAndEndsAfterItsClipInRealTime) {
  gw::Run run;
  AudioSystem& audio = run.Get<AudioSystem>();
  audio.SetClipLength("Welcome", 0.5f);
  run.GetTime().timeScale = 0.01f;  // a dialog slows the game; sound goes on at its own pace

  auto& voice = run.GetWorld().CreateGameObject("Note").AddComponent<AudioSource>();
  // Adding the component to an active object is its awake moment, and the clip was still empty
  // then, so naming one now starts nothing until Play() is called.
  voice.clip = "Welcome";  // set after the source went live: playOnAwake has nothing to play yet
  EXPECT_FALSE(voice.IsPlaying());
  auto& music = run.GetWorld().CreateGameObject("Music").AddComponent<AudioSource>();
  music.clip = "Theme";
  music.loop = true;
  music.Play();
  voice.Play();
  // The two frame counts bracket the end of the 0.5 s clip: it still sounds after 29 frames and
  // has ended after 31, which fits a frame near 1/60 s (0.483 s and 0.517 s). Measured in scaled
  // time it would hardly have advanced.
  run.Frames(29);
  EXPECT_TRUE(voice.IsPlaying());
  run.Frames(2);
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_TRUE(music.IsPlaying()) << "a clip of unknown length plays until stopped";
  EXPECT_EQ(audio.PlayedCount("Welcome"), 1);

  music.GetGameObject().SetActive(false);
  EXPECT_FALSE(music.IsPlaying()) << "hiding a source stops it";
  // The finished voice is still listed while the hidden music is not, so the list follows active
  // sources, not sounding ones.
  EXPECT_EQ(audio.Sources(), std::vector<AudioSource*>{&voice});
}

TEST(AudioSource, PlayOnAwakeOneShotsAndDisabledSources) {
  gw::Run run;
  GameObject& o = run.GetWorld().CreateGameObject("Horn");
  // Hidden before the source is added, so that its awake waits for SetActive(true), when the clip
  // is already set.
  o.SetActive(false);
  auto& horn = o.AddComponent<AudioSource>();
  horn.clip = "Horn";
  horn.PlayOneShot("Click", 0.5f);
  horn.Play();
  EXPECT_EQ(horn.PlayCount(), 0) << "a source on a hidden object does not play";
  o.SetActive(true);
  EXPECT_TRUE(horn.IsPlaying());
  horn.volume = 0.8f;
  horn.PlayOneShot("Click", 0.5f);
  // The start on activation and the one-shot together leave the count at 1, not 2.
  EXPECT_EQ(horn.PlayCount(), 1);
  const AudioPlay& last = run.Get<AudioSystem>().Played().back();
  EXPECT_EQ(last.clip, "Click");
  EXPECT_TRUE(last.oneShot);
  // A one-shot's own scale multiplies the source volume: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(last.volume, 0.4f);
}

TEST(AudioListener, TheRunVolumeSilencesEverySource) {
  gw::Run run;
  auto& s = run.GetWorld().CreateGameObject("Engine").AddComponent<AudioSource>();
  s.volume = 0.5f;
  AudioSystem& audio = run.Get<AudioSystem>();
  EXPECT_FLOAT_EQ(audio.EffectiveVolume(s), 0.5f);
  AudioListener::SetVolume(run.GetWorld(), 0);
  EXPECT_FLOAT_EQ(audio.EffectiveVolume(s), 0);
  // Full run volume again, so that the zero below can come only from the mute.
  AudioListener::SetVolume(run.GetWorld(), 1);
  s.mute = true;
  EXPECT_FLOAT_EQ(audio.EffectiveVolume(s), 0);
}

TEST(AudioMixer, NamedParametersOnMixersSharedByName) {
  gw::Run run;
  AudioMixerPtr a = AudioMixers::Shared(run.GetWorld(), "Master");
  EXPECT_EQ(a, AudioMixers::Shared(run.GetWorld(), "Master"));
  // A marker value: a failed lookup must leave the caller's variable untouched.
  float v = 5;
  EXPECT_FALSE(a->GetFloat("MusicVolume", v));
  EXPECT_EQ(v, 5);
  EXPECT_TRUE(a->SetFloat("MusicVolume", -20));
  ASSERT_TRUE(AudioMixers::Shared(run.GetWorld(), "Master")->GetFloat("MusicVolume", v));
  EXPECT_EQ(v, -20);
  // The first run is still alive here, so both mixers exist at once and a reused address cannot
  // blur the comparison.
  gw::Run next;
  EXPECT_NE(AudioMixers::Shared(next.GetWorld(), "Master"), a) << "a new run has its own mixers";
}

// A volume control as the game writes one: a mixer named in the scene.
class VolumeProbe : public Behaviour {
 public:
  AudioMixerPtr Mixer;
};

TEST(AudioTypes, SceneFilesNameMixersAndSetUpSources) {
  // The registry is global to the process, so the static guard registers the class once even if
  // the test is repeated.
  static const bool registered = [] {
    Registry::Global().Class<VolumeProbe>("VolumeProbe").Field("Mixer", &VolumeProbe::Mixer);
    return true;
  }();
  (void)registered;
  gw::Run run;
  SceneDocument file{"sound.yaml", {}};
  std::string error;
  Mark mark;
  ASSERT_TRUE(file.doc.Parse(R"(objects:
  - name: Settings
    components:
      - {type: VolumeProbe, Mixer: Master}
      - {type: AudioSource, clip: Click, playOnAwake: false, spatialBlend: 0, rolloffMode: Linear,
         outputAudioMixerGroup: Effects}
)",
                             error, mark))
      << error;
  SceneFiles files;
  TemplateAssets assets;
  BuiltScene built = BuildScene(run.GetWorld(), files, assets, file);
  // The message is evaluated only on failure, so front() is not reached with an empty error list.
  ASSERT_TRUE(built.Ok()) << built.errors.front().ToString();
  run.GetWorld().AdoptAll(built.roots);

  GameObject& o = *run.GetWorld().FindPath("Settings");
  // Equal pointers show that the name in the scene resolved to the run's shared mixer, not to a
  // copy.
  EXPECT_EQ(o.GetComponent<VolumeProbe>()->Mixer, AudioMixers::Shared(run.GetWorld(), "Master"));
  auto* source = o.GetComponent<AudioSource>();
  EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Linear);
  EXPECT_EQ(source->outputAudioMixerGroup, "Effects");
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace gw
