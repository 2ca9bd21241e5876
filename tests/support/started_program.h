#pragma once

// The whole program on a fresh folder, started as a player starts it, with the required font
// reported present so that the start-up screen goes on to the menu by itself. For end-to-end
// tests, which link the GUI library. Header-only for that reason.

#include "app/program.h"
#include "game/frm_game.h"
#include "screens/frm_start.h"
#include "screens/frm_word2.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QtTest>

namespace qx {

struct StartedProgram {
    ProgramFolder folder;
    FakePlatform platform;
    Program program{platform, folder.path(), QStringLiteral("quorvix"), {}};

    StartedProgram() { platform.installedFonts << kRoundedFamily; }
    // Unloaded screens are destroyed after the current event; they must go before Program.
    ~StartedProgram() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    SharedState &s() { return program.state(); }
    FrmGame *game() const { return static_cast<FrmGame *>(program.screen(ScreenId::Game)); }
    FrmWord2 *word2() const { return static_cast<FrmWord2 *>(program.screen(ScreenId::Word2)); }

    // From the start-up screen to the main menu; nullptr if it did not open.
    QWidget *openMenu() { return startToMenu(program) ? program.screen(ScreenId::Menu) : nullptr; }

    // Starts the program and, once the start-up screen's load steps are done (they wait for
    // its first paint), goes on as the end of the progress line does, without waiting through
    // the line's animation: the start-up screen's own tests watch that. False when the menu
    // did not open (a missing font stops on its panel).
    static bool startToMenu(Program &program)
    {
        program.start();
        return skipToMenu(program);
    }
    // The same for a program already started.
    static bool skipToMenu(Program &program)
    {
        auto *start = static_cast<FrmStart *>(program.screen(ScreenId::Start));
        if (!start || !QTest::qWaitFor([start] { return !start->loadPending(); }, 5000))
            return false;
        start->eGoForm();
        return program.isOpen(ScreenId::Menu);
    }

    // Through the menu's A to the arcade game screen.
    FrmGame *openGame()
    {
        QWidget *menu = openMenu();
        if (!menu)
            return nullptr;
        type(menu, Qt::Key_A);
        return game();
    }

    // A key as a person types it: to the control with the focus in the active window.
    static void type(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == window ? focus : window, key, modifiers);
    }

    // Enter on the game screen opens a window on top; the key's release belongs to that window.
    static void pressPlay(QWidget *game)
    {
        QVERIFY(QTest::qWaitForWindowActive(game));
        QTest::keyPress(game, Qt::Key_Return);
    }
};

}  // namespace qx
