/*
 * Plays a run's audio state through SDL_mixer. Open starts the device and loads a folder's .wav
 * and .ogg files up front, so Update can start clips from memory by name. Update, called once a
 * frame, compares the sources that are playing with the channels begun for them: it first ends
 * stale plays, then starts or adjusts the current ones, then starts waiting one-shots, and last
 * sets the window's own click and engine hum. Gains are multiplied together and clamped when they
 * reach a channel. Close undoes just what Open reached.
 */
#include "frontend/window/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DataFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/vehicle/VehicleController.h"

namespace gw {

namespace fs = std::filesystem;

float DecibelGain(float decibels) {
  if (decibels <= -80.0f) return 0.0f;
  // -20 dB gives 0.1 and the cap of +20 gives 10. MixVolume clamps the final product to 1, so a
  // boost can only make up for quieter factors.
  return std::pow(10.0f, std::min(decibels, 20.0f) / 20.0f);
}

float DistanceGain(const AudioSource& source, float distance) {
  const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
  if (blend <= 0) return 1.0f;
  // The floor keeps the near distance above zero, and far is never less than near. When both are
  // equal, neither rolloff is reached, so the linear one cannot divide by zero.
  const float near = std::max(source.minDistance, 0.01f);
  const float far = std::max(source.maxDistance, near);
  float placed = 1.0f;
  if (distance >= far) {
    placed = 0.0f;
  } else if (distance > near) {
    placed = source.rolloffMode == AudioRolloffMode::Linear ? (far - distance) / (far - near)
                                                            : near / distance;
  }
  // With blend 0.5, min 2, max 10 and distance 6, linear rolloff gives placed = 0.5 and a result
  // of 0.75; the other gives 2 / 6 and about 0.67.
  return 1.0f - blend + blend * placed;
}

HumLevels EngineHum(float speedShare) {
  const float s = std::clamp(speedShare, 0.0f, 1.0f);
  // Standing still gives 0.6 idle and 0 full, half speed 0.425 and 0.35, top speed 0.25 and 0.7,
  // so the idle loop stays audible under the full one.
  return {0.25f + 0.35f * (1.0f - s), 0.7f * s};
}

namespace {

constexpr int kIdleChannel = 0;  // the two hum loops keep channels of their own
constexpr int kFullChannel = 1;
constexpr int kChannels = 32;
// Sounds are short clips; a file far larger than any of them is not one.
constexpr std::uintmax_t kMaxSoundBytes = 32u << 20;

// "Drill Loop" -> "drill_loop": how a clip name meets a file's stem.
std::string StemOf(std::string_view clip) {
  std::string s;
  for (char c : clip)
    s += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

int MixVolume(float gain) {
  // MIX_MAX_VOLUME is 128, so a gain of 0.5 becomes 64.
  return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct WindowAudio::Impl {
  bool open = false;
  // Kept apart from `open`, since SDL's audio can be up while the device failed to open.
  bool subsystem = false;
  std::map<std::string, Mix_Chunk*, std::less<>> byStem;     // the folder's sounds
  std::map<std::string, std::string, std::less<>> clipFile;  // clips.yaml: clip -> stem
  // Clip names already warned about, so a missing sound is logged once and not at each play.
  std::set<std::string, std::less<>> unknownLogged;
  // The plays of sources that have started: a play keeps its channel until another sound
  // takes it over (the play ended) or the source stops.
  struct Begun {
    Ref<AudioSource> source;
    int play = 0;      // the source's play count when it started
    int channel = -1;  // -1 once the sound has ended
  };
  std::vector<Begun> begun;
  // The one-shots of frames before this one have been started.
  int oneShotsDoneTo = -1;

  ~Impl() { Close(); }

  void Close() {
    if (open) {
      // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
      // The flags make a second Close, such as the destructor's, do nothing.
      Mix_HaltChannel(-1);
      for (auto& [stem, chunk] : byStem) Mix_FreeChunk(chunk);
      byStem.clear();
      Mix_CloseAudio();
      open = false;
    }
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem = false;
  }

  void LoadClipNames(const fs::path& file) {
    Document doc;
    if (!doc.ParseFile(file.string())) return;
    Node root = doc.Root();
    if (root.IsNull()) return;
    if (!root.IsMap()) {
      Log::Error("{}:1:1: the clips file is a map of clip names to sound files", file.string());
      return;
    }
    for (uint32_t i = 0; i < root.Size(); ++i) {
      Node value = root.Value(i);
      if (!value.IsScalar() || value.Scalar().empty()) {
        const Mark m = value.GetMark();
        Log::Error("{}:{}:{}: a clip names one sound file", file.string(), m.line, m.column);
        continue;
      }
      // Folder and extension are dropped to match the keys of byStem: "horn.wav" is kept as
      // "horn".
      clipFile[std::string(root.Key(i).Scalar())] = fs::path(value.Scalar()).stem().string();
    }
  }

  Mix_Chunk* Chunk(std::string_view clip) {
    auto named = clipFile.find(clip);
    // A line in clips.yaml wins over the clip's own name; if the file it names was not loaded, the
    // clip's own name is not tried.
    const std::string stem = named != clipFile.end() ? named->second : StemOf(clip);
    if (auto it = byStem.find(stem); it != byStem.end()) return it->second;
    if (unknownLogged.emplace(clip).second) Log::Warning("No sound for the clip \"{}\"", clip);
    return nullptr;
  }

  // The live listener's position; false when the scene has listeners but none is live.
  bool Listener(World& world, Vec3& at) const {
    // The first live listener wins. A scene with no listener at all hears from the main camera,
    // and without a camera `at` keeps the caller's value, the origin in Update.
    const std::vector<AudioListener*> listeners = world.FindObjectsOfType<AudioListener>(true);
    for (AudioListener* l : listeners)
      if (l->IsActiveAndEnabled()) {
        at = l->GetTransform().Position();
        return true;
      }
    if (!listeners.empty()) return false;
    if (Camera* camera = Camera::Main(world)) at = camera->GetTransform().Position();
    return true;
  }

  // The mixers' master level and the level of the source's group ("Effects" reads the
  // parameter "EffectsVolume").
  static float MixerGain(Run& run, const std::string& group) {
    // Levels multiply across all mixers, and a parameter a mixer lacks changes nothing. Master and
    // group both at -20 dB give 0.1 * 0.1 = 0.01.
    float gain = 1;
    for (const auto& [name, mixer] : run.Get<AudioMixers>().All()) {
      float db = 0;
      if (mixer->GetFloat("MasterVolume", db)) gain *= DecibelGain(db);
      if (!group.empty() && mixer->GetFloat(group + "Volume", db)) gain *= DecibelGain(db);
    }
    return gain;
  }

  float Heard(Run& run, const AudioSource& source, float volume, Vec3 listener) const {
    const float distance = glm::length(source.GetTransform().Position() - listener);
    return volume * MixerGain(run, source.outputAudioMixerGroup) * DistanceGain(source, distance);
  }

  // Starts `chunk` on a free channel; the channel, or -1 when every one is busy.
  int Start(Mix_Chunk* chunk, bool loop, float gain) {
    // The mixer picks a free channel outside the reserved ones. An entry still holding that number
    // has played out and must let go of it, or it would later change or halt the new sound.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return -1;
    Mix_Volume(channel, MixVolume(gain));
    for (Begun& b : begun)
      if (b.channel == channel) b.channel = -1;
    return channel;
  }

  void Update(Run& run) {
    AudioSystem& audio = run.Get<AudioSystem>();
    // Returning here leaves oneShotsDoneTo where it was, so the pause does not mark one-shots as
    // done.
    if (audio.paused) {
      Mix_Pause(-1);
      return;
    }
    Mix_Resume(-1);
    World& world = run.GetWorld();
    Vec3 listener{0, 0, 0};
    const bool hearing = Listener(world, listener);
    // With no live listener everything still starts and keeps its place, only at volume zero, so
    // it can be heard as soon as a listener goes live.
    const float master = hearing ? audio.volume : 0.0f;
    const int frame = run.GetTime().frameCount;

    // Plays whose source stopped, went or started again end.
    std::erase_if(begun, [](const Begun& b) {
      // The play count tells a restarted source from one still on its old play: the old channel is
      // halted here and the loop below starts the new play.
      const AudioSource* s = b.source.Get();
      if (s && s->IsPlaying() && s->PlayCount() == b.play) return false;
      if (b.channel >= 0) Mix_HaltChannel(b.channel);
      return true;
    });
    for (AudioSource* s : audio.Sources()) {
      if (!s->IsPlaying()) continue;
      const float gain = master * Heard(run, *s, audio.EffectiveVolume(*s), listener);
      auto it = std::find_if(begun.begin(), begun.end(),
                             [&](const Begun& b) { return b.source.Get() == s; });
      if (it != begun.end()) {
        // Checked before the volume is set: a finished channel is given up, but the entry stays
        // while the source counts as playing, so the clip does not start again.
        if (it->channel >= 0 && !Mix_Playing(it->channel)) it->channel = -1;
        if (it->channel >= 0) Mix_Volume(it->channel, MixVolume(gain));
        continue;
      }
      Mix_Chunk* chunk = Chunk(s->clip);
      const int channel = chunk ? Start(chunk, s->loop, gain) : -1;
      // Recorded even with channel -1 (no sound, or no free channel), so the same play is not
      // tried again every frame.
      begun.push_back({Ref<AudioSource>(s), s->PlayCount(), channel});
    }
    // One-shots of the frames since the last update.
    for (const AudioPlay& p : audio.Played()) {
      // This frame's one-shots wait, as more may still come. An update at frame 8 takes those of
      // frame 7 and sets oneShotsDoneTo to 7, so none starts twice.
      if (!p.oneShot || p.frame <= oneShotsDoneTo || p.frame >= frame) continue;
      AudioSource* s = p.source.Get();
      if (Mix_Chunk* chunk = Chunk(p.clip)) {
        // A one-shot's gain is fixed as it starts. If its source is gone, distance, mixer levels
        // and mute no longer apply.
        const float placed = s ? Heard(run, *s, 1.0f, listener) : 1.0f;
        const float mute = s && s->mute ? 0.0f : 1.0f;
        Start(chunk, false, master * std::clamp(p.volume, 0.0f, 1.0f) * placed * mute);
      }
    }
    oneShotsDoneTo = frame - 1;

    // The window's own: a click as a control is pressed, the driven machine's hum.
    const float own = master * MixerGain(run, "");
    if (run.Get<Input>().GetMouseButtonDown(0) && run.Get<EventSystem>().Pressed())
      if (Mix_Chunk* click = Chunk("click")) Start(click, false, own);
    // Stays -1 when no machine is driven, which silences both loops; a driven machine at rest has
    // share 0 and idles at 0.6.
    float share = -1;
    for (VehicleController* v : world.FindObjectsOfType<VehicleController>())
      if (v->IsActiveAndEnabled() && v->canControl && v->engineRunning)
        share = std::max(share, v->speed / std::max(v->maxSpeed, 1.0f));
    const HumLevels hum = share < 0 ? HumLevels{} : EngineHum(share);
    Mix_Volume(kIdleChannel, MixVolume(own * hum.idle));
    Mix_Volume(kFullChannel, MixVolume(own * hum.full));
  }
};

WindowAudio::WindowAudio() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
WindowAudio::~WindowAudio() = default;

bool WindowAudio::IsOpen() const { return impl_->open; }

bool WindowAudio::Open(const fs::path& soundsDir) {
  Impl& a = *impl_;
  // A second Open keeps the sounds already loaded and does not look at `soundsDir`.
  if (a.open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("No sound: {}", SDL_GetError());
    return false;
  }
  a.subsystem = true;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning("No sound: {}", Mix_GetError());
    // Only the subsystem is up at this point, and Close shuts it down again.
    a.Close();
    return false;
  }
  a.open = true;
  Mix_AllocateChannels(kChannels);
  // Reserves channels 0 and 1, so Start can never put another sound on a hum loop's channel.
  Mix_ReserveChannels(kFullChannel + 1);
  a.LoadClipNames(soundsDir / "clips.yaml");
  std::error_code ec;
  // With `ec`, a folder that cannot be opened yields no entries; the device stays open without
  // sounds.
  for (const auto& entry : fs::directory_iterator(soundsDir, ec)) {
    const fs::path& file = entry.path();
    if (file.extension() != ".wav" && file.extension() != ".ogg") continue;
    std::string bytes, refused;
    if (ReadDataFile(file, bytes, refused, kMaxSoundBytes) != DataFileRead::Ok) {
      Log::Error("{}", refused.empty() ? file.string() + ": cannot be read" : refused);
      continue;
    }
    // SDL reads straight from `bytes`, which must outlive the load. The 1 below makes the mixer
    // free `data` itself.
    SDL_RWops* data = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (Mix_Chunk* chunk = data ? Mix_LoadWAV_RW(data, 1) : nullptr)
      a.byStem[file.stem().string()] = chunk;
    else
      Log::Error("{}: not a sound ({})", file.string(), Mix_GetError());
  }
  // The hum loops run all along, silent until a machine is driven.
  for (auto [channel, stem] :
       {std::pair{kIdleChannel, "engine_low"}, {kFullChannel, "engine_high"}})
    if (auto it = a.byStem.find(stem); it != a.byStem.end()) {
      // Set before the loop starts, or it would be heard at the channel's previous volume until
      // the first Update.
      Mix_Volume(channel, 0);
      Mix_PlayChannel(channel, it->second, -1);
    }
  Log::Info("Sound on: {} sounds", a.byStem.size());
  return true;
}

void WindowAudio::Update(Run& run) {
  if (impl_->open) impl_->Update(run);
}

void WindowAudio::Close() { impl_->Close(); }

}  // namespace gw
