// The speaker: a square wave through SDL audio. Without an audio device it is silent.
#pragma once

void openAudio();
void closeAudio();
// A tone of hz (0 silence); the audio thread picks it up at its next buffer.
void setSpeakerTone(int hz);
