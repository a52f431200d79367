// The PC speaker: a tone of a given frequency until noSound.
#pragma once
#include <vector>

void sound(int hz);
void noSound();

// Every change of the speaker, for tests and the state dump: virtual ms and frequency (0 off).
struct SpeakerEvent {
  long long ms;
  int hz;
};
const std::vector<SpeakerEvent>& speakerLog();
void resetSpeaker();
