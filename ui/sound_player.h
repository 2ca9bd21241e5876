#pragma once

#include <QByteArray>

namespace qx {

// Plays a WAV image to its end, as Platform::playSound promises: the wait lasts the sound's
// own length (read from its header) while the game's timers are held and input waits; without
// a default audio device, or with an image no PCM sink takes, it returns at once, silently.
void playWav(const QByteArray &wav);

}  // namespace qx
