// Sounds: the seven embedded sounds, played one at a time by the sound timer a moment after
// an event asked for one, and the sound toggle with its button and menu item.

#include "game/frm_game.h"

#include "core/platform.h"
#include "core/settings.h"
#include "ui/symbol_label.h"

#include <QAction>
#include <QFile>

namespace qx {

void FrmGame::eLoadSounds()
{
    for (int n = 1; n <= 7; ++n) {
        QFile file(QStringLiteral(":/sounds/%1.wav").arg(100 + n));
        // A missing sound stays empty, and the player skips an empty image silently.
        fSounds[n] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
}

void FrmGame::ePlay_Sound(const QByteArray &sound)
{
    platform().playSound(sound);
}

void FrmGame::tmrSound_Timer()
{
    // Only the number found now plays: when one event asked for several sounds, the last won.
    if (fSoundNo >= 1 && fSoundNo <= 6)
        ePlay_Sound(fSounds[fSoundNo]);
    fSoundNo = 0;
    tmrSound.stop();
}

void FrmGame::eChangeSound()
{
    SharedState &s = state();
    s.gSoundOn = !s.gSoundOn;
    eActiveSound();
    eSaveConfig(s, platform());
}

void FrmGame::eActiveSound()
{
    const SharedState &s = state();
    if (s.gSoundOn) {
        lblWave[0]->setCaption(QStringLiteral("U"));
        lblWave[0]->setToolTip(s.eLang(QStringLiteral(" Sonidos activados "), QStringLiteral(" Sounds on ")));
    } else {
        lblWave[0]->setCaption(QStringLiteral("V"));
        lblWave[0]->setToolTip(s.eLang(QStringLiteral(" Sonidos desactivados "), QStringLiteral(" Sounds off ")));
    }
    mWave->setChecked(s.gSoundOn);
}

void FrmGame::connectSoundButton()
{
    for (Label *wave : lblWave) {
        connect(wave, &Control::mouseDown, this, [this] { lblWave[0]->setInk(state().gColorPressed); });
        // Any button toggles, so the click is the release over the button it was pressed on.
        connect(wave, &Control::mouseUp, this, [this, wave](Qt::MouseButton, int x, int y) {
            lblWave[0]->setInk(state().gColorButton);
            if (wave->rect().contains(wave->twipsToLocal(x, y)))
                eChangeSound();
        });
    }
    connect(mWave, &QAction::triggered, this, &FrmGame::eChangeSound);
    connect(&tmrSound, &QTimer::timeout, this, &FrmGame::tmrSound_Timer);
}

}  // namespace qx
