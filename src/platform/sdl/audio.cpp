#include "audio.h"
#include <SDL.h>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {
struct AudioState {
  SDL_AudioDeviceID device = 0;
  int rate = 0;
  std::atomic<int> hz{0};  // written by the program, read by the audio thread
  double phase = 0;        // the audio thread's own: position in the wave's period, 0..1
};
AudioState audio;

constexpr Sint16 amplitude = 4000;  // a quiet square wave

void fill(void*, Uint8* stream, int length) {
  Sint16* out = reinterpret_cast<Sint16*>(stream);
  const int count = length / static_cast<int>(sizeof(Sint16));
  const int hz = audio.hz.load(std::memory_order_relaxed);
  if (hz <= 0 || hz * 2 >= audio.rate) {  // silence, or a tone above what can be played
    for (int i = 0; i < count; ++i) out[i] = 0;
    return;
  }
  const double step = static_cast<double>(hz) / audio.rate;
  for (int i = 0; i < count; ++i) {
    out[i] = audio.phase < 0.5 ? amplitude : -amplitude;
    audio.phase += step;
    if (audio.phase >= 1.0) audio.phase -= std::floor(audio.phase);
  }
}

// Starts SDL's audio with `driver` ("" for SDL's own choice) and opens the device.
bool openWith(const char* driver, SDL_AudioSpec& want, SDL_AudioSpec& have) {
  if (*driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  audio.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio.device != 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// ALSA reports a missing sound card through its own error handler on stderr: stderr goes to
// /dev/null while ALSA starts, so a machine without sound stays quiet.
bool openAlsaQuietly(SDL_AudioSpec& want, SDL_AudioSpec& have) {
  std::fflush(stderr);
  const int kept = dup(2), null = open("/dev/null", O_WRONLY);
  if (kept >= 0 && null >= 0) dup2(null, 2);
  const bool ok = openWith("alsa", want, have);
  if (kept >= 0 && null >= 0) dup2(kept, 2);
  if (kept >= 0) close(kept);
  if (null >= 0) close(null);
  return ok;
}

// The sound servers first, then ALSA; a driver asked for by SDL_AUDIODRIVER alone.
bool openDevice(SDL_AudioSpec& want, SDL_AudioSpec& have) {
  const char* asked = std::getenv("SDL_AUDIODRIVER");
  if (asked && *asked) return openWith("", want, have);
  for (const char* driver : {"pipewire", "pulseaudio"})
    if (openWith(driver, want, have)) return true;
  return openAlsaQuietly(want, have);
}
}  // namespace

void openAudio() {
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = fill;
  audio.hz = 0;
  audio.phase = 0;
  if (!openDevice(want, have)) return;
  audio.rate = have.freq;
  SDL_PauseAudioDevice(audio.device, 0);
}

void closeAudio() {
  if (audio.device == 0) return;
  SDL_CloseAudioDevice(audio.device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio.device = 0;
  audio.hz = 0;
}

void setSpeakerTone(int hz) { audio.hz.store(hz > 0 ? hz : 0, std::memory_order_relaxed); }
