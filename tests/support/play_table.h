#pragma once

// A game screen on a fresh program with a phrase ready to play, for the tests of guessing,
// strikes, the game end, scoring and sounds. Header-only, for the GUI tests.

#include "core/text_utils.h"
#include "support/arcade_program.h"
#include "support/round_table.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

namespace qx {

struct PlayTable {
    ArcadeProgram app;
    FrmGame &g;

    explicit PlayTable(int topics = 1, bool english = false)
        : app(plainTopics(topics), english), g(app.openGame())
    {
    }
    // An unloaded screen is destroyed by the event loop; do it while its Program exists.
    ~PlayTable() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    SharedState &s() { return app.state(); }
    FakePlatform &platform() { return app.platform; }

    // What a phrase screen does once a phrase is chosen.
    void start(const QString &phrase)
    {
        s().gPhrase = phrase;
        s().gTopicName = QStringLiteral("PRUEBA");
        ePreparePhrase(s(), app.platform);
        g.ePlayNewGame();
    }

    // Types on the physical keyboard, one key press per character.
    void type(const QString &text)
    {
        for (QChar c : text) {
            const QString one(c);
            const int key = c == u'ñ' || c == u'Ñ' ? int(Qt::Key_Ntilde) : int(one.toUpper().at(0).unicode());
            QTest::sendKeyEvent(QTest::Click, &g, Qt::Key(key), one, Qt::NoModifier);
        }
    }

    // One move of the table of rounds (support/round_table.h): a key typed, an answer written
    // in the answer box, or the clock run out (it follows the time of day: one new second per
    // sample).
    void play(const QString &move)
    {
        if (isAnswerMove(move)) {
            app.platform.inputAnswers.enqueue(move.mid(1));
            g.eEnterWord();
        } else if (isClockOutMove(move)) {
            for (int second = 1; second <= 3600 && s().gState == 1; ++second) {
                app.platform.time = QTime(12, 0, 0).addSecs(second);
                g.tmrTime_Timer();
            }
        } else {
            type(move);
        }
    }

    // The slots now showing, as their captions joined ("." for a hidden letter slot).
    QString board()
    {
        QString shown;
        for (int k = 1; k <= qMin<int>(s().gPhraseBoard.size(), 42); ++k) {
            if (gameControls(g).lnLetter[k]->isHidden())
                shown += u' ';
            else
                shown += gameControls(g).lblLetter[k]->isHidden() ? QStringLiteral(".") : gameControls(g).lblLetter[k]->caption();
        }
        return shown.trimmed();
    }

    QString strikes() const
    {
        QString all;
        for (Label *strike : gameControls(g).lblStrike)
            all += strike->caption().isEmpty() ? QStringLiteral("_") : strike->caption();
        return all;
    }

    // Runs the sound timer's tick when it was started, as 20 ms later.
    void playPendingSound()
    {
        if (gameControls(g).tmrSound.isActive())
            g.tmrSound_Timer();
    }

    // The numbers (1-7) of the sounds played so far, in order.
    QList<int> soundsPlayed() const
    {
        QList<int> numbers;
        for (const QByteArray &wav : app.platform.sounds)
            numbers << soundNumber(wav);
        return numbers;
    }

    static int soundNumber(const QByteArray &wav)
    {
        for (int n = 1; n <= 7; ++n) {
            QFile file(QStringLiteral(":/sounds/%1.wav").arg(100 + n));
            if (file.open(QIODevice::ReadOnly) && file.readAll() == wav)
                return n;
        }
        return 0;
    }

    // Plays the end-of-game sound, then steps the rising points label and the count to their
    // end, as their timers would.
    void finishCount()
    {
        playPendingSound();
        for (int i = 0; i < 100 && gameControls(g).tmrUp.isActive(); ++i)
            g.tmrUp_Timer();
        for (int i = 0; i < 100000 && gameControls(g).tmrScore.isActive(); ++i)
            g.tmrScore_Timer();
    }
};

}  // namespace qx
