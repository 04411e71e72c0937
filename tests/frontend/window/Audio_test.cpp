// The window's sound, played through SDL's disk audio driver: what was heard is in a file.

#include "frontend/window/Audio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// Tests the window's sound in two steps: the gain functions against worked numbers, then the whole
// path from an AudioSource to the device. For the second, LoudestSample plays one looping source
// into a file through SDL's disk driver and returns the largest sample found. Its negative results
// mean that nothing could be measured, so the caller rules them out before it judges loud or
// silent.
TEST(WindowAudio, LoudnessByDistanceMixerLevelAndSpeed) {
  AudioSource s;
  s.minDistance = 2;
  s.maxDistance = 12;
  struct Case {
    float blend;
    AudioRolloffMode mode;
    float distance;
    float gain;
  };
  // Linear falls from 1 at minDistance to 0 at maxDistance: at 7 it is (12 - 7) / (12 - 2) = 0.5.
  // Logarithmic is minDistance over distance: 2 / 4 = 0.5. The last case lies past maxDistance,
  // where the spatial half gives 0, so only the 2D half remains: 0.5 x 1 + 0.5 x 0 = 0.5.
  for (const Case& c : {Case{0, AudioRolloffMode::Linear, 100, 1},   // a plain 2D sound
                        Case{1, AudioRolloffMode::Linear, 1, 1},     // inside the near range
                        Case{1, AudioRolloffMode::Linear, 7, 0.5f},  // halfway out
                        Case{1, AudioRolloffMode::Linear, 12, 0},    // at the far end
                        Case{1, AudioRolloffMode::Logarithmic, 4, 0.5f},
                        Case{0.5f, AudioRolloffMode::Logarithmic, 50, 0.5f}}) {
    s.spatialBlend = c.blend;
    s.rolloffMode = c.mode;
    EXPECT_NEAR(DistanceGain(s, c.distance), c.gain, 1e-4f) << c.blend << " at " << c.distance;
  }
  EXPECT_FLOAT_EQ(DecibelGain(0), 1);
  // 10 to the power -20/20 is 0.1. By the same formula -80 would give 0.0001, so the exact zero
  // below needs a cut-off.
  EXPECT_NEAR(DecibelGain(-20), 0.1f, 1e-5f);
  EXPECT_EQ(DecibelGain(-80), 0) << "the bottom of a volume slider is silence";
  // The idle part gets quieter and the full part louder as the argument goes from 0 to 1, where 1
  // is top speed.
  EXPECT_GT(EngineHum(0).idle, EngineHum(1).idle);
  EXPECT_LT(EngineHum(0).full, EngineHum(1).full);
  EXPECT_EQ(EngineHum(0).full, 0);
  EXPECT_EQ(EngineHum(5).full, EngineHum(1).full) << "past top speed the hum stays";
}

// Plays a looping source for a while through the disk driver; the loudest sample heard.
int LoudestSample(const std::function<void(gw::Run&, AudioSource&)>& setUp) {
  const fs::path file =
      fs::temp_directory_path() / ("gw_audio_" + std::to_string(std::random_device{}()) + ".raw");
  // SDL reads both variables while it opens the audio device, so they are set before Open. The
  // final 1 replaces a value already in the environment.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    gw::Run run;
    WindowAudio audio;
    if (!audio.Open(fs::path(GW_SOURCE_DIR) / "assets" / "sounds")) return -1;
    auto& drill = run.GetWorld().CreateGameObject("Driller").AddComponent<AudioSource>();
    // Leaves the explicit Play below as the source's only start.
    drill.playOnAwake = false;
    drill.clip = "drill loop";
    drill.loop = true;
    drill.Play();
    // Comes after Play, so a case can stop or mute a running source, and before the first Update,
    // so a silenced case has sent no sound yet. The exact 0 expected later needs this.
    setUp(run, drill);
    // The driver writes in real time, a buffer at a time.
    for (int i = 0; i < 20; ++i) {
      // The game moves first and Update then passes its new state to the device. Twenty rounds of
      // 15 ms give at least 0.3 s of sound.
      run.Frame();
      audio.Update(run);
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    // The file is read only after the device is closed, when the driver writes no more.
    audio.Close();
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(file);
  // 4096 bytes are 2048 samples. With less than that, a silent result would say nothing about the
  // source.
  if (bytes.size() < 4096) return -2;
  int loudest = 0;
  // Samples are 16 bits wide. The bound i + 1 drops an odd last byte, and memcpy avoids reading an
  // int16_t from an unaligned address.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    int16_t sample;
    std::memcpy(&sample, bytes.data() + i, 2);
    // Widened to int first, as 32768, the magnitude of the lowest sample, does not fit in 16 bits.
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  return loudest;
}

TEST(WindowAudio, PlaysSourcesThroughTheDeviceAndWhatSilencesThem) {
  struct Case {
    const char* what;
    std::function<void(gw::Run&, AudioSource&)> setUp;
    bool heard;
  };
  const Case cases[] = {
      {"a playing loop", [](gw::Run&, AudioSource&) {}, true},
      {"a one-shot over a stopped source",
       [](gw::Run&, AudioSource& s) {
         s.Stop();
         s.PlayOneShot("Explosion");
       },
       true},
      {"the sound switched off",
       [](gw::Run& run, AudioSource&) { AudioListener::SetVolume(run.GetWorld(), 0); }, false},
      {"a muted source", [](gw::Run&, AudioSource& s) { s.mute = true; }, false},
      {"its group's mixer level at the bottom",
       [](gw::Run& run, AudioSource& s) {
         s.outputAudioMixerGroup = "Effects";
         run.Get<AudioMixers>().Get("Master")->SetFloat("EffectsVolume", -80);
       },
       false},
      {"another group's level at the bottom",
       [](gw::Run& run, AudioSource& s) {
         s.outputAudioMixerGroup = "Effects";
         run.Get<AudioMixers>().Get("Master")->SetFloat("MusicVolume", -80);
       },
       true},
      {"the scene's only listener switched off",
       [](gw::Run& run, AudioSource&) {
         run.GetWorld().CreateGameObject("Cab").AddComponent<AudioListener>().SetEnabled(false);
       },
       false},
      {"a source gone", [](gw::Run&, AudioSource& s) { s.GetGameObject().SetActive(false); },
       false},
  };
  for (const Case& c : cases) {
    const int loudest = LoudestSample(c.setUp);
    ASSERT_NE(loudest, -1) << "the disk audio driver does not open";
    ASSERT_NE(loudest, -2) << "the disk audio driver wrote next to nothing";
    if (c.heard)
      EXPECT_GT(loudest, 3000) << c.what;
    else
      EXPECT_EQ(loudest, 0) << c.what;
  }
}

// A sound that is a FIFO or a link to a device is refused by name; the others still load.
TEST(WindowAudio, SoundsThatAreNoRegularFilesAreRefusedByName) {
  const fs::path dir =
      fs::temp_directory_path() / ("gw_sounds_" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  fs::copy_file(fs::path(GW_SOURCE_DIR) / "assets" / "sounds" / "click.wav", dir / "click.wav");
  ASSERT_EQ(mkfifo((dir / "drill.wav").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "blast.wav");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  Log log;
  auto cap = std::make_shared<CaptureSink>();
  log.AddSink(cap);
  Log::SetCurrent(&log);
  {
    WindowAudio audio;
    ASSERT_TRUE(audio.Open(dir)) << "the disk audio driver does not open";
    audio.Close();
  }
  Log::SetCurrent(nullptr);
  EXPECT_TRUE(cap->Contains((dir / "drill.wav").string() + ": is not a regular file"));
  EXPECT_TRUE(cap->Contains((dir / "blast.wav").string() + ": is not a regular file"));
  EXPECT_TRUE(cap->Contains("Sound on: 1 sounds"));
  fs::remove_all(dir);
}

// Level 0's blast goes off as the Explode button clicks, once the drill has stopped (the drill
// loop under the bang took it past full scale). The bang keeps headroom for what else may
// play with it: with the click it stays well below full scale, where the device clamps.
TEST(WindowAudio, TheBlastOverAControlsClickDoesNotClip) {
  const int loudest = LoudestSample([](gw::Run&, AudioSource& s) {
    s.Stop();
    s.PlayOneShot("Explosion");
    s.PlayOneShot("Button");
  });
  ASSERT_GT(loudest, 0) << "the disk audio driver does not play";
  EXPECT_GT(loudest, 8000) << "the blast is still a bang";
  EXPECT_LT(loudest, 32767 * 0.85) << "at or near full scale: clipped";
}

// A clip a scene names plays only if the sounds folder has its file: through clips.yaml, or
// by the clip's own name as a file's stem.
TEST(WindowAudio, EveryClipTheScenesAndClipListNameHasASoundFile) {
  const fs::path assets = fs::path(GW_SOURCE_DIR) / "assets";
  const fs::path sounds = assets / "sounds";
  std::map<std::string, std::string> listed;  // clips.yaml: clip -> file
  std::ifstream list(sounds / "clips.yaml");
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto colon = line.find(": ");
    ASSERT_NE(colon, std::string::npos) << line;
    listed[line.substr(0, colon)] = line.substr(colon + 2);
  }
  for (const auto& [clip, file] : listed) EXPECT_TRUE(fs::is_regular_file(sounds / file)) << clip;

  const std::regex named(R"re(clip: *"?([A-Za-z0-9 _]+?)"?[,}\s])re");
  int clips = 0;
  for (const auto& entry : fs::recursive_directory_iterator(assets / "scenes")) {
    if (entry.path().extension() != ".yaml") continue;
    std::ifstream scene(entry.path());
    for (std::string line; std::getline(scene, line);) {
      if (line.find("type: Animation") != std::string::npos) continue;  // an animation's clip
      line += '\n';
      for (std::sregex_iterator m(line.begin(), line.end(), named), end; m != end; ++m) {
        const std::string clip = (*m)[1];
        std::string stem;
        for (char c : clip)
          stem += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto it = listed.find(clip);
        const fs::path file = it != listed.end() ? sounds / it->second : sounds / (stem + ".wav");
        EXPECT_TRUE(fs::is_regular_file(file)) << entry.path().filename() << " plays " << clip;
        ++clips;
      }
    }
  }
  EXPECT_GT(clips, 0);
}

}  // namespace
}  // namespace gw
