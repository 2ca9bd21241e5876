/*
 * Drives the topic inventor screen of a running program with Qt Test and checks the text on its
 * controls, the files on disk and the messages it raises. Each test builds its own Inventor, which
 * starts a program on a folder of its own, opens the screen and puts the focus in the topic name
 * box. Input then takes one of two ways: key and input method events go to whichever control has
 * the focus, while setText and the click handlers are called straight on the screen. Questions go
 * through a FakePlatform that takes its answers from a queue, so an answer must be queued before
 * the save that asks. Slots ending in _data fill tables, and each row runs the test of the same
 * name once.
 */
#include "support/arcade_program.h"

#include "core/text_file.h"
#include "screens/frm_inventor.h"
#include "screens/frm_start.h"
#include "support/full_disk.h"
#include "ui/controls.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

using namespace qx;

// The topic inventor as the player uses it: typing into its boxes, its buttons and keys, and
// the topic file it writes.
class TestFrmInventor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test, so the filter is in place for all the rows
    // that follow.
    void initTestCase() { installTestMessageFilter(); }
    void loadsEmptyWithTheBaseColours();
    void englishCaptions();
    void savesTheTopicFile_data();
    void savesTheTopicFile();
    void fileNameFollowsTheTopicName_data();
    void fileNameFollowsTheTopicName();
    void questionMarkOpensTheHelp();
    void restartQuestion_data();
    void restartQuestion();
    void writeFailureKeepsTheForm();
    void fullDiskKeepsTheOldTopic_data();
    void fullDiskKeepsTheOldTopic();
    void clipboardKeys_data();
    void clipboardKeys();
    void phraseKeyFilter_data();
    void phraseKeyFilter();
    void committedAndPastedText_data();
    void committedAndPastedText();
    void nothingOutsideTheCodePageIsWritten();
    void boxesStopAtTheirLengths_data();
    void boxesStopAtTheirLengths();
    void counterGoesPastFifty();
    void addingAndRemoving();
    void enterMovesFromNameToPhrase();
    void tabMovesBetweenTheBoxesOnly();
    void buttonsPressedByAScreenReader();
    void leavingShowsTheMenuWithThePicture_data();
    void leavingShowsTheMenuWithThePicture();
    void buttonsShowThePressedLook();
};

namespace {

// A program on a fresh folder whose topic folders exist, with the inventor open and active.
struct Inventor {
    // Declared before screen so that the program exists when the constructor body asks it for the
    // screen. The pointer is borrowed from the program and must not be used once the inventor has
    // closed.
    ArcadeProgram arcade;
    FrmInventor *screen = nullptr;

    explicit Inventor(bool english = false) : arcade(plainTopics(1), english)
    {
        // The language decides which of the two folders a save goes to. Having both lets
        // filesWritten() list them in either language and show a file that landed in the wrong
        // one.
        QDir(arcade.folder.path()).mkpath(QStringLiteral("Temas"));
        QDir(arcade.folder.path()).mkpath(QStringLiteral("Topics"));
        arcade.program.showScreen(ScreenId::Inventor);
        // The cast is unchecked. It holds because the line above has just shown the screen with
        // this same id.
        screen = static_cast<FrmInventor *>(arcade.program.screen(ScreenId::Inventor));
        screen->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, and the
        // key helpers below send straight to it. A window that stays inactive gives only a warning
        // here, so the failure shows later in the test.
        if (!QTest::qWaitForWindowActive(screen))
            qWarning("the inventor did not become active");
        screen->txtTheme->setFocus();
    }

    FrmInventor &w() { return *screen; }
    FakePlatform &platform() { return arcade.platform; }

    // Keys go where the player's keys go: to the control with the focus.
    static void type(const QString &text)
    {
        // Walks UTF-16 units, so a character outside the basic plane would be sent as two keys;
        // tests with emoji use commit() or a paste instead. The focus is looked up again for each
        // character, so a key that moves it sends the rest of the text to the new control.
        for (const QChar c : text) {
            const QString one(c);
            // Letters, digits and the blank get the key code of their capital: "a" is sent as
            // Key_A with the text "a". Other characters, such as "?", go as Key_unknown, and the
            // receiver can tell them only by their text.
            const int key = c.isLetterOrNumber() || c == QLatin1Char(' ') ? QKeySequence(one.toUpper())[0].key()
                                                                          : int(Qt::Key_unknown);
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(key), one, Qt::NoModifier);
        }
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // What an input method sends for a dead key: the accent being composed, then the text.
    static void commit(const QString &text)
    {
        // The composing event carries no commit string, so the box has no new text of its own
        // until the second event arrives. No key press is sent at all, which means that a filter
        // placed on key presses alone would miss this text.
        QInputMethodEvent composing(QStringLiteral("´"), {});
        QCoreApplication::sendEvent(QApplication::focusWidget(), &composing);
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &committed);
    }

    void addPhrases(const QStringList &phrases)
    {
        // Sets the text directly, so the phrases do not pass the filter for typed keys and the
        // focus does not matter. Each round overwrites what an earlier one may have left in the
        // box, as a refused blank phrase could.
        for (const QString &phrase : phrases) {
            w().txtWord->setText(phrase);
            w().lblOk_Click();
        }
    }

    QStringList entries() const
    {
        // Gives the list as shown, which differs from the file: "Leon" appears here as " LEON",
        // with a blank in front and in capitals, and is saved as "leon".
        QStringList shown;
        for (int i = 0; i < screen->lstTopics->count(); ++i)
            shown << screen->lstTopics->item(i)->text();
        return shown;
    }

    // Every file below the program's folder, relative to it, except the settings file.
    QStringList filesWritten() const
    {
        // The order is Temas, Topics, then the program's folder itself, whose files get no folder
        // prefix. Tests compare the whole list, so a topic file that slipped one level up or got a
        // leading dot makes them fail.
        QStringList found;
        QDir root(arcade.folder.path());
        for (const QString &folder : {QStringLiteral("Temas"), QStringLiteral("Topics")}) {
            for (const QString &name : QDir(root.filePath(folder)).entryList(QDir::Files | QDir::Hidden))
                found << folder + QLatin1Char('/') + name;
        }
        for (const QString &name : root.entryList(QDir::Files | QDir::Hidden))
            found << name;
        return found;
    }

    // When the two parts differ the result is that of the caption, and the test goes on with a
    // warning.
    bool saveEnabled() const
    {
        // The caption and its click area always go together.
        if (screen->lblSave[0]->isEnabled() != screen->lblSave[1]->isEnabled())
            qWarning("the save button's parts disagree");
        return screen->lblSave[0]->isEnabled();
    }

    // Deletions queued with deleteLater otherwise wait until control is back in the event loop.
    // Asking for this event type by name runs them now, and nullptr means for any receiver.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

}  // namespace

void TestFrmInventor::loadsEmptyWithTheBaseColours()
{
    Inventor run;
    // The dark ink expected below equals this colour with 50 taken from each channel and nothing
    // under zero: 20 gives 0, 140 gives 90 and 220 gives 170.
    run.arcade.state().gColorBase = rgb(20, 140, 220);
    FrmInventor &w = run.w();
    QCOMPARE(w.windowTitle(), QStringLiteral("Quorvix | Inventor"));
    QCOMPARE(w.lblCont->caption(), QStringLiteral("00/50"));
    // With neither a name nor a phrase there is nothing to save. The file name box is disabled
    // because its text is derived from the topic name.
    QVERIFY(!run.saveEnabled());
    QVERIFY(!w.txtFile->isEnabled());
    QCOMPARE(w.shpFond->fillColor(), run.arcade.state().gColorBase);
    QCOMPARE(w.shpFond->borderColor(), run.arcade.state().gColorBase);
    // The dark shade of the default base colour.
    QCOMPARE(w.lblLabel[4]->ink(), rgb(0, 90, 170));
    QCOMPARE(w.lblCont->ink(), rgb(0, 90, 170));
    QCOMPARE(w.lblLabel[2]->caption(), QStringLiteral("NOMBRE DEL ARCHIVO"));
    QCOMPARE(w.lblSave[0]->caption(), QStringLiteral("GUARDAR Y CREAR"));
    QCOMPARE(QApplication::focusWidget(), w.txtTheme);
}

void TestFrmInventor::englishCaptions()
{
    Inventor run(true);
    FrmInventor &w = run.w();
    QCOMPARE(w.windowTitle(), QStringLiteral("Quorvix | Inventor"));
    QCOMPARE(w.lblBack[1]->caption(), QStringLiteral("Back"));
    // The blanks at both ends belong to the tool tip texts, so the comparison includes them.
    QCOMPARE(w.lblBack[1]->toolTip(), QStringLiteral(" Return to Start "));
    QCOMPARE(w.lblHelp[1]->toolTip(), QStringLiteral(" Get some information "));
    QCOMPARE(w.lblLabel[1]->caption(), QStringLiteral("TOPIC NAME"));
    QCOMPARE(w.lblLabel[4]->caption(), QStringLiteral("ADD PHRASES OR WORDS TO YOUR NEW TOPIC"));
    QCOMPARE(w.lstTopics->toolTip(), QStringLiteral(" Press Return to SAVE & CREATE "));
    // The caption is compared as it is stored, with the ampersand doubled: in Qt captions a single
    // one marks a shortcut letter. The tool tip above has a plain one.
    QCOMPARE(w.lblSave[0]->caption(), QStringLiteral("SAVE && CREATE"));
    QCOMPARE(w.lblLabel[0]->caption(), QStringLiteral("INVENTOR"));
}

// The rows fix the file format: the name in capitals, then one phrase to a line in lower case,
// with CR LF after each line, the last included. A line break inside a text turns into one blank
// per character, so "\n" gives one blank and "\r\n" gives two.
void TestFrmInventor::savesTheTopicFile_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    const QStringList fruit{QStringLiteral("Manzana verde"), QStringLiteral("pera")};
    // A Spanish topic goes to Temas and has a language mark after its name, in which the ñ is the
    // single byte F1.
    QTest::newRow("Spanish") << false << "Frutas" << fruit << "Temas/FRUTAS.txt"
                             << QByteArray("FRUTAS [espa\xF1ol]\r\nmanzana verde\r\npera\r\n");
    // An English topic goes to Topics, and its name line carries no language mark.
    QTest::newRow("English") << true << "Frutas" << fruit << "Topics/FRUTAS.txt"
                             << QByteArray("FRUTAS\r\nmanzana verde\r\npera\r\n");
    // The name line keeps its blanks; the phrases lose their outer ones; accents in the
    // game's 8-bit code page.
    QTest::newRow("blanks and accents") << false << QString::fromUtf8(" Ñandú ")
                                        << QStringList{QString::fromUtf8("  Jazmín  "), QStringLiteral("uno  dos")}
                                        << QString::fromUtf8("Temas/ ÑANDÚ .txt")
                                        << QByteArray(" \xD1" "AND\xDA  [espa\xF1ol]\r\njazm\xEDn\r\nuno  dos\r\n");
    // Text from several lines must not add lines to the file.
    QTest::newRow("line breaks") << false << "A\nB" << QStringList{QStringLiteral("uno\r\ndos")} << "Temas/A B.txt"
                                 << QByteArray("A B [espa\xF1ol]\r\nuno  dos\r\n");
}

// The old file holds 33 bytes and the new English one 29, so a save that overwrote in place
// without cutting the file would leave a tail that the byte comparison finds.
void TestFrmInventor::savesTheTopicFile()
{
    QFETCH(bool, english);
    QFETCH(QString, name);
    QFETCH(QStringList, phrases);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    Inventor run(english);
    // A file of the same name is replaced without asking.
    run.arcade.folder.write(file, "OLD\r\nold phrase\r\nmore\r\nand more\r\n");
    run.w().txtTheme->setText(name);
    run.addPhrases(phrases);
    QVERIFY(run.saveEnabled());
    // The question is asked inside lblSave_Click(), so the answer has to be waiting. No leaves the
    // inventor open, and the file can be read at once.
    run.platform().questionAnswers.enqueue(Platform::Answer::No);
    run.w().lblSave_Click();
    QCOMPARE(run.arcade.folder.read(file), bytes);
    // A single message proves that replacing the existing file raised no question of its own.
    QCOMPARE(run.platform().messages.size(), 1);
    QCOMPARE(run.platform().messages[0].kind, Platform::Message::Question);
    QCOMPARE(run.platform().messages[0].text,
             english ? QStringLiteral("Do you want to restart the game to load the new topic?")
                     : QString::fromUtf8("¿Quieres reiniciar el juego para cargar el nuevo tema?"));
}

// The file name is the topic name in capitals without the nine characters that Windows forbids in
// file names and without leading dots. A row that is not usable must keep the save button
// disabled, even where a file name is still shown.
void TestFrmInventor::fileNameFollowsTheTopicName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("usable");
    QTest::newRow("capitals") << "Mis animales" << "MIS ANIMALES" << true;
    QTest::newRow("slash and colon") << "A/B: C" << "AB C" << true;
    QTest::newRow("all nine") << "a\\b/c:d*e?f\"g<h>i|j" << "ABCDEFGHIJ" << true;
    QTest::newRow("accents kept") << QString::fromUtf8("niño") << QString::fromUtf8("NIÑO") << true;
    // Whatever the name, the file stays in the topic folder.
    QTest::newRow("parent folder") << "../../x" << "X" << true;
    QTest::newRow("backslashes up") << "..\\..\\Pic" << "PIC" << true;
    QTest::newRow("hidden file") << ".Zoo" << "ZOO" << true;
    QTest::newRow("dots only") << ".." << "" << false;
    QTest::newRow("separators only") << "/\\//" << "" << false;
    QTest::newRow("device name") << "con" << "CON" << false;
    // The trailing dot stays in the shown name, yet the name is refused: Windows ignores dots and
    // blanks at the end of a name, so this would still mean the device. The same holds for the
    // blank in the next row.
    QTest::newRow("device name with dot") << "Lpt1." << "LPT1." << false;
    QTest::newRow("device name with blank") << "nul " << "NUL " << false;
    QTest::newRow("longer than a device") << "Consola" << "CONSOLA" << true;
    QTest::newRow("COM0 is no device") << "COM0" << "COM0" << true;
}

void TestFrmInventor::fileNameFollowsTheTopicName()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QFETCH(bool, usable);
    Inventor run;
    // One phrase is in the list before the name is set, so the state of the save button depends on
    // the name alone.
    run.addPhrases({QStringLiteral("uno")});
    run.w().txtTheme->setText(name);
    QCOMPARE(run.w().txtFile->text(), fileName);
    QCOMPARE(run.saveEnabled(), usable);
    run.platform().questionAnswers.enqueue(Platform::Answer::No);
    // Calling the handler directly gets past the disabled button, so for an unusable name the
    // handler has to refuse by itself. The answer queued above then stays unused.
    run.w().lblSave_Click();
    const QStringList expected = usable ? QStringList{QStringLiteral("Temas/") + fileName + QStringLiteral(".txt")}
                                        : QStringList();
    QCOMPARE(run.filesWritten(), expected);
    // Two levels above Temas lies the parent of the program's folder, which filesWritten() does
    // not list. This is where "../../x" would end up if its path were followed.
    QDir parent(run.arcade.folder.path());
    parent.cdUp();
    QVERIFY(!QFileInfo::exists(parent.filePath(QStringLiteral("X.txt"))));
}

void TestFrmInventor::questionMarkOpensTheHelp()
{
    Inventor run;
    // The "?" is swallowed by the name box and the "b" after it still arrives there, so the help
    // neither adds a character nor takes the focus away for good.
    Inventor::type(QStringLiteral("A?b"));
    QCOMPARE(run.w().txtTheme->text(), QStringLiteral("Ab"));
    QCOMPARE(run.w().txtFile->text(), QStringLiteral("AB"));
    const QStringList help{
        QString::fromUtf8("El nombre del archivo puede ser diferente al nombre del tema, pero en este caso serán "
                          "casi idénticos."),
        QString::fromUtf8("Puedes regresar a Inicio si usas la tecla 'atrás', debes estar en 'Nombre del tema' en "
                          "posición cero.")};
    QCOMPARE(run.platform().messageTexts(), help);
    for (const FakePlatform::MessageCall &call : run.platform().messages)
        QCOMPARE(call.kind, Platform::Message::Information);
    run.w().lblHelp_Click();
    // The platform keeps its messages from the start of the test, so the second help shows as the
    // same pair appended to the first.
    QCOMPARE(run.platform().messageTexts(), help + help);
}

void TestFrmInventor::restartQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes restarts") << true;
    QTest::newRow("No clears the form") << false;
}

void TestFrmInventor::restartQuestion()
{
    QFETCH(bool, yes);
    Inventor run;
    ProgramFolder &folder = run.arcade.folder;
    folder.write(QStringLiteral("Temas/A.txt"), "PRIMERO [ESPA\xD1OL]\r\nuno\r\n");
    run.w().txtTheme->setText(QStringLiteral("Zoo"));
    run.addPhrases({QStringLiteral("Leon"), QStringLiteral("Tigre")});
    // Typed but not added, to show that answering No empties the phrase box as well as the list.
    run.w().txtWord->setText(QStringLiteral("sin agregar"));
    run.platform().questionAnswers.enqueue(yes ? Platform::Answer::Yes : Platform::Answer::No);
    run.w().lblSave_Click();
    Program &program = run.arcade.program;
    if (yes) {
        // After Yes the inventor is closed and this call may free it, so run.screen and run.w()
        // are off limits in this branch.
        run.settle();
        QVERIFY(program.isOpen(ScreenId::Start));
        const auto *start = static_cast<FrmStart *>(program.screen(ScreenId::Start));
        // The start screen loads the topics while events are processed. QTRY_VERIFY keeps
        // processing them until the load is over; before that the topic count would not be
        // settled.
        QTRY_VERIFY(!start->loadPending());
        QVERIFY(!program.isOpen(ScreenId::Inventor));
        QVERIFY(!program.isOpen(ScreenId::Menu));
        // The start-up load ran again and found the new topic beside the old one.
        QCOMPARE(program.state().gTopicCount, Integer(1));
        // Two topic files are on disk, yet the count is 1 and the new topic has index 1: the count
        // is the highest index, starting from zero. The file says "ZOO [español]" and the loaded
        // title is in capitals throughout.
        QCOMPARE(program.state().gTopics[1][0], QStringLiteral("ZOO [ESPAÑOL]"));
        return;
    }
    FrmInventor &w = run.w();
    QVERIFY(program.isOpen(ScreenId::Inventor));
    QVERIFY(!program.isOpen(ScreenId::Start));
    QVERIFY(run.entries().isEmpty());
    QVERIFY(w.txtWord->text().isEmpty());
    QVERIFY(w.txtTheme->text().isEmpty());
    QVERIFY(w.txtFile->text().isEmpty());
    QCOMPARE(w.lblCont->caption(), QStringLiteral("00/50"));
    QVERIFY(!run.saveEnabled());
    // The form is ready for another topic, with the focus back where the player starts.
    QCOMPARE(QApplication::focusWidget(), w.txtTheme);
}

void TestFrmInventor::writeFailureKeepsTheForm()
{
    Inventor run;
    // The topic folder's place taken by a file: nothing can be written below it.
    QDir(run.arcade.folder.path()).rmdir(QStringLiteral("Temas"));
    // The name is free for a file because the folder was still empty, and rmdir removes only empty
    // folders.
    run.arcade.folder.write(QStringLiteral("Temas"), "not a folder");
    run.w().txtTheme->setText(QStringLiteral("Zoo"));
    run.addPhrases({QStringLiteral("Leon")});
    // No answer is queued: a save that fails must stop before the restart question.
    run.w().lblSave_Click();
    QVERIFY(run.platform().messages.isEmpty());
    QCOMPARE(run.arcade.folder.read(QStringLiteral("Temas")), QByteArray("not a folder"));
    // Name, entries and save button keep their state, so the player can try the same save again.
    QCOMPARE(run.entries(), QStringList{QStringLiteral(" LEON")});
    QCOMPARE(run.w().txtTheme->text(), QStringLiteral("Zoo"));
    QVERIFY(run.saveEnabled());
    QVERIFY(run.arcade.program.isOpen(ScreenId::Inventor));
}

// Flush and Commit make the platform report a failure at that step of the write and need no
// special disk, so these two rows run without root as well.
void TestFrmInventor::fullDiskKeepsTheOldTopic_data()
{
    QTest::addColumn<WriteFault>("fault");  // None: a real full disk
    QTest::newRow("full disk") << WriteFault::None;
    QTest::newRow("failing flush") << WriteFault::Flush;
    QTest::newRow("failing commit") << WriteFault::Commit;
}

void TestFrmInventor::fullDiskKeepsTheOldTopic()
{
    QFETCH(WriteFault, fault);
    Inventor run;
    ProgramFolder &folder = run.arcade.folder;
    // Set up before the old topic is written, so that the file is there in the folder as it will
    // be during the save. Locals are destroyed in reverse order, so the disk goes before the
    // program and its folder.
    FullDisk disk(folder.path());
    // Skips just this row. The injected faults do not depend on the mount.
    if (fault == WriteFault::None && !disk.mounted())
        QSKIP("a full file system needs root to mount it");
    const QByteArray old("ZOO [espa\xF1ol]\r\nleon\r\ntigre\r\n");
    folder.write(QStringLiteral("Temas/ZOO.txt"), old);
    run.w().txtTheme->setText(QStringLiteral("Zoo"));
    run.addPhrases({QStringLiteral("Jirafa"), QStringLiteral("Cebra")});
    {
        // The block limits the fault to the save and ends it before the file is read back. The
        // disk is filled only now because the old topic had to fit on it first.
        InjectedWriteFault injected(run.platform(), fault);
        if (fault == WriteFault::None)
            disk.fill();
        run.w().lblSave_Click();
    }
    // The save stopped silently: the old topic whole, no restart question, the form as it was.
    QCOMPARE(folder.read(QStringLiteral("Temas/ZOO.txt")), old);
    QVERIFY(run.platform().messages.isEmpty());
    QCOMPARE(run.entries(), (QStringList{QStringLiteral(" JIRAFA"), QStringLiteral(" CEBRA")}));
    QCOMPARE(run.w().txtTheme->text(), QStringLiteral("Zoo"));
    QVERIFY(run.saveEnabled());
    QVERIFY(run.arcade.program.isOpen(ScreenId::Inventor));
}

// The first four columns after the text give the selection, the key pressed with Ctrl and the
// clipboard before; the last three give what must be found afterwards.
void TestFrmInventor::clipboardKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");  // 0: the caret at selStart
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<QString>("clipboardAfter");
    const QString grandma = QStringLiteral("LA CASA DE LA ABUELA");
    // Four characters from position 3 are "CASA". Selecting them leaves the caret at 3 + 4 = 7,
    // and copying does not move it.
    QTest::newRow("copy") << grandma << 3 << 4 << int(Qt::Key_C) << "x" << grandma << 7 << "CASA";
    // The selected "LA" is removed wherever it occurs, also at the end of "ABUELA", and the blanks
    // around it stay, hence the two before "ABUE". The caret goes to the start of the selection.
    QTest::newRow("cut takes every occurrence")
        << grandma << 0 << 2 << int(Qt::Key_X) << "x" << " CASA DE  ABUE" << 0 << "LA";
    QTest::newRow("cut is case sensitive") << "la LA la" << 3 << 2 << int(Qt::Key_X) << "" << "la  la" << 3 << "LA";
    // The text is untouched, but the empty selection still replaces what the clipboard held.
    QTest::newRow("cut without selection") << "ABC" << 1 << 0 << int(Qt::Key_X) << "x" << "ABC" << 1 << "";
    QTest::newRow("paste at the caret") << "ABC" << 0 << 0 << int(Qt::Key_V) << "XY" << "XYABC" << 2 << "XY";
    // Both "BC" become "X", although just the first is selected. The caret ends behind the pasted
    // text at the selection: 1 + 1 = 2.
    QTest::newRow("paste replaces every occurrence")
        << "ABCABC" << 1 << 2 << int(Qt::Key_V) << "X" << "AXAX" << 2 << "X";
    // What is pasted is not filtered as typed characters are.
    QTest::newRow("paste of several lines") << "AB" << 1 << 0 << int(Qt::Key_V) << "x\r\ny" << "Ax  yB" << 5
                                            << "x\r\ny";
    QTest::newRow("paste is not filtered") << "" << 0 << 0 << int(Qt::Key_V) << "¿Qué?" << "¿Qué?" << 5 << "¿Qué?";
}

void TestFrmInventor::clipboardKeys()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, key);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, textAfter);
    QFETCH(int, caretAfter);
    QFETCH(QString, clipboardAfter);
    Inventor run;
    QLineEdit *box = run.w().txtWord;
    box->setFocus();
    box->setText(text);
    if (selLength > 0)
        box->setSelection(selStart, selLength);
    else
        box->setCursorPosition(selStart);
    // The phrase box works on the platform's clipboard, which is a plain string here, so the
    // desktop's own clipboard plays no part in these rows.
    run.platform().clipboard = clipboardBefore;
    Inventor::press(Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(box->text(), textAfter);
    QCOMPARE(box->cursorPosition(), caretAfter);
    QCOMPARE(run.platform().clipboard, clipboardAfter);
}

void TestFrmInventor::phraseKeyFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters, digits and blanks") << "Hola Mundo 42" << "Hola Mundo 42";
    QTest::newRow("punctuation dropped") << "a,b.c-d!e?" << "abcde";
    QTest::newRow("Spanish letters kept") << QString::fromUtf8("ñandú ÁÉÍÓÚÜ") << QString::fromUtf8("ñandú ÁÉÍÓÚÜ");
    QTest::newRow("other letters dropped") << QString::fromUtf8("çøßé") << QString::fromUtf8("é");
}

// The text has to come in as key events, since setText would not meet the filter.
void TestFrmInventor::phraseKeyFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Inventor run;
    run.w().txtWord->setFocus();
    Inventor::type(typed);
    QCOMPARE(run.w().txtWord->text(), shown);
    // Backspace is a character the filter lets through.
    Inventor::press(Qt::Key_Backspace);
    QCOMPARE(run.w().txtWord->text(), shown.chopped(1));
}

void TestFrmInventor::committedAndPastedText_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how");  // "commit" by an input method, or "paste" with Ctrl+V
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("helpMessages");
    // This text has 41 characters. The first 35 end in the middle of a word, at "siet".
    const QString longPhrase = QStringLiteral("uno dos tres cuatro cinco seis siete ocho");
    // The phrase box: committed text meets the key filter, case kept; a paste is not filtered
    // but holds only what the file can hold, at most 35 characters.
    QTest::newRow("phrase: dead-key ú") << "txtWord" << "commit" << "ú" << "ú" << 0;
    QTest::newRow("phrase: capital Ú") << "txtWord" << "commit" << "Ú" << "Ú" << 0;
    // The code page does hold â, as the name box shows with the same input further down. It is the
    // phrase filter that refuses it.
    QTest::newRow("phrase: â is not allowed") << "txtWord" << "commit" << "âx" << "x" << 0;
    QTest::newRow("phrase: a word") << "txtWord" << "commit" << "Ñandú ü" << "Ñandú ü" << 0;
    QTest::newRow("phrase: Ł and an emoji") << "txtWord" << "commit" << "Ł🌞a" << "a" << 0;
    QTest::newRow("phrase: paste keeps marks") << "txtWord" << "paste" << "¿Qué?" << "¿Qué?" << 0;
    // A dropped character leaves nothing in its place: Ó, D and the two blanks remain. The emoji
    // is two UTF-16 units, and both have to go.
    QTest::newRow("phrase: paste drops Ł Ω and emoji") << "txtWord" << "paste" << "ŁÓDŹ Ω 🌞" << "ÓD  " << 0;
    QTest::newRow("phrase: paste of 41 characters") << "txtWord" << "paste" << longPhrase << longPhrase.left(35) << 0;
    // The topic name box filters no key but "?" (the help), and holds what the file can hold.
    QTest::newRow("name: dead-key ú") << "txtTheme" << "commit" << "ú" << "ú" << 0;
    QTest::newRow("name: â is a name's letter") << "txtTheme" << "commit" << "âx" << "âx" << 0;
    QTest::newRow("name: Ω dropped") << "txtTheme" << "commit" << "Ωmega" << "mega" << 0;
    // The "?" inside a committed text works like the key: it is taken out and the two help
    // messages appear.
    QTest::newRow("name: committed ? is the help") << "txtTheme" << "commit" << "a?" << "a" << 2;
    QTest::newRow("name: paste drops Ł and emoji") << "txtTheme" << "paste" << "Łódź 🌞" << "ód " << 0;
}

void TestFrmInventor::committedAndPastedText()
{
    QFETCH(QString, box);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, text);
    QFETCH(int, helpMessages);
    Inventor run;
    // Finds the box by its Qt object name, which must therefore match the names in the table; with
    // no match the pointer is null.
    auto *edit = run.w().findChild<QLineEdit *>(box);
    edit->setFocus();
    if (how == QLatin1String("commit")) {
        Inventor::commit(input);
    } else {
        // The phrase box pastes through the game's clipboard rules, the name box as any box.
        run.platform().clipboard = input;
        QApplication::clipboard()->setText(input);
        Inventor::press(Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(edit->text(), text);
    // The caret must follow the text that was kept, not the longer input. A position taken from
    // the input would be too far right in rows that drop characters.
    QCOMPARE(edit->cursorPosition(), int(text.size()));
    QCOMPARE(run.platform().messages.size(), helpMessages);
    // Capitals alone are enough for the expected name because no row leaves a character that file
    // names lose.
    if (box == QLatin1String("txtTheme"))
        QCOMPARE(run.w().txtFile->text(), text.toUpper());
}

void TestFrmInventor::nothingOutsideTheCodePageIsWritten()
{
    Inventor run;
    // This first paste goes to the name box, where the constructor left the focus. Ł, ź and Ω are
    // dropped, which leaves "ód " with its blank.
    QApplication::clipboard()->setText(QStringLiteral("Łódź Ω"));
    Inventor::press(Qt::Key_V, Qt::ControlModifier);
    run.w().txtWord->setFocus();
    Inventor::commit(QStringLiteral("Ωñu"));
    // The box holds "ñu" by now. The paste adds its two blanks and "añil" without the emoji, and
    // Return puts the result in the list.
    run.platform().clipboard = QStringLiteral(" 🌞 añil");
    Inventor::press(Qt::Key_V, Qt::ControlModifier);
    Inventor::press(Qt::Key_Return);
    QCOMPARE(run.entries(), QStringList{QStringLiteral(" ÑU  AÑIL")});
    run.platform().questionAnswers.enqueue(Platform::Answer::No);
    run.w().lblSave_Click();
    QCOMPARE(run.filesWritten(), QStringList{QStringLiteral("Temas/ÓD .txt")});
    // The name ends in a blank and the language mark brings its own, so two stand between them.
    // The literal is split after "\xd3" because a hex escape takes in all hex digits that follow,
    // and the D would be read as one.
    QCOMPARE(run.arcade.folder.read(QStringLiteral("Temas/ÓD .txt")),
             QByteArray("\xd3" "D  [espa\xf1ol]\r\n\xf1u  a\xf1il\r\n"));
}

void TestFrmInventor::boxesStopAtTheirLengths_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("limit");
    QTest::newRow("topic name") << "txtTheme" << 22;
    QTest::newRow("phrase") << "txtWord" << 35;
}

void TestFrmInventor::boxesStopAtTheirLengths()
{
    QFETCH(QString, box);
    QFETCH(int, limit);
    Inventor run;
    auto *edit = run.w().findChild<QLineEdit *>(box);
    edit->setFocus();
    // Five keys more than fit: the surplus must be ignored without changing what is already there.
    // The letter "a" passes the phrase filter, so the length alone decides.
    Inventor::type(QString(limit + 5, QLatin1Char('a')));
    QCOMPARE(edit->text(), QString(limit, QLatin1Char('a')));
}

void TestFrmInventor::counterGoesPastFifty()
{
    Inventor run;
    run.w().txtTheme->setText(QStringLiteral("Muchos"));
    QStringList phrases;
    for (int i = 1; i <= 51; ++i)
        phrases << QStringLiteral("frase %1").arg(i);
    // The batches of 1, 6 and 44 phrases take the counter to 1, 7 and 51. It pads to two digits,
    // and the 50 in the caption does not stop further entries.
    run.addPhrases(phrases.mid(0, 1));
    QCOMPARE(run.w().lblCont->caption(), QStringLiteral("01/50"));
    run.addPhrases(phrases.mid(1, 6));
    QCOMPARE(run.w().lblCont->caption(), QStringLiteral("07/50"));
    run.addPhrases(phrases.mid(7));
    QCOMPARE(run.w().lblCont->caption(), QStringLiteral("51/50"));
    run.platform().questionAnswers.enqueue(Platform::Answer::No);
    run.w().lblSave_Click();
    // The file holds every entry; the loader is the one that keeps 50.
    const QByteArray bytes = run.arcade.folder.read(QStringLiteral("Temas/MUCHOS.txt"));
    // The name line and 51 phrases, each ended by CR LF.
    QCOMPARE(bytes.count("\r\n"), 52);
    QVERIFY(bytes.endsWith("frase 51\r\n"));
}

void TestFrmInventor::addingAndRemoving()
{
    Inventor run;
    FrmInventor &w = run.w();
    w.txtTheme->setText(QStringLiteral("Zoo"));
    // A blank phrase adds nothing.
    run.addPhrases({QString(), QStringLiteral("   ")});
    QVERIFY(run.entries().isEmpty());
    QVERIFY(!run.saveEnabled());
    w.txtWord->setFocus();
    // Typed with blanks on both sides to show that they are trimmed: the entry equals the one
    // added from plain "leon" below.
    Inventor::type(QStringLiteral("  leon  "));
    Inventor::press(Qt::Key_Return);
    run.addPhrases({QStringLiteral("leon"), QStringLiteral("Tigre")});
    // Duplicates are kept; the new entry is the selected one.
    QCOMPARE(run.entries(), (QStringList{" LEON", " LEON", " TIGRE"}));
    // Rows count from zero, so 2 is the entry added last.
    QCOMPARE(w.lstTopics->currentRow(), 2);
    QVERIFY(w.txtWord->text().isEmpty());
    QVERIFY(run.saveEnabled());

    w.lstTopics->setCurrentRow(0);
    w.lstTopics->setFocus();
    // In the list the Delete key does the same as the remove button. Only the first of the two
    // equal entries goes, because removal works on the row and not on the text.
    Inventor::press(Qt::Key_Delete);
    QCOMPARE(run.entries(), (QStringList{" LEON", " TIGRE"}));
    QCOMPARE(w.lblCont->caption(), QStringLiteral("02/50"));
    // Right after a removal nothing is selected: a second removal removes nothing.
    w.lblDel_Click();
    QCOMPARE(run.entries(), (QStringList{" LEON", " TIGRE"}));
    w.lstTopics->setCurrentRow(1);
    w.lblDel_Click();
    w.lstTopics->setCurrentRow(0);
    w.lblDel_Click();
    QVERIFY(run.entries().isEmpty());
    // Removing from an empty list must do nothing, and in particular must not push the counter
    // below zero.
    w.lblDel_Click();
    QCOMPARE(w.lblCont->caption(), QStringLiteral("00/50"));
    // The topic still has its name, so the empty list alone is what disables saving.
    QVERIFY(!run.saveEnabled());

    // Enter in the list saves only while the save button works.
    w.lstTopics->setFocus();
    Inventor::press(Qt::Key_Return);
    // A save that had gone ahead would have left its restart question here.
    QVERIFY(run.platform().messages.isEmpty());
    run.addPhrases({QStringLiteral("oso")});
    w.lstTopics->setFocus();
    run.platform().questionAnswers.enqueue(Platform::Answer::No);
    Inventor::press(Qt::Key_Return);
    QCOMPARE(run.arcade.folder.read(QStringLiteral("Temas/ZOO.txt")), QByteArray("ZOO [espa\xF1ol]\r\noso\r\n"));
}

void TestFrmInventor::enterMovesFromNameToPhrase()
{
    Inventor run;
    FrmInventor &w = run.w();
    // Text is waiting in the phrase box so that the test can see it selected when the focus
    // arrives; the next letter typed then replaces it.
    w.txtWord->setText(QStringLiteral("algo"));
    Inventor::type(QStringLiteral("Zoo"));
    Inventor::press(Qt::Key_Return);
    QCOMPARE(w.txtTheme->text(), QStringLiteral("Zoo"));
    QCOMPARE(QApplication::focusWidget(), w.txtWord);
    QCOMPARE(w.txtWord->selectedText(), QStringLiteral("algo"));
    // The Enter that moves the focus must not also count as Enter in the phrase box, which would
    // add "algo".
    QVERIFY(run.entries().isEmpty());
}

void TestFrmInventor::tabMovesBetweenTheBoxesOnly()
{
    // Name, phrase, list and round again: no Tab lands on a painted button, where the letters
    // typed next would be lost.
    Inventor run;
    FrmInventor &w = run.w();
    // Starts from the name box, where the constructor put the focus. The fourth step repeats the
    // first and proves that the ring closes.
    const QList<QWidget *> chain{w.txtWord, w.lstTopics, w.txtTheme, w.txtWord};
    for (QWidget *next : chain) {
        Inventor::press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    Inventor::type(QStringLiteral("gato"));
    QCOMPARE(w.txtWord->text(), QStringLiteral("gato"));
    // Shift+Tab reaches a Qt widget as Key_Backtab with the Shift modifier, not as Key_Tab.
    Inventor::press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.txtTheme);
}

void TestFrmInventor::buttonsPressedByAScreenReader()
{
    // Out of the Tab chain, the buttons still do their work through the press action.
    Inventor run;
    FrmInventor &w = run.w();
    w.txtWord->setText(QStringLiteral("perro"));
    // A failed check returns from the lambda and not from the test, which is marked as failed but
    // runs on.
    const auto pressed = [](QWidget *button) {
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        QVERIFY(face && face->actionInterface());
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    pressed(w.lblOk);
    QCOMPARE(run.entries(), QStringList{QStringLiteral(" PERRO")});
    pressed(w.lblHelp[1]);
    QCOMPARE(run.platform().messages.size(), 2);
    // The entry can be removed without choosing it first, since adding selected it and the help
    // left the selection alone.
    pressed(w.lblDel);
    QVERIFY(run.entries().isEmpty());
}

void TestFrmInventor::leavingShowsTheMenuWithThePicture_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("back button") << "button";
    QTest::newRow("backspace at the start of the name") << "backspace";
    QTest::newRow("close box") << "close";
}

void TestFrmInventor::leavingShowsTheMenuWithThePicture()
{
    QFETCH(QString, way);
    Inventor run;
    // The unusual size serves as the mark by which the picture is recognised on the menu.
    QPixmap picture(30, 20);
    picture.fill(Qt::green);
    run.w().setBackgroundPicture(picture);
    if (way == QLatin1String("button")) {
        run.w().lblBack_Click();
    } else if (way == QLatin1String("backspace")) {
        // From "Zo" the first Backspace removes the Z and the second the selected "o". Just the
        // third finds the caret at the start with nothing selected, and that one leaves the
        // screen.
        Inventor::type(QStringLiteral("Zo"));
        // Backspace elsewhere in the name, or over a selection from its start, edits it.
        run.w().txtTheme->setCursorPosition(1);
        Inventor::press(Qt::Key_Backspace);
        run.w().txtTheme->selectAll();
        Inventor::press(Qt::Key_Backspace);
        QVERIFY(run.arcade.program.isOpen(ScreenId::Inventor));
        QVERIFY(run.w().txtTheme->text().isEmpty());
        Inventor::press(Qt::Key_Backspace);
    } else {
        run.w().close();
    }
    // The inventor has closed in all three ways, so from here on the checks go through the program
    // and not through run.w().
    Program &program = run.arcade.program;
    QVERIFY(!program.isOpen(ScreenId::Inventor));
    QVERIFY(program.isOpen(ScreenId::Menu));
    QCOMPARE(program.screen(ScreenId::Menu)->backgroundPicture().size(), QSize(30, 20));
    // Carries out pending deletions while the program they belong to still exists.
    run.settle();
}

void TestFrmInventor::buttonsShowThePressedLook()
{
    Inventor run;
    FrmInventor &w = run.w();
    // The expected colours are read from the shared state, so the test depends on the role of a
    // colour and not on its value.
    const SharedState &s = run.arcade.state();
    QTest::mousePress(w.lblBack[1], Qt::LeftButton);
    QCOMPARE(w.shpBack->fillColor(), s.gColorGreen);
    // A release outside the label ends the pressed look without counting as a click. The back
    // button would otherwise have closed the screen that the next lines still use.
    QTest::mouseRelease(w.lblBack[1], Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(w.shpBack->fillColor(), s.gColorRed);
    // The mouse goes to the click area at index 1, while the colour changes on the part at index
    // 0.
    QTest::mousePress(w.lblHelp[1], Qt::LeftButton);
    QCOMPARE(w.lblHelp[0]->ink(), s.gColorPressed);
    QTest::mouseRelease(w.lblHelp[1], Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(w.lblHelp[0]->ink(), s.gColorButton);
    for (Label *button : {w.lblOk, w.lblDel}) {
        QTest::mousePress(button, Qt::LeftButton);
        QCOMPARE(button->ink(), s.gColorPressed);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(button->ink(), s.gColorButton);
    }
    // The save button needs a name and a phrase before it is enabled, and a disabled widget would
    // not react to the mouse.
    run.w().txtTheme->setText(QStringLiteral("Zoo"));
    run.addPhrases({QStringLiteral("oso")});
    QTest::mousePress(w.lblSave[1], Qt::LeftButton);
    QCOMPARE(w.shpSave->fillColor(), s.gColorGreen);
    QTest::mouseRelease(w.lblSave[1], Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(w.shpSave->fillColor(), s.gColorRed);
    // Released outside: nothing was clicked, nothing saved.
    QVERIFY(run.platform().messages.isEmpty());
}

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// moc output, required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestFrmInventor)
#include "tst_frm_inventor.moc"
