#pragma once

// The one entry point of the sound module (quorvix_sound, sound/), the only code that links
// Qt Multimedia. The game loads the module at its first sound (ui/sound_module.h), so a start
// without sound never maps Multimedia's libraries. Plain C types only: the name carries the
// version, and a changed signature gets a new name.
extern "C" {

// Plays a WAV image to its end, as Platform::playSound promises: the wait lasts the sound's
// length while the game's timers are held; without a default audio device, or with an image
// no PCM sink takes, it returns at once.
__attribute__((visibility("default"))) void quorvix_sound_play_v1(const char *wav, long long size);

}

// What the loader resolves: the symbol's name and its type, kept next to the declaration.
#define QX_SOUND_ENTRY "quorvix_sound_play_v1"
using QxSoundPlayFunction = decltype(&quorvix_sound_play_v1);
