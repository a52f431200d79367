#include "audio.h"
#include <SDL.h>
#include <atomic>
#include <cmath>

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
}  // namespace

void openAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = fill;
  audio.hz = 0;
  audio.phase = 0;
  audio.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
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
