#include "support/arcade_program.h"
#include "support/full_disk.h"

#include "core/board_plan.h"
#include "core/file_names.h"
#include "core/spoken.h"
#include "core/text_utils.h"
#include "core/new_topic.h"
#include "core/topic_edit.h"
#include "core/topics.h"
#include "screens/frm_inventor.h"
#include "ui/board_preview.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/view_scale.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using namespace qx;

// The inventor on topics that exist (open, change, save back or anew, to the trash) and its
// board preview, checked against the game screen's own board.
class TestInventorEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void previewLaysOutAsTheGame_data();
    void previewLaysOutAsTheGame();
    void warningsBesideUnplayablePhrases();
    void openFixAndSaveBack_data();
    void openFixAndSaveBack();
    void failedSaveKeepsTheOldFile();
    void reorderChangeAndRemove();
    void saveAsNewTopic();
    void saveAsAsksBeforeReplacing();
    void deleteMovesToTheTrash();
    void deletingTheLastTopicBringsTheSampleBack();
    void cancelledChoiceChangesNothing();
    void previewFollowsTheZoom();
    void unsavedWorkIsAskedAbout();
    void everyWayOutAsksFirst_data();
    void everyWayOutAsksFirst();
    void saveOverAFileChangedOnDisk_data();
    void saveOverAFileChangedOnDisk();
    void aTrashThatCannotBeMadeKeepsTheFile_data();
    void aTrashThatCannotBeMadeKeepsTheFile();
    void aFullDiskLeavesNoEmptyTrashInfo_data();
    void onAnotherFileSystemItsOwnTrash_data();
    void onAnotherFileSystemItsOwnTrash();
    void aFullDiskLeavesNoEmptyTrashInfo();
    void aTopicTooSmallToPlayIsSaidSo_data();
    void aTopicTooSmallToPlayIsSaidSo();
    void moreThanATopicPlaysIsNotSaved();
    void aNameThatIsNotUtf8();

private:
    // Lives as long as the test object, so all tests see one trash. A file left there would make
    // the next trashed file of the same name get another name.
    QTemporaryDir m_dataHome;
};

namespace {

// Windows-1252 bytes: \xF1 is ñ and \xF3 is ó. A hex escape runs on while hex digits follow, so
// the letter after each one must not be a digit or a to f. The tag in brackets, the misspelt
// second phrase and the blank line before the last one are each needed by some test.
const QByteArray kSpanishTopic = QByteArray("ANIMALES [espa\xF1ol]\r\nle\xF3n\r\ngatto\r\n\r\nrana\r\n");
// The same shape in plain ASCII and with no tag in brackets after the name.
const QByteArray kEnglishTopic = QByteArray("ANIMALS\r\nlion\r\ncatt\r\n\r\nfrog\r\n");

// One program with its inventor open. The screen pointer is borrowed from arcade.program and is
// valid only while that program keeps the screen, so the fixture never deletes it.
struct Inventor {
    ArcadeProgram arcade;
    FrmInventor *screen = nullptr;

    // The files are written first, then loaded, and the screen is shown last, so that it opens on
    // a store that already holds them. Without files the store stays as plainTopics(1) made it.
    explicit Inventor(bool english = false, const QMap<QString, QByteArray> &files = {})
        : arcade(plainTopics(1), english)
    {
        QDir(arcade.folder.path()).mkpath(QStringLiteral("Temas"));
        QDir(arcade.folder.path()).mkpath(QStringLiteral("Topics"));
        for (auto it = files.begin(); it != files.end(); ++it)
            arcade.folder.write(folderName() + u'/' + it.key(), it.value());
        // The store was filled before these files existed, so it has to be read again from the
        // folder.
        if (!files.isEmpty())
            eLoadWords(state());
        arcade.program.showScreen(ScreenId::Inventor);
        screen = static_cast<FrmInventor *>(arcade.program.screen(ScreenId::Inventor));
        screen->activateWindow();
        // QApplication::focusWidget() is null until a window of the program is active, and press()
        // sends its keys there.
        if (!QTest::qWaitForWindowActive(screen))
            qWarning("the inventor did not become active");
    }

    FrmInventor &w() { return *screen; }
    FakePlatform &platform() { return arcade.platform; }
    SharedState &state() { return arcade.state(); }
    QString folderName() { return arcade.state().gEnglish ? QStringLiteral("Topics") : QStringLiteral("Temas"); }
    QByteArray file(const QString &name) { return arcade.folder.read(folderName() + u'/' + name); }
    bool exists(const QString &name) { return QFile::exists(arcade.folder.file(folderName() + u'/' + name)); }

    // The key goes to whatever holds the focus at that moment, so a test must know where its last
    // step left the focus: Delete means one thing in the list and another in a text box.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Ctrl+O and the topic at this place of the offered list.
    void open(int choice)
    {
        // Queued before the key, because the choice is asked for while the key is being handled.
        // If the list is never offered, the answer stays in the queue for the next one that is.
        platform().itemAnswers.enqueue(choice);
        press(Qt::Key_O, Qt::ControlModifier);
    }
    // Texts are compared without the blanks around them, so a margin in the list's items does not
    // matter to the tests.
    QStringList entries() const
    {
        QStringList shown;
        for (int i = 0; i < screen->lstTopics->count(); ++i)
            shown << trimBlanks(screen->lstTopics->item(i)->text());
        return shown;
    }
    // The phrases of every topic in the store, by topic name.
    QStringList storedNames()
    {
        // Row 0 of a topic is its name and the phrases start at row 1. Only the names are
        // returned, in the order of the store.
        QStringList names;
        for (const TopicRows &topic : arcade.state().gTopics)
            names << topic[0];
        return names;
    }
};

// Draws a plan as one character per slot, to be compared as text: a point for a blank, the
// character itself when it is given, and a line for one to guess. A letter to guess, a given dash,
// another letter and a blank make "_-_.".
QString cellsOf(const BoardPlan &plan)
{
    QString cells;
    for (const BoardSlot &slot : plan.cells)
        cells += slot.kind == SlotKind::Blank ? QChar(u'.') : slot.kind == SlotKind::Given ? slot.character : QChar(u'_');
    return cells;
}

QString rowsOf(const QString &boardText)
{
    QString rows;
    for (int i = 0; i < boardText.size(); ++i) {
        if (i > 0 && i % 14 == 0)
            rows += u'|';
        rows += boardText.at(i) == u' ' ? QChar(u'.') : boardText.at(i);
    }
    return rows;
}

}  // namespace

void TestInventorEdit::initTestCase()
{
    installTestMessageFilter();
    // The desktop's trash of this run, never the developer's.
    QVERIFY(m_dataHome.isValid());
    // The desktop trash lies under this variable's directory, in Trash, so the tests look for a
    // deleted file in Trash/files below m_dataHome. It has to be set before the first file is
    // trashed.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
}

void TestInventorEdit::previewLaysOutAsTheGame_data()
{
    // rows: the board text, a blank as ".", rows of 14 joined with "|".
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("rows");
    QTest::newRow("one word") << "lobo" << "LOBO";
    QTest::newRow("two rows") << "la casa de mi abuela" << "LA.CASA.DE.MI.|ABUELA";
    QTest::newRow("filler blanks") << "maquina de lavar ropa" << "MAQUINA.DE....|LAVAR.ROPA";
    QTest::newRow("a long word") << "electroencefalografistas" << "ELECTROENCEFAL|OGRAFISTAS";
    QTest::newRow("three rows") << "uno dos tres cuatro cinco seis ocho" << "UNO.DOS.TRES..|CUATRO.CINCO..|SEIS.OCHO";
    QTest::newRow("cut at the fourth row") << "aaaaaaaa bbbbbbbb cccccccc dddddddd"
                                           << "AAAAAAAA......|BBBBBBBB......|CCCCCCCC.";
    QTest::newRow("marks") << "rock-and-roll" << "ROCK-AND-ROLL";
    QTest::newRow("accents") << QString::fromUtf8("camión de bomberos") << QString::fromUtf8("CAMIÓN.DE.....|BOMBEROS");
    QTest::newRow("digits") << "apolo 11" << "APOLO.11";
    // A row filled to its last slot puts its blank in slot 1 of the next row; that row then has
    // only 13 slots left, and "LA" must not be split as "L" / "A". (The box takes 35
    // characters: the last letter is never typed.)
    QTest::newRow("row filled exactly, then its blank") << "el maracuya es la fruta de la pasion"
                                                        << "EL.MARACUYA.ES|.LA.FRUTA.DE..|LA.PASIO";
    QTest::newRow("a word past the row, then a word too long for the rest")
        << "aaaaaaaaaaaaaaaaaa bbbbbbbbbb cc" << "AAAAAAAAAAAAAA|AAAA..........|BBBBBBBBBB.CC";
    QTest::newRow("fourteen-letter first word") << "anticongelante de coche" << "ANTICONGELANTE|.DE.COCHE";
    QTest::newRow("fourteen-letter word, then a word that fills the row")
        << "anticongelante abcdefghijkl mn" << "ANTICONGELANTE|.ABCDEFGHIJKL.|MN";
    QTest::newRow("a word past the row, then words") << "electroencefalograma de un gato"
                                                     << "ELECTROENCEFAL|OGRAMA.DE.UN..|GATO";
}

// What the preview draws for a typed phrase is what the game's board shows when a game starts
// with it: the same slots, the same marks, the same frame, the same reading.
void TestInventorEdit::previewLaysOutAsTheGame()
{
    QFETCH(QString, phrase);
    QFETCH(QString, rows);
    Inventor run;
    run.w().txtWord->setFocus();
    run.w().txtWord->setText(phrase);
    const BoardPreview *preview = run.w().preview()->board();
    const BoardPlan &shown = preview->plan();

    SharedState &s = run.state();
    FrmGame &game = run.arcade.openGame();
    s.gPhrase = run.w().txtWord->text().toUpper();  // what the box took
    s.gTopicName = QStringLiteral("PRUEBA");
    ePreparePhrase(s, run.platform());
    game.ePlayNewGame();
    GameControls &c = gameControls(game);
    QString board;
    for (int k = 1; k <= s.gPhraseBoard.size(); ++k) {
        if (!c.lnLetter[k]->isHidden())
            board += u'_';
        else if (!c.lblLetter[k]->isHidden())
            board += c.lblLetter[k]->caption();
        else
            board += u'.';
    }
    QCOMPARE(rowsOf(shown.text), rows);
    QCOMPARE(cellsOf(shown), board);
    QCOMPARE(shown.text, s.gPhraseBoard);
    QCOMPARE(shown.frameWidth, c.frmeMagic->twipsWidth());
    QCOMPARE(shown.frameBottom + c.lblCont->twipsHeight(), c.frmeMagic->twipsHeight());
    QCOMPARE(preview->accessibleName(), c.frmeMagic->accessibleName());
    QCOMPARE(run.w().preview()->warning()->text(), phraseWarningText(phraseWarning(shown), false));
}

void TestInventorEdit::warningsBesideUnplayablePhrases()
{
    Inventor run;
    // The order fixes the rows checked below: row 0 can be played, row 1 has no letter, row 2 is
    // too long for the board. All three are accepted into the list, since a warning does not
    // refuse a phrase.
    for (const QString &phrase : {QStringLiteral("gato"), QString::fromUtf8("¿?"),
                                  QStringLiteral("aaaaaaaa bbbbbbbb cccccccc dddddddd")}) {
        run.w().txtWord->setText(phrase);
        run.w().lblOk_Click();
    }
    QListWidget *list = run.w().lstTopics;
    QVERIFY(list->item(0)->toolTip().isEmpty());
    QCOMPARE(list->item(1)->toolTip(), phraseWarningText(PhraseWarning::NoLetter, false));
    QCOMPARE(list->item(2)->toolTip(), phraseWarningText(PhraseWarning::Cut, false));
    // The row is marked by colour as well, as a tooltip shows only under the pointer.
    QVERIFY(list->item(1)->foreground() != list->item(0)->foreground());
    // The phrase being typed gets its warning before it is even in the list.
    run.w().txtWord->setText(QStringLiteral("- -"));
    QCOMPARE(run.w().preview()->warning()->text(), phraseWarningText(PhraseWarning::NoLetter, false));
    QCOMPARE(run.w().txtWord->accessibleDescription(), phraseWarningText(PhraseWarning::NoLetter, false));
    run.w().txtWord->setText(QStringLiteral("gato"));
    QVERIFY(run.w().preview()->warning()->text().isEmpty());
    // No warning: the description is the box's own name again, which a reader leaves out.
    QCOMPARE(run.w().txtWord->accessibleDescription(), run.w().txtWord->accessibleName());
}

void TestInventorEdit::openFixAndSaveBack_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QByteArray>("after");
    // Three things differ between the two texts: "gatto" is now "gato", the blank line is gone,
    // and nothing else may change. The tag and the small letters of the untouched phrases must
    // come through, although the list shows capitals.
    QTest::newRow("Spanish") << false << kSpanishTopic << "gato"
                             << QByteArray("ANIMALES [espa\xF1ol]\r\nle\xF3n\r\ngato\r\nrana\r\n");
    QTest::newRow("English") << true << kEnglishTopic << "cat" << QByteArray("ANIMALS\r\nlion\r\ncat\r\nfrog\r\n");
}

// Open a topic, fix its second phrase, save: the same file, Windows-1252, CR LF, its name line;
// the blank line that hid the last phrase from the game is gone, and the store plays the fix.
void TestInventorEdit::openFixAndSaveBack()
{
    QFETCH(bool, english);
    QFETCH(QByteArray, before);
    QFETCH(QString, fixed);
    // The English run uses the same file name on purpose: its topic is ANIMALS, so the checks
    // below can tell the file's name from the topic's.
    Inventor run(english, {{QStringLiteral("ANIMALES.txt"), before}});
    run.open(0);
    QCOMPARE(run.w().editedFile(), QStringLiteral("ANIMALES.txt"));
    // The box shows the name without its tag in brackets, yet the saved file has the tag again, so
    // it is kept apart while the topic is open.
    QCOMPARE(run.w().txtTheme->text(), english ? QStringLiteral("ANIMALS") : QStringLiteral("ANIMALES"));
    QCOMPARE(run.w().txtFile->text(), QStringLiteral("ANIMALES"));
    // The blank line is skipped and not taken for the end: lion, catt and frog make three entries.
    QCOMPARE(run.entries().size(), 3);
    // The list has the focus after opening, which is what lets F2, Delete and Alt with the arrows
    // work at once.
    QCOMPARE(QApplication::focusWidget(), run.w().lstTopics);

    run.w().lstTopics->setCurrentRow(1);
    // F2 takes the current phrase to the box for a change. Return then puts it back in its own
    // row, so the count stays at 3; a plain addition would make it 4.
    run.press(Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), run.w().txtWord);
    run.w().txtWord->setText(fixed);
    run.press(Qt::Key_Return);
    QCOMPARE(run.entries().at(1), fixed.toUpper());
    QCOMPARE(run.entries().size(), 3);
    run.press(Qt::Key_S, Qt::ControlModifier);
    // QTEST compares with the row's "after" column, byte for byte.
    QTEST(run.file(QStringLiteral("ANIMALES.txt")), "after");
    QCOMPARE(run.state().gTopics.size(), 1);
    // Row 2 is the second phrase, since row 0 is the name. The store holds capitals while the file
    // keeps "gato" as it was typed.
    QCOMPARE(run.state().gTopics.at(0)[2], fixed.toUpper());
    // Opening, changing and saving show one message between them.
    QCOMPARE(run.platform().messages.size(), 1);
}

void TestInventorEdit::failedSaveKeepsTheOldFile()
{
    Inventor run(false, {{QStringLiteral("ANIMALES.txt"), kSpanishTopic}});
    run.open(0);
    run.w().lstTopics->setCurrentRow(0);
    run.press(Qt::Key_Delete);
    // Each round breaks the save at a later stage, from opening the file to the final commit, and
    // the old bytes must outlast all of them.
    for (WriteFault fault : {WriteFault::Open, WriteFault::Write, WriteFault::Flush, WriteFault::Commit}) {
        // Declared inside the loop, so one fault is gone before the next is set.
        InjectedWriteFault failing(run.platform(), fault);
        run.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(run.file(QStringLiteral("ANIMALES.txt")), kSpanishTopic);
        // Hidden files are listed too, so that a half-written temporary file would show up even
        // under a name that starts with a point.
        QCOMPARE(QDir(run.arcade.folder.file(QStringLiteral("Temas"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("ANIMALES.txt")});
    }
    // One message for each of the four failures.
    QCOMPARE(run.platform().messages.size(), 4);
    QVERIFY(run.platform().messages.last().text.contains(QStringLiteral("como estaba")));
    // The boxes still hold the change, to be saved once the disk takes it.
    QCOMPARE(run.entries().size(), 2);
}

void TestInventorEdit::reorderChangeAndRemove()
{
    Inventor run(false, {{QStringLiteral("ANIMALES.txt"), kSpanishTopic}});
    run.open(0);
    QListWidget *list = run.w().lstTopics;
    list->setCurrentRow(2);
    // The selection travels with the phrase, so repeated presses move the same one: RANA goes from
    // row 2 to 1 to 0, and the third press finds it at the top.
    run.press(Qt::Key_Up, Qt::AltModifier);
    run.press(Qt::Key_Up, Qt::AltModifier);
    run.press(Qt::Key_Up, Qt::AltModifier);  // already first: stays
    QCOMPARE(run.entries(), (QStringList{"RANA", QString::fromUtf8("LEÓN"), "GATTO"}));
    QCOMPARE(list->currentRow(), 0);
    run.press(Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(run.entries(), (QStringList{QString::fromUtf8("LEÓN"), "RANA", "GATTO"}));
    list->setCurrentRow(2);
    run.press(Qt::Key_Delete);
    QCOMPARE(run.entries(), (QStringList{QString::fromUtf8("LEÓN"), "RANA"}));
    // A phrase added while a topic is open joins it at the end.
    run.w().txtWord->setText(QStringLiteral("sapo"));
    run.w().lblOk_Click();
    run.w().lblSave_Click();
    // The small letters of "rana" are still there after the moves: a phrase is moved with the
    // spelling of its file and not with the capitals of the list.
    QCOMPARE(run.file(QStringLiteral("ANIMALES.txt")),
             QByteArray("ANIMALES [espa\xF1ol]\r\nle\xF3n\r\nrana\r\nsapo\r\n"));
}

void TestInventorEdit::saveAsNewTopic()
{
    Inventor run(false, {{QStringLiteral("ANIMALES.txt"), kSpanishTopic}});
    run.open(0);
    run.w().txtTheme->setText(QStringLiteral("Bichos"));
    QCOMPARE(run.w().txtFile->text(), QStringLiteral("ANIMALES"));  // the open topic keeps its file
    // Saving anew takes the file name from the topic's name, so "Bichos" gives BICHOS.txt. The tag
    // of the open topic goes along to the new name line.
    run.press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(run.file(QStringLiteral("BICHOS.txt")),
             QByteArray("BICHOS [espa\xF1ol]\r\nle\xF3n\r\ngatto\r\nrana\r\n"));
    // The first file is not even tidied: its blank line is still there.
    QCOMPARE(run.file(QStringLiteral("ANIMALES.txt")), kSpanishTopic);
    // The copy is now the open topic, so a plain save from here on writes BICHOS.txt.
    QCOMPARE(run.w().editedFile(), QStringLiteral("BICHOS.txt"));
    // Both are playable in this run.
    QCOMPARE(run.storedNames(), (QStringList{QString::fromUtf8("ANIMALES [ESPAÑOL]"),
                                             QString::fromUtf8("BICHOS [ESPAÑOL]")}));
}

void TestInventorEdit::saveAsAsksBeforeReplacing()
{
    Inventor run(false, {{QStringLiteral("ANIMALES.txt"), kSpanishTopic},
                         {QStringLiteral("BICHOS.txt"), QByteArray("BICHOS\r\nmosca\r\n")}});
    run.open(0);
    run.w().txtTheme->setText(QStringLiteral("Bichos"));
    // A No must leave both sides alone: the other topic's file on disk and the topic open in the
    // form. That is why the same keys can be pressed again below with a Yes.
    run.platform().questionAnswers.enqueue(Platform::Answer::No);
    run.press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(run.file(QStringLiteral("BICHOS.txt")), QByteArray("BICHOS\r\nmosca\r\n"));
    QCOMPARE(run.w().editedFile(), QStringLiteral("ANIMALES.txt"));
    run.platform().questionAnswers.enqueue(Platform::Answer::Yes);
    run.press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(run.file(QStringLiteral("BICHOS.txt")).startsWith("BICHOS [espa\xF1ol]\r\nle\xF3n"));
}

void TestInventorEdit::deleteMovesToTheTrash()
{
    Inventor run(false, {{QStringLiteral("ANIMALES.txt"), kSpanishTopic},
                         {QStringLiteral("DEMO.txt"), QByteArray("FRASES [espa\xF1ol]\r\nlobo\r\n")}});
    // The sample is edited like any other topic: it is the second in the list.
    run.open(1);
    QCOMPARE(run.w().editedFile(), QStringLiteral("DEMO.txt"));
    // Nothing was changed in the sample, so this second opening asks no question and uses up no
    // answer.
    run.open(0);
    QCOMPARE(run.w().editedFile(), QStringLiteral("ANIMALES.txt"));
    run.platform().questionAnswers.enqueue(Platform::Answer::No);
    run.press(Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(run.exists(QStringLiteral("ANIMALES.txt")));

    run.platform().questionAnswers.enqueue(Platform::Answer::Yes);
    run.press(Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(!run.exists(QStringLiteral("ANIMALES.txt")));
    // The whole file is in the trash with its bytes unchanged, so the player can get it back.
    QFile trashed(m_dataHome.filePath(QStringLiteral("Trash/files/ANIMALES.txt")));
    QVERIFY(trashed.open(QIODevice::ReadOnly));
    QCOMPARE(trashed.readAll(), kSpanishTopic);
    // Leaves the name free in the shared trash for the next test that deletes an ANIMALES.txt.
    QVERIFY(QFile::remove(trashed.fileName()));
    // The form is empty again, and the store holds what is left.
    QVERIFY(run.w().editedFile().isEmpty());
    QVERIFY(run.entries().isEmpty());
    QCOMPARE(run.storedNames(), QStringList{QString::fromUtf8("FRASES [ESPAÑOL]")});
}

void TestInventorEdit::deletingTheLastTopicBringsTheSampleBack()
{
    Inventor run(true, {{QStringLiteral("ANIMALES.txt"), kEnglishTopic}});
    run.open(0);
    run.platform().questionAnswers.enqueue(Platform::Answer::Yes);
    run.press(Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(!run.exists(QStringLiteral("ANIMALES.txt")));
    // With the folder empty there would be nothing to play, so deleting the only topic writes the
    // sample and loads it into the store.
    QVERIFY(run.exists(QStringLiteral("DEMO.txt")));
    QCOMPARE(run.storedNames(), QStringList{QStringLiteral("SAMPLE PHRASES")});
    QFile::remove(m_dataHome.filePath(QStringLiteral("Trash/files/ANIMALES.txt")));
}

void TestInventorEdit::cancelledChoiceChangesNothing()
{
    Inventor run(false, {{QStringLiteral("ANIMALES.txt"), kSpanishTopic}});
    run.w().txtTheme->setText(QStringLiteral("Nuevo"));
    run.press(Qt::Key_O, Qt::ControlModifier);  // no answer scripted: Cancel
    QCOMPARE(run.platform().offeredItems.size(), 1);
    // Each entry offered names its file, which tells apart topics with the same name.
    QVERIFY(run.platform().offeredItems.first().first().contains(QStringLiteral("ANIMALES.txt")));
    QCOMPARE(run.w().txtTheme->text(), QStringLiteral("Nuevo"));
    QVERIFY(run.w().editedFile().isEmpty());
    // Without an open topic there is nothing to move to the trash.
    run.press(Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(run.exists(QStringLiteral("ANIMALES.txt")));
}

void TestInventorEdit::previewFollowsTheZoom()
{
    Inventor run;
    QWidget *board = run.w().preview()->board();
    const int width = board->width();
    QCOMPARE(viewScaleOf(&run.w()), 1.0);
    run.press(Qt::Key_Minus, Qt::ControlModifier);
    // The new scale reaches the widgets through the event loop, so these comparisons are tried
    // again until they hold.
    QTRY_COMPARE(viewScaleOf(&run.w()), 0.9);
    // The product is cut, not rounded: a board 315 pixels wide would become 283, from 283.5.
    QTRY_COMPARE(board->width(), int(width * 0.9));
    QCOMPARE(run.w().preview()->warning()->font().pixelSize(),
             scaledFont(screenFont(kRoundedFamily, 12), 0.9).pixelSize());
}

// Opening another topic over work not saved asks first; saved or untouched work does not.
void TestInventorEdit::unsavedWorkIsAskedAbout()
{
    Inventor run(false, {{QStringLiteral("ANIMALES.txt"), kSpanishTopic},
                         {QStringLiteral("BICHOS.txt"), QByteArray("BICHOS\r\nmosca\r\n")}});
    run.open(0);
    // Two openings in a row with no edit between them, so the message list must still be empty.
    run.open(1);  // nothing changed: no question
    QCOMPARE(run.w().editedFile(), QStringLiteral("BICHOS.txt"));
    QVERIFY(run.platform().messages.isEmpty());

    run.w().txtWord->setText(QStringLiteral("avispa"));  // typed, not yet in the list
    run.platform().questionAnswers.enqueue(Platform::Answer::No);
    run.open(0);
    QCOMPARE(run.platform().messages.size(), 1);
    QCOMPARE(run.platform().messages.first().kind, Platform::Message::Question);
    QCOMPARE(run.w().editedFile(), QStringLiteral("BICHOS.txt"));
    QCOMPARE(run.w().txtWord->text(), QStringLiteral("avispa"));
    // The refused question ended the opening before the list, so the 0 queued by open() is left
    // over. It is cleared so that the next opening finds only its own answer.
    QVERIFY(run.platform().itemAnswers.size() == 1);  // the list was never offered
    run.platform().itemAnswers.clear();

    run.w().lblOk_Click();
    run.press(Qt::Key_S, Qt::ControlModifier);  // saved: the next open asks nothing
    // Saving shows a message of its own. With the list emptied here, whatever it holds after the
    // next opening came from that opening.
    run.platform().messages.clear();
    run.open(0);
    QVERIFY(run.platform().messages.isEmpty());
    QCOMPARE(run.w().editedFile(), QStringLiteral("ANIMALES.txt"));
}

void TestInventorEdit::everyWayOutAsksFirst_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("edited");        // a phrase changed since Ctrl+O
    QTest::addColumn<int>("answer");         // to the question, when one is asked
    QTest::addColumn<bool>("left");
    const int yes = int(Platform::Answer::Yes), no = int(Platform::Answer::No);
    for (const char *way : {"Esc", "Backspace", "back button", "window close"}) {
        QTest::addRow("%s, nothing changed", way) << way << false << no << true;
        QTest::addRow("%s, changes kept", way) << way << true << no << false;
        QTest::addRow("%s, changes left", way) << way << true << yes << true;
    }
}

// Unsaved work is asked about on every way out, not only on Ctrl+O.
void TestInventorEdit::everyWayOutAsksFirst()
{
    QFETCH(QString, way);
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(bool, left);
    Inventor run(false, {{QStringLiteral("ANIMALES.txt"), kSpanishTopic}});
    run.open(0);
    if (edited) {
        run.w().lstTopics->setCurrentRow(0);
        run.press(Qt::Key_Delete);
    }
    run.platform().questionAnswers.enqueue(Platform::Answer(answer));
    if (way == "Esc") {
        run.press(Qt::Key_Escape);
    } else if (way == "Backspace") {
        run.w().txtTheme->setFocus();
        run.w().txtTheme->setCursorPosition(0);
        run.press(Qt::Key_Backspace);
    } else if (way == "back button") {
        run.w().lblBack_Click();
    } else {
        run.w().close();
    }
    QCOMPARE(run.platform().messages.size(), edited ? 1 : 0);
    if (edited)
        QCOMPARE(run.platform().messages.first().text,
                 QString::fromUtf8("Lo que escribiste no está guardado. ¿Quieres dejarlo y salir del inventor?"));
    QCOMPARE(!run.arcade.program.isOpen(ScreenId::Inventor), left);
    QCOMPARE(run.arcade.program.isOpen(ScreenId::Menu), left);
    QCOMPARE(run.file(QStringLiteral("ANIMALES.txt")), kSpanishTopic);  // leaving never saves
    if (!left)
        QVERIFY(run.w().isVisible());
}

void TestInventorEdit::saveOverAFileChangedOnDisk_data()
{
    QTest::addColumn<QByteArray>("onDisk");  // what another program wrote after Ctrl+O; "-": the same bytes again
    QTest::addColumn<bool>("shift");         // Ctrl+Shift+S under the same name instead of Ctrl+S
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    const QByteArray other("ANIMALES [espa\xF1ol]\r\nzorro\r\nlince\r\n");
    const int yes = int(Platform::Answer::Yes), no = int(Platform::Answer::No);
    QTest::newRow("changed, kept") << other << false << no << false;
    QTest::newRow("changed, replaced") << other << false << yes << true;
    QTest::newRow("changed, kept, Ctrl+Shift+S") << other << true << no << false;
    QTest::newRow("removed, kept") << QByteArray() << false << no << false;
    // Written again with the same bytes: a new time, the same contents, nothing to ask.
    QTest::newRow("the same bytes again") << QByteArray("-") << false << no << true;
}

void TestInventorEdit::saveOverAFileChangedOnDisk()
{
    QFETCH(QByteArray, onDisk);
    QFETCH(bool, shift);
    QFETCH(int, answer);
    QFETCH(bool, written);
    Inventor run(false, {{QStringLiteral("ANIMALES.txt"), kSpanishTopic}});
    run.open(0);
    run.w().txtWord->setText(QStringLiteral("oso"));
    run.w().lblOk_Click();
    const QString path = run.arcade.folder.file(QStringLiteral("Temas/ANIMALES.txt"));
    const bool same = onDisk == "-";
    if (onDisk.isEmpty())
        QVERIFY(QFile::remove(path));
    else
        run.arcade.folder.write(QStringLiteral("Temas/ANIMALES.txt"), same ? kSpanishTopic : onDisk);
    run.platform().questionAnswers.enqueue(Platform::Answer(answer));
    run.press(Qt::Key_S, shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    const QStringList said = run.platform().messageTexts();
    QCOMPARE(said.size(), same ? 1 : written ? 2 : 1);
    if (!same)
        QCOMPARE(said.first(), QString::fromUtf8("Otro programa cambió ANIMALES.txt después de que lo abrieras. "
                                                 "¿Quieres reemplazarlo con lo que hay en el inventor?"));
    if (written) {
        QVERIFY(run.file(QStringLiteral("ANIMALES.txt")).contains("oso\r\n"));
        // Saved: the next Ctrl+S compares with what this save wrote, and asks nothing.
        run.platform().messages.clear();
        run.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(run.platform().messages.size(), 1);
        QCOMPARE(run.platform().messages.first().kind, Platform::Message::Information);
    } else {
        QCOMPARE(QFile::exists(path), !onDisk.isEmpty());
        if (!onDisk.isEmpty())
            QCOMPARE(run.file(QStringLiteral("ANIMALES.txt")), onDisk);
    }
}

namespace {

// A topic's file name by its bytes: Qt's move to the trash and the game's own for a name that
// is not UTF-8 fail the same way.
void trashedNames()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("UTF-8") << QByteArray("ANIMALES.txt");
    QTest::newRow("Windows bytes") << QByteArray("ANIMALES \xC9.txt");
}

}  // namespace

void TestInventorEdit::aTrashThatCannotBeMadeKeepsTheFile_data()
{
    trashedNames();
}

// Where the desktop's trash cannot be made, the file stays (Qt's move would take the working
// folder for a trash and put it in files/ there).
void TestInventorEdit::aTrashThatCannotBeMadeKeepsTheFile()
{
    QFETCH(QByteArray, name);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QFile blocker(work.filePath(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Put back for the other tests however this one ends.
    struct Restore {
        QString folder = QDir::currentPath();
        QByteArray dataHome;
        ~Restore()
        {
            QDir::setCurrent(folder);
            qputenv("XDG_DATA_HOME", dataHome);
        }
    } restore{QDir::currentPath(), QFile::encodeName(m_dataHome.path())};
    QVERIFY(QDir::setCurrent(work.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker.fileName() + QStringLiteral("/share")));
    {
        Inventor run(false);
        run.arcade.folder.writeNamed("Temas/" + name, kSpanishTopic);
        eLoadWords(run.state());
        run.open(0);
        run.platform().questionAnswers.enqueue(Platform::Answer::Yes);
        run.press(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(run.arcade.folder.readNamed("Temas/" + name), kSpanishTopic);
        QCOMPARE(run.platform().messageTexts().last(),
                 QStringLiteral("No se pudo llevar el tema a la papelera; el archivo sigue en su sitio."));
        QCOMPARE(run.w().editedFile(), fileNameFromBytes(name));
        QCOMPARE(run.storedNames(), QStringList{QString::fromUtf8("ANIMALES [ESPAÑOL]")});
    }
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("not-a-folder")});
}

void TestInventorEdit::onAnotherFileSystemItsOwnTrash_data()
{
    trashedNames();
}

// A topic folder on another file system than the home (a stick) has a trash of its own at that
// file system's top, $topdir/.Trash-$uid, where the move is a rename and a desktop looks.
void TestInventorEdit::onAnotherFileSystemItsOwnTrash()
{
    QFETCH(QByteArray, name);
    Inventor run(false);
    const QString topics = run.arcade.folder.file(QStringLiteral("Temas"));
    FullDisk stick(topics, 1024);
    if (!stick.mounted())
        QSKIP("another file system needs root to mount it");
    run.arcade.folder.writeNamed("Temas/" + name, kSpanishTopic);
    eLoadWords(run.state());
    run.open(0);
    run.platform().questionAnswers.enqueue(Platform::Answer::Yes);
    run.press(Qt::Key_Delete, Qt::ControlModifier);
    const QByteArray trash = "Temas/.Trash-" + QByteArray::number(::getuid()) + '/';
    QCOMPARE(run.arcade.folder.readNamed(trash + "files/" + name), kSpanishTopic);
    const QByteArray info = run.arcade.folder.readNamed(trash + "info/" + name + ".trashinfo");
    QVERIFY2(info.startsWith("[Trash Info]\nPath=/"), info.constData());
    QVERIFY2(info.contains("/Temas/" + name.toPercentEncoding("/") + "\nDeletionDate="), info.constData());
    // The folder left without a topic gets the sample again.
    QCOMPARE(run.arcade.folder.names("Temas"), (QList<QByteArray>{".Trash-" + QByteArray::number(::getuid()), "DEMO.txt"}));
    QVERIFY(run.w().editedFile().isEmpty());
}

void TestInventorEdit::aFullDiskLeavesNoEmptyTrashInfo_data()
{
    trashedNames();
}

// On a full disk the trash's information file stays empty, and no desktop could put the file
// back from it: the file stays where it was and no empty information file is left.
void TestInventorEdit::aFullDiskLeavesNoEmptyTrashInfo()
{
    QFETCH(QByteArray, name);
    Inventor run(false);
    const QString topics = run.arcade.folder.file(QStringLiteral("Temas"));
    // The topic and the trash on one small file system (a trash on another one would not be
    // the one the file is moved to).
    FullDisk disk(topics);
    if (!disk.mounted())
        QSKIP("a full file system needs root to mount it");
    const QString share = QDir(topics).filePath(QStringLiteral(".share"));
    QVERIFY(QDir().mkpath(share + QStringLiteral("/Trash/files")) && QDir().mkpath(share + QStringLiteral("/Trash/info")));
    struct Restore {
        QByteArray dataHome;
        ~Restore() { qputenv("XDG_DATA_HOME", dataHome); }
    } restore{QFile::encodeName(m_dataHome.path())};
    qputenv("XDG_DATA_HOME", QFile::encodeName(share));
    run.arcade.folder.writeNamed("Temas/" + name, kSpanishTopic);
    eLoadWords(run.state());
    run.open(0);
    QCOMPARE(run.w().editedFile(), fileNameFromBytes(name));
    disk.fill();
    run.platform().questionAnswers.enqueue(Platform::Answer::Yes);
    run.press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(run.arcade.folder.readNamed("Temas/" + name), kSpanishTopic);
    QCOMPARE(run.platform().messageTexts().last(),
             QStringLiteral("No se pudo llevar el tema a la papelera; el archivo sigue en su sitio."));
    QCOMPARE(QDir(share + QStringLiteral("/Trash/files")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{});
    QCOMPARE(QDir(share + QStringLiteral("/Trash/info")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{});
}

void TestInventorEdit::aTopicTooSmallToPlayIsSaidSo_data()
{
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<bool>("playable");
    QTest::newRow("one phrase") << QStringList{"lobo"} << false;
    QTest::newRow("two phrases") << QStringList{"lobo", "oso"} << true;
}

// Ctrl+S and Ctrl+Shift+S said "you can play it now" of a topic the topic list then refused.
void TestInventorEdit::aTopicTooSmallToPlayIsSaidSo()
{
    QFETCH(QStringList, phrases);
    QFETCH(bool, playable);
    Inventor run(false, {{QStringLiteral("ANIMALES.txt"), kSpanishTopic}});
    run.w().txtTheme->setText(QStringLiteral("FIERAS"));
    for (const QString &phrase : phrases) {
        run.w().txtWord->setText(phrase);
        run.w().lblOk_Click();
    }
    run.w().lstTopics->setFocus();
    run.press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    run.press(Qt::Key_S, Qt::ControlModifier);  // the same file, now the opened one
    QVERIFY(run.exists(QStringLiteral("FIERAS.txt")));
    const QString said = playable ? QStringLiteral("Se guardó el tema en FIERAS.txt; ya puedes jugarlo.")
                                  : QString::fromUtf8("Se guardó el tema en FIERAS.txt, pero tiene menos de dos frases: "
                                                      "el juego no lo jugará hasta que tenga al menos dos.");
    QCOMPARE(run.platform().messageTexts(), QStringList(2, said));
}

// A file longer than a topic would stop the loader there and lose every topic after it.
void TestInventorEdit::moreThanATopicPlaysIsNotSaved()
{
    Inventor run(false, {{QStringLiteral("ANIMALES.txt"), kSpanishTopic}});
    run.open(0);
    // The topic opens with 3 phrases, so i runs from 3 to 50 and adds 48, which makes 51, one
    // above the limit. The list accepts them; only saving refuses.
    for (int i = run.entries().size(); i <= 50; ++i) {
        run.w().txtWord->setText(QStringLiteral("frase %1").arg(i));
        run.w().lblOk_Click();
    }
    QCOMPARE(run.entries().size(), 51);
    run.press(Qt::Key_S, Qt::ControlModifier);
    run.press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(run.file(QStringLiteral("ANIMALES.txt")), kSpanishTopic);
    // Both ways of saving give the same message, and its number is the surplus: 51 less 50 is 1.
    QCOMPARE(run.platform().messageTexts(),
             QStringList(2, QString::fromUtf8("Un tema tiene como mucho 50 frases: quita 1 antes de guardarlo.")));
    run.w().lstTopics->setCurrentRow(0);
    run.press(Qt::Key_Delete);
    run.press(Qt::Key_S, Qt::ControlModifier);
    // The file is read back from disk to show that exactly 50 phrases, the limit itself, are
    // accepted.
    QCOMPARE(readEditableTopic(run.arcade.folder.file(QStringLiteral("Temas/ANIMALES.txt")))->phrases.size(), 50);
}

// A topic copied from a Windows-1252 system keeps its Windows bytes for a name ("CAF\xC9.txt"),
// which Qt's own listing skips. Ctrl+O offers it in its place, as it reads; it opens, is saved
// back over the same bytes (atomically: nothing else is left in the folder) with its hints
// beside it, and goes to the trash by those bytes, hints and all.
void TestInventorEdit::aNameThatIsNotUtf8()
{
    Inventor run(false, {{QStringLiteral("BARCO.txt"), QByteArray("BARCO [espa\xF1ol]\r\nvela\r\nremo\r\n")},
                         {QStringLiteral("DADO.txt"), QByteArray("DADO [espa\xF1ol]\r\nseis\r\ncinco\r\n")}});
    ProgramFolder &folder = run.arcade.folder;
    folder.writeNamed("Temas/CAF\xC9.txt", "CAF\xC9 [espa\xF1ol]\r\ncaf\xE9 solo\r\nt\xE9\r\n");
    folder.writeNamed("Temas/CAF\xC9.hints", "t\xE9\tcaliente\r\n");
    eLoadWords(run.state());

    run.open(1);
    QCOMPARE(run.platform().offeredItems.size(), 1);
    QCOMPARE(run.platform().offeredItems.first(),
             (QStringList{QStringLiteral("BARCO   (BARCO.txt)"), QString::fromUtf8("CAFÉ   (CAFÉ.txt)"),
                          QStringLiteral("DADO   (DADO.txt)")}));
    const QString odd = fileNameFromBytes("CAF\xC9.txt");
    QCOMPARE(run.w().editedFile(), odd);
    QCOMPARE(run.entries(), (QStringList{QString::fromUtf8("CAFÉ SOLO"), QString::fromUtf8("TÉ")}));
    QCOMPARE(run.w().txtFile->text(), QString::fromUtf8("CAFÉ"));
    QCOMPARE(run.w().txtTheme->text(), QString::fromUtf8("CAFÉ"));

    run.w().txtWord->setFocus();
    run.w().txtWord->setText(QStringLiteral("leche"));
    run.press(Qt::Key_Return);
    run.press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(folder.readNamed("Temas/CAF\xC9.txt"), QByteArray("CAF\xC9 [espa\xF1ol]\r\ncaf\xE9 solo\r\nt\xE9\r\nleche\r\n"));
    QCOMPARE(folder.readNamed("Temas/CAF\xC9.hints"), QByteArray("t\xE9\tcaliente\r\n"));
    QCOMPARE(folder.names("Temas"), (QList<QByteArray>{"BARCO.txt", "CAF\xC9.hints", "CAF\xC9.txt", "DADO.txt"}));
    QVERIFY(run.platform().messageTexts().last().contains(QString::fromUtf8("CAFÉ.txt; ya puedes jugarlo")));
    QCOMPARE(run.state().gTopics[1][3], QStringLiteral("LECHE"));
    QCOMPARE(run.state().loadedTopicFiles.at(1), odd);
    // Saved as a topic of the name it reads as, it is the same file, not a second "CAFÉ.txt".
    run.w().lstTopics->takeItem(2);
    run.press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(folder.readNamed("Temas/CAF\xC9.txt"), QByteArray("CAF\xC9 [espa\xF1ol]\r\ncaf\xE9 solo\r\nt\xE9\r\n"));
    QCOMPARE(folder.names("Temas"), (QList<QByteArray>{"BARCO.txt", "CAF\xC9.hints", "CAF\xC9.txt", "DADO.txt"}));
    QCOMPARE(run.w().editedFile(), odd);

    run.platform().questionAnswers.enqueue(Platform::Answer::Yes);
    run.press(Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(run.platform().messageTexts().last().contains(QString::fromUtf8("el tema CAFÉ.txt a la papelera")));
    QCOMPARE(folder.names("Temas"), (QList<QByteArray>{"BARCO.txt", "DADO.txt"}));
    const QByteArray trash = QFile::encodeName(m_dataHome.path()) + "/Trash/";
    QFile trashed;
    QVERIFY(trashed.open(::open(trash + "files/CAF\xC9.txt", O_RDONLY | O_CLOEXEC), QIODevice::ReadOnly,
                         QFileDevice::AutoCloseHandle));
    QCOMPARE(trashed.readAll(), QByteArray("CAF\xC9 [espa\xF1ol]\r\ncaf\xE9 solo\r\nt\xE9\r\n"));
    trashed.close();
    QFile info;
    QVERIFY(info.open(::open(trash + "info/CAF\xC9.txt.trashinfo", O_RDONLY | O_CLOEXEC), QIODevice::ReadOnly,
                      QFileDevice::AutoCloseHandle));
    const QByteArray infoText = info.readAll();
    // The place to put it back, as the freedesktop.org trash keeps it: the bytes, URL-escaped.
    QVERIFY(infoText.startsWith("[Trash Info]\nPath=/"));
    QVERIFY(infoText.contains("/Temas/CAF%C9.txt\nDeletionDate="));
    QVERIFY(::access(trash + "files/CAF\xC9.hints", F_OK) == 0);
    QVERIFY(::access(trash + "info/CAF\xC9.hints.trashinfo", F_OK) == 0);
    QCOMPARE(run.storedNames(), (QStringList{QString::fromUtf8("BARCO [ESPAÑOL]"), QString::fromUtf8("DADO [ESPAÑOL]")}));
    for (const char *left : {"files/CAF\xC9.txt", "info/CAF\xC9.txt.trashinfo", "files/CAF\xC9.hints",
                             "info/CAF\xC9.hints.trashinfo"})
        ::unlink(trash + left);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated
// code has to be included here at the end.
QTEST_MAIN(TestInventorEdit)
#include "tst_inventor_edit.moc"
