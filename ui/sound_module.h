#pragma once

#include "sound/sound_entry.h"

#include <QByteArray>
#include <QLibrary>
#include <QString>

namespace qx {

// The sound module (sound/), loaded at the first sound and kept for the rest of the run: the
// game starts without Qt Multimedia's libraries and maps them only once it plays something.
// The file is fixed by the caller (the executable's own install layout, app/), never by
// anything outside the program, since whatever it names runs inside the game.
class SoundModule {
public:
    // file: the module's absolute path; empty for none (every sound is then skipped).
    explicit SoundModule(QString file) : m_file(std::move(file)) {}

    // Plays a checked WAV image through the module. False when the module cannot be had
    // (missing, not loadable, without its entry point): the sound is skipped at once, as
    // without an audio device, with one warning in the run; the load is never tried again.
    bool play(const QByteArray &wav);

private:
    QxSoundPlayFunction entry();

    enum class State { NotTried, Loaded, Unavailable };
    QString m_file;
    State m_state = State::NotTried;
    QxSoundPlayFunction m_play = nullptr;
};

}  // namespace qx
