#include "ui/sound_module.h"

#include <QDebug>
#include <QDir>

namespace qx {

bool SoundModule::play(const QByteArray &wav)
{
    const QxSoundPlayFunction play = entry();
    if (!play)
        return false;
    play(wav.constData(), wav.size());
    return true;
}

QxSoundPlayFunction SoundModule::entry()
{
    if (m_state != State::NotTried)
        return m_play;
    m_state = State::Unavailable;
    // Only a path is taken, never a bare name that the loader would look up along
    // LD_LIBRARY_PATH.
    if (!QDir::isAbsolutePath(m_file))
        return nullptr;
    // Never unloaded: a finished sound's sink stays alive in the module's code for a moment
    // after the call (finishInBackground), and Qt keeps the library mapped anyway.
    QLibrary library(m_file);
    if (!library.load()) {
        qWarning("quorvix: no sound, the sound module did not load: %s", qUtf8Printable(library.errorString()));
        return nullptr;
    }
    m_play = reinterpret_cast<QxSoundPlayFunction>(library.resolve(QX_SOUND_ENTRY));
    if (!m_play) {
        qWarning("quorvix: no sound, %s lacks %s", qUtf8Printable(m_file), QX_SOUND_ENTRY);
        library.unload();
        return nullptr;
    }
    m_state = State::Loaded;
    return m_play;
}

}  // namespace qx
