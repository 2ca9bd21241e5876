#pragma once

// A Program on a fresh folder with topics in its store and the colours of a finished start-up,
// for the tests of the game screen and the topic selection. Header-only: it needs the GUI
// library, which only the GUI tests link.

#include "app/program.h"
#include "game/frm_game.h"
#include "screens/frm_word2.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"
#include "support/topic_lines.h"

#include <QCoreApplication>
#include <QStringList>

namespace qx {

struct ArcadeProgram {
    ProgramFolder folder;
    FakePlatform platform;
    Program program{platform, folder.path(), QStringLiteral("quorvix"), {}};

    // Each topic: its name line, then its phrases (stored in capitals, as the loader does).
    explicit ArcadeProgram(const QList<QStringList> &topics, bool english = false)
    {
        SharedState &s = program.state();
        s.gEnglish = english;
        s.setStartColours();
        s.gScore = s.gScoreSaved = 1000;
        s.gSettingsLoaded = true;  // the settings file is not read: the state is the test's
        for (const QStringList &lines : topics) {
            QStringList rows;
            for (const QString &line : lines)
                rows << line.toUpper();
            s.gTopics.append(topicFromLines(rows));
        }
        s.gTopicCount = Integer(topics.size() - 1);
    }

    // Unloaded screens are destroyed after the current event; they must go before Program.
    ~ArcadeProgram() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    SharedState &state() { return program.state(); }

    FrmGame &openGame()
    {
        program.showScreen(ScreenId::Game);
        return program.frmGame();
    }

    FrmWord2 *word2() const { return static_cast<FrmWord2 *>(program.screen(ScreenId::Word2)); }
    FrmGame *game() const { return static_cast<FrmGame *>(program.screen(ScreenId::Game)); }

    // The settings file's lines as written.
    QStringList settingsLines() const
    {
        QString text = QString::fromLatin1(folder.read(QStringLiteral("QX-Config.ini")));
        if (text.endsWith(QLatin1String("\r\n")))
            text.chop(2);
        return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
    }
};

// n topics named T0..Tn-1, each with the phrases P<t>A, P<t>B and P<t>C.
inline QList<QStringList> plainTopics(int n)
{
    QList<QStringList> topics;
    for (int t = 0; t < n; ++t)
        topics.append({QStringLiteral("T%1 [ESPAÑOL]").arg(t), QStringLiteral("P%1A").arg(t),
                       QStringLiteral("P%1B").arg(t), QStringLiteral("P%1C").arg(t)});
    return topics;
}

}  // namespace qx
