#pragma once
// The window's sound: plays the run's audio state through SDL2_mixer. Live sources play on
// channels of their own (looping or once, stopped when the source stops), one-shots play
// over them, and every frame each channel's volume follows the source's volume, its mute
// flag, its distance from the listener, the mixers' volume parameters and the listener's
// volume; pausing the listener pauses every channel. The window adds two sounds of its
// own: a click when a control is pressed, and the driven machine's engine hum, which rises
// from the idle sound to the full-speed one with the machine's speed.
//
// Clip names map to files of the sounds folder through its clips.yaml; a clip whose name,
// in lower case with spaces as underscores, is a file's stem needs no line there. Without
// a sound device (Mix_OpenAudio fails) the window plays silent and says so once.
//
// A scene that has audio listeners but none live (the cab's listener before the engine
// starts) is silent.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Run.h"

namespace gw {

class AudioSource;

// The gain of a mixer level in decibels: 0 is full level, -80 and below silent.
float DecibelGain(float decibels);
// The share of a placed source's volume heard at `distance` from the listener (its rolloff
// between its min and max distances, mixed in by its spatial blend).
float DistanceGain(const AudioSource& source, float distance);
// The engine hum's idle and full-speed volumes for a machine at `speedShare` of its top speed.
struct HumLevels {
  float idle = 0;
  float full = 0;
};
HumLevels EngineHum(float speedShare);

class WindowAudio {
 public:
  WindowAudio();
  ~WindowAudio();
  WindowAudio(const WindowAudio&) = delete;
  WindowAudio& operator=(const WindowAudio&) = delete;

  // Opens the audio device and loads the sounds of `soundsDir`; false (logged) when there
  // is no device, and the window plays silent.
  bool Open(const std::filesystem::path& soundsDir);
  bool IsOpen() const;
  // Brings the channels in line with the run's audio state (one-shots of the frames before
  // this one); the window calls it as it draws every frame.
  void Update(Run& run);
  void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gw
