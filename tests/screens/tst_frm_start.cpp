#include "app/program.h"
#include "core/file_names.h"
#include "core/text_file.h"
#include "screens/frm_start.h"
#include "support/fake_platform.h"
#include "support/full_disk.h"
#include "support/program_folder.h"
#include "ui/captions.h"
#include "ui/controls.h"
#include "ui/fonts.h"

#include <QImage>
#include <QSignalSpy>
#include <functional>
#include <QtTest>
#include <memory>

using namespace qx;

namespace {

// Eleven lines, where only the second and the eighth are 1. emptyFolderGetsTopicsAndSettings finds
// the matching flags, gSoundOn and gFirstLetter, set in memory.
const QByteArray kDefaultSettings("0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n");
// Handed to Program as the path of its executable; nothing is run from it, and panelButton expects
// it back as the program to restart.
const QString kExecutable = QStringLiteral("/opt/quorvix/quorvix");

// A start-up on a temporary folder: files are put in place first, then start() shows the
// window and waits for its load steps, which run once the window has been painted.
struct StartUp {
    // The folder comes first because programFolder is initialised from it. The program is created
    // in launch() rather than here, so a test can still write files, change the fonts or point
    // programFolder elsewhere.
    ProgramFolder folder;
    FakePlatform platform;
    std::unique_ptr<Program> program;
    QString programFolder = folder.path();

    // With true, the design font counts as installed and tick 34 opens the menu; with false no
    // font is installed at all and the panel appears instead.
    explicit StartUp(bool fontInstalled = true)
    {
        if (fontInstalled)
            platform.installedFonts << kRoundedFamily;
    }

    // The program started, its window shown; the load steps are still to come.
    FrmStart &launch()
    {
        // The arguments name the folder as well, so that a restart can pass it on; panelButton
        // compares the restart with exactly this list.
        program = std::make_unique<Program>(platform, programFolder, kExecutable,
                                            QStringList{QStringLiteral("--folder"), programFolder});
        program->start();
        return *screen();
    }
    FrmStart &start()
    {
        launch();
        // Ends the whole test run, since every check after this point would look at a half-loaded
        // screen.
        if (!waitForLoad())
            qFatal("the start-up load did not run");
        return *screen();
    }
    bool waitForLoad() const
    {
        // Runs the event loop until nothing is pending. A start screen that has already closed
        // counts as finished too, which keeps the condition from using a null pointer.
        return QTest::qWaitFor([this] { return !screen() || !screen()->loadPending(); });
    }
    // Usable after launch(), which creates the program. The result is null once the start screen
    // has closed, as it does when the menu opens.
    FrmStart *screen() const { return static_cast<FrmStart *>(program->screen(ScreenId::Start)); }
    SharedState &state() { return program->state(); }

    // Finds a control of the start screen by object name and stops the run if it is missing, so
    // callers may use the result unchecked. The start screen must still be open.
    template <typename T>
    T *control(const QString &name) const
    {
        T *found = screen()->findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    // Calls the timer's handler directly, so no real time passes. The screen is looked up again on
    // each round because a tick may close it.
    void ticks(int count)
    {
        for (int i = 0; i < count && screen(); ++i)
            screen()->tmrBar_Timer();
    }
};

// Destroys objects released with deleteLater(), which would otherwise live on into the next test
// row.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Calls back at every paint of one window, before the window paints.
class PaintWatch : public QObject {
public:
    // The watcher does not own the window. Its own destructor, through QObject, takes the filter
    // off again, so it may go out of scope while the window lives.
    PaintWatch(QWidget *window, std::function<void()> onPaint) : m_window(window), m_onPaint(std::move(onPaint))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An event filter sees the event before the window does, so the callback reads the state
        // as it was just before painting.
        if (watched == m_window && event->type() == QEvent::Paint)
            m_onPaint();
        // False passes the event on; returning true would swallow the paint, on which the load
        // steps wait.
        return false;
    }

private:
    // Used after the constructor only to compare addresses.
    QWidget *m_window;
    std::function<void()> m_onPaint;
};

}  // namespace

class TestFrmStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests, whereas cleanup() runs after each test and after each row of a
    // test with data.
    void initTestCase() { installTestMessageFilter(); }
    void cleanup() { flushDeletes(); }

    void windowIsPaintedBeforeTheLoadSteps();
    void firstPaintHasTheShippedPictures();
    void emptyFolderGetsTopicsAndSettings_data();
    void emptyFolderGetsTopicsAndSettings();
    void existingSettingsFileIsLeftAlone();
    void topicFolderWithoutTopicGetsTheSample();
    void colourFile_data();
    void colourFile();
    void failingStepEndsTheLoadQuietly_data();
    void failingStepEndsTheLoadQuietly();
    void subtitleSlidesAndBounces_data();
    void subtitleSlidesAndBounces();
    void menuOpensOnTheThirtyFourthTick();
    void missingFontStopsOnThePanel();
    void panelOnlyWithoutEitherRoundedFont_data();
    void panelOnlyWithoutEitherRoundedFont();
    void panelButton_data();
    void panelButton();
    void panelKeys_data();
    void panelKeys();
    void panelButtonsShowTheirPressedLook();
    void closeLabelEndsTheProgram();
    void restartInsideTheProgramRunsTheLoadAgain();
    void lastClosedScreenEndsTheRun();
    void firstRunOnAFullDiskEndsQuietly_data();
    void firstRunOnAFullDiskEndsQuietly();
    void hugePhotoIsShownSmall();
    void onlyTheGamesOwnLeftoversAreRemoved_data();
    void onlyTheGamesOwnLeftoversAreRemoved();
};

// The window is on screen before any load step runs, and the colour file's colours before the
// topics are read; the steps then give what they always gave.
void TestFrmStart::windowIsPaintedBeforeTheLoadSteps()
{
    StartUp run;
    // The file's presence alone selects English; its contents are empty.
    run.folder.write(QStringLiteral("English.txt"), "");
    run.folder.write(QStringLiteral("Color.txt"), "255\r\n");
    FrmStart &screen = run.launch();
    // launch() does not run the event loop, so the window is shown but not painted and the load
    // must still be waiting.
    QVERIFY(screen.isVisible());
    QVERIFY(screen.loadPending());

    // What each paint of the window finds done: the colour file read (step 3), the language
    // chosen (6), the topic folder made (8), the topics loaded (10), the settings written (11),
    // the progress line running.
    QStringList paints;
    const SharedState &s = run.state();
    // Adds one string of six digits per paint, in the order colour, language, topic folder,
    // topics, settings file, timer. "100000" means that only the colour file has been dealt with.
    PaintWatch watch(&screen, [&] {
        const auto done = [](bool step) { return step ? QStringLiteral("1") : QStringLiteral("0"); };
        paints << done(s.gColorBase == rgb(255, 0, 0)) + done(s.gEnglish) + done(QFileInfo::exists(run.folder.file(QStringLiteral("Topics"))))
                      + done(!s.gTopics.isEmpty()) + done(QFileInfo::exists(run.folder.file(QStringLiteral("QX-Config.ini"))))
                      + done(run.control<QTimer>(QStringLiteral("tmrBar"))->isActive());
    });
    QVERIFY(run.waitForLoad());
    // Without this check first() would be called on an empty list if no paint had come.
    QVERIFY(!paints.isEmpty());
    // The watcher was installed after launch() but before the event loop ran, so the first entry
    // belongs to the window's very first paint.
    QCOMPARE(paints.first(), QStringLiteral("000000"));
    // The looks step shows its colours at once, before the topic folder is even looked at.
    QCOMPARE(paints.value(1), QStringLiteral("100000"));

    QCOMPARE(s.gColorBase, rgb(255, 0, 0));
    QCOMPARE(run.control<Label>(QStringLiteral("lblSub"))->ink(), rgb(255, 0, 0));
    QVERIFY(s.gEnglish);
    QCOMPARE(s.gTopics.size(), 1);
    QVERIFY(run.folder.read(QStringLiteral("Topics/DEMO.txt")).startsWith("SAMPLE PHRASES\r\n"));
    QCOMPARE(run.folder.read(QStringLiteral("QX-Config.ini")), kDefaultSettings);
    QVERIFY(run.control<QTimer>(QStringLiteral("tmrBar"))->isActive());
    run.ticks(34);
    QVERIFY(run.program->isOpen(ScreenId::Menu));
}

// The background (on the window and on the title band) and the logo, decoded while the
// controls are made, are all in place at the window's first paint, pixel for pixel.
void TestFrmStart::firstPaintHasTheShippedPictures()
{
    StartUp run;
    FrmStart &screen = run.launch();
    const QStringList names{controlName(QStringLiteral("imgBack"), 0), controlName(QStringLiteral("imgBack"), 1), QStringLiteral("Image1")};
    QList<QImage> painted;
    // Keeps the pictures of the first paint only; later paints find the list filled and add
    // nothing.
    PaintWatch watch(&screen, [&] {
        if (painted.isEmpty())
            for (const QString &name : names)
                painted << run.control<Picture>(name)->picture().toImage();
    });
    QVERIFY(run.waitForLoad());
    // Three images if a paint was seen, none otherwise; checked first so that the at() calls below
    // stay in range.
    QCOMPARE(painted.size(), names.size());
    const QImage background = QPixmap(QStringLiteral(":/pictures/background.jpg")).toImage();
    const QImage logo = QPixmap(QStringLiteral(":/pictures/logo.png")).toImage();
    // Two null images compare equal, so pictures absent from the resources would otherwise pass
    // unnoticed.
    QVERIFY(!background.isNull() && !logo.isNull());
    QCOMPARE(painted.at(0), background);
    QCOMPARE(painted.at(1), background);
    QCOMPARE(painted.at(2), logo);
}

void TestFrmStart::emptyFolderGetsTopicsAndSettings_data()
{
    QTest::addColumn<QString>("englishMarker");  // "", "file" or "folder"
    QTest::addColumn<QString>("topicFolder");
    QTest::addColumn<QString>("otherFolder");
    QTest::addColumn<QByteArray>("firstLine");

    // The byte f1 is the letter ñ in Latin-1: the sample topic is stored with one byte per
    // character, not as UTF-8.
    QTest::newRow("Spanish") << "" << "Temas" << "Topics" << QByteArray("FRASES DE MUESTRA [espa\xf1ol]\r\n");
    QTest::newRow("English file") << "file" << "Topics" << "Temas" << QByteArray("SAMPLE PHRASES\r\n");
    // A folder called English.txt switches the language as well, so what counts is that the name
    // exists.
    QTest::newRow("English folder") << "folder" << "Topics" << "Temas" << QByteArray("SAMPLE PHRASES\r\n");
}

void TestFrmStart::emptyFolderGetsTopicsAndSettings()
{
    QFETCH(QString, englishMarker);
    QFETCH(QString, topicFolder);
    QFETCH(QString, otherFolder);
    QFETCH(QByteArray, firstLine);

    StartUp run;
    if (englishMarker == QLatin1String("file"))
        run.folder.write(QStringLiteral("English.txt"), QByteArray());
    else if (englishMarker == QLatin1String("folder"))
        QVERIFY(QDir(run.folder.path()).mkdir(QStringLiteral("English.txt")));
    run.start();

    const QByteArray demo = run.folder.read(topicFolder + QStringLiteral("/DEMO.txt"));
    QVERIFY(demo.startsWith(firstLine));
    // Together with the check after it this means 51 complete lines, each ended by CR LF, with no
    // loose text at the end.
    QCOMPARE(demo.count("\r\n"), 51);
    QVERIFY(demo.endsWith("\r\n"));
    // Only the folder of the chosen language may be created.
    QVERIFY(!QFileInfo::exists(run.folder.file(otherFolder)));
    QCOMPARE(run.folder.read(QStringLiteral("QX-Config.ini")), kDefaultSettings);
    QCOMPARE(run.state().gEnglish, !englishMarker.isEmpty());
    // The toolkit's own texts follow the language decided here.
    QCOMPARE(run.platform.languages, QList<bool>{!englishMarker.isEmpty()});
    QCOMPARE(run.state().gTopics.size(), 1);
    // With one topic loaded gTopics has size 1 but gTopicCount is 0, so the two cannot be used in
    // place of each other.
    QCOMPARE(run.state().gTopicCount, Integer(0));
    QVERIFY(run.state().gSoundOn && run.state().gFirstLetter && run.state().gSettingsLoaded);
    QVERIFY(run.platform.messages.isEmpty());
}

void TestFrmStart::existingSettingsFileIsLeftAlone()
{
    StartUp run;
    // Differs from the defaults in its very first line, so both an overwrite and an early reading,
    // which would set gDesign to 3, would be seen.
    const QByteArray mine("3\r\n0\r\n1\r\n1\r\n1\r\n0\r\n1\r\n0\r\n2\r\n1\r\n4\r\n");
    run.folder.write(QStringLiteral("QX-Config.ini"), mine);
    run.start();
    QCOMPARE(run.folder.read(QStringLiteral("QX-Config.ini")), mine);
    // Not read here either: the game screen reads it on its first load.
    QVERIFY(!run.state().gSettingsLoaded);
    QCOMPARE(run.state().gDesign, Integer(0));
}

void TestFrmStart::topicFolderWithoutTopicGetsTheSample()
{
    StartUp run;
    // The topic folder exists here and is not empty, but holds no .txt file; that too must bring
    // the sample in.
    run.folder.write(QStringLiteral("Temas/notes.doc"), "not a topic");
    run.start();
    QVERIFY(run.folder.read(QStringLiteral("Temas/DEMO.txt")).startsWith("FRASES DE MUESTRA"));
    QCOMPARE(run.state().gTopics.size(), 1);
    QCOMPARE(run.state().gTopics.at(0).at(1), QStringLiteral("DANZA"));
}

void TestFrmStart::colourFile_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<Long>("base");

    const Long blue = rgb(20, 140, 220);
    // The number holds red in its lowest byte, then green, then blue: 255 is red, 65280 (255 *
    // 256) green and 16711680 (255 * 65536) blue.
    QTest::newRow("red") << QByteArray("255\r\n") << rgb(255, 0, 0);
    // The 0 on the last line replaces the 255 before it, and a 0 gives the default blue rather
    // than black.
    QTest::newRow("last line counts") << QByteArray("255\r\n0\r\n") << blue;
    QTest::newRow("last of several") << QByteArray("0\r\n65280\r\n") << rgb(0, 255, 0);
    QTest::newRow("no final line end") << QByteArray("16711680") << rgb(0, 0, 255);
    // Leading blanks are skipped and reading stops at the first character that does not belong to
    // the number.
    QTest::newRow("leading number") << QByteArray("  255 red\r\n") << rgb(255, 0, 0);
    // An exact half goes to the even neighbour: 254.5 becomes 254 and, in the next row, 255.5
    // becomes 256. Rounding halves up would give 255 here.
    QTest::newRow("half to even, down") << QByteArray("254.5\r\n") << Long(254);
    QTest::newRow("half to even, up") << QByteArray("255.5\r\n") << Long(256);
    QTest::newRow("not a number") << QByteArray("red\r\n") << blue;
    QTest::newRow("empty file") << QByteArray() << blue;
    // 16777216 is 2 to the power of 24, the first value that no longer fits three colour bytes.
    QTest::newRow("beyond 24 bits") << QByteArray("16777216\r\n") << blue;
    QTest::newRow("negative") << QByteArray("-255\r\n") << blue;
    QTest::newRow("huge") << QByteArray("99999999999999999999999\r\n") << blue;
    // The length is given because the data contains zero bytes; without it the array would end at
    // the first one and merely repeat the empty-file row.
    QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe\x89PNG\r\n\x1a\n\x00", 13) << blue;
}

void TestFrmStart::colourFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(Long, base);

    StartUp run;
    run.folder.write(QStringLiteral("Color.txt"), contents);
    run.start();
    QCOMPARE(run.state().gColorBase, base);
    QCOMPARE(run.state().gColorAccent, base);
    // The colour must reach the controls as well as the shared state, here the progress line and
    // the subtitle.
    QCOMPARE(run.control<Line>(QStringLiteral("lnGo"))->color(), base);
    QCOMPARE(run.control<Label>(QStringLiteral("lblSub"))->ink(), base);
    // A colour file is never a reason to skip the rest of the load.
    QVERIFY(QFileInfo::exists(run.folder.file(QStringLiteral("QX-Config.ini"))));
}

void TestFrmStart::failingStepEndsTheLoadQuietly_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("colourApplied");   // step 3 ran: the colour file's 255
    QTest::addColumn<bool>("englishApplied");  // step 6 ran
    QTest::addColumn<bool>("topicsLoaded");    // step 10 ran
    QTest::addColumn<bool>("settingsWritten"); // step 11 ran

    // The four flags follow the order of the load steps, so a row reads as true up to the failing
    // step and false after it. Here step 3 itself fails and everything stays at its start value.
    QTest::newRow("colour file unreadable") << "colour folder" << false << false << false << false;
    // The colour is applied but the language is not, which puts the reading of the picture after
    // step 3 and before step 6.
    QTest::newRow("picture corrupt") << "corrupt picture" << true << false << false << false;
    QTest::newRow("picture is a folder") << "picture folder" << true << false << false << false;
    // The colour file and the English marker are written to the folder that exists, not to the one
    // the program is given, so neither can take effect.
    QTest::newRow("program folder gone") << "no folder" << false << false << false << false;
    // Step 6 has run, but without a topic folder there are no topics, and the settings of step 11
    // are not written either.
    QTest::newRow("topic folder cannot be made") << "dangling link" << true << true << false << false;
    QTest::newRow("topic folder is a file") << "topic file" << true << true << false << false;
    QTest::newRow("no fault") << "" << true << true << true << true;
}

void TestFrmStart::failingStepEndsTheLoadQuietly()
{
    QFETCH(QString, fault);
    QFETCH(bool, colourApplied);
    QFETCH(bool, englishApplied);
    QFETCH(bool, topicsLoaded);
    QFETCH(bool, settingsWritten);

    StartUp run;
    run.folder.write(QStringLiteral("English.txt"), "");
    if (fault == QLatin1String("colour folder"))
        QVERIFY(QDir(run.folder.path()).mkdir(QStringLiteral("Color.txt")));
    else
        run.folder.write(QStringLiteral("Color.txt"), "255\r\n");
    // This file can be opened but not decoded, while in the next fault the name belongs to a
    // folder and cannot be read as a file.
    if (fault == QLatin1String("corrupt picture"))
        run.folder.write(QStringLiteral("Pic.jpg"), QByteArray("\xff\xd8\xff\xe0 this is no picture", 24));
    if (fault == QLatin1String("picture folder"))
        QVERIFY(QDir(run.folder.path()).mkdir(QStringLiteral("Pic.jpg")));
    if (fault == QLatin1String("topic file"))
        run.folder.write(QStringLiteral("Topics"), "a file where the folder should be");
    // A folder that has gone, or a topic folder name taken by a link to nowhere: the topic
    // folder cannot be created either way (permissions would not stop a test run as root).
    if (fault == QLatin1String("no folder"))
        run.programFolder = run.folder.file(QStringLiteral("gone"));
    if (fault == QLatin1String("dangling link"))
        QVERIFY(QFile::link(run.folder.file(QStringLiteral("nowhere")), run.folder.file(QStringLiteral("Topics"))));

    run.start();
    const SharedState &s = run.state();
    QCOMPARE(s.gColorBase, colourApplied ? rgb(255, 0, 0) : rgb(20, 140, 220));
    QCOMPARE(s.gEnglish, englishApplied);
    // The tooltip shows whether the language reached the controls, which the flag in the shared
    // state alone does not prove.
    QCOMPARE(run.control<Label>(QStringLiteral("lblEsc"))->toolTip(),
             englishApplied ? QStringLiteral(" Close ") : QStringLiteral(" Cerrar "));
    QCOMPARE(s.gTopics.isEmpty(), !topicsLoaded);
    // Looks in the folder the program was given, which differs from run.folder in the "no folder"
    // row.
    QCOMPARE(QFileInfo::exists(QDir(run.programFolder).filePath(QStringLiteral("QX-Config.ini"))), settingsWritten);
    // Quiet means neither a message nor a beep, whichever step failed.
    QVERIFY(run.platform.messages.isEmpty());
    QCOMPARE(run.platform.beeps, 0);

    // The timer runs all the same and the start-up goes on to the menu.
    QVERIFY(run.control<QTimer>(QStringLiteral("tmrBar"))->isActive());
    run.ticks(34);
    QVERIFY(run.program->isOpen(ScreenId::Menu));
    QVERIFY(!run.program->isOpen(ScreenId::Start));
}

void TestFrmStart::subtitleSlidesAndBounces_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("lineEnd");

    // The subtitle starts at 3000 and moves 100 twips a tick; the line's end starts at 1950 and
    // moves 120. After 14 ticks that gives 3000 + 1400 = 4400 and 1950 + 1680 = 3630.
    QTest::newRow("loaded") << 0 << 3000 << 1950;
    QTest::newRow("first tick") << 1 << 3100 << 2070;
    QTest::newRow("just short") << 14 << 4400 << 3630;
    // Tick 15 carries the subtitle to 4500, past its resting place; tick 16 puts it back to 4470,
    // where it stays while the line goes on growing.
    QTest::newRow("overshoot") << 15 << 4500 << 3750;
    QTest::newRow("bounce") << 16 << 4470 << 3870;
    QTest::newRow("settled") << 17 << 4470 << 3990;
    // 1950 + 33 * 120 = 5910, the last length before the tick that opens the menu.
    QTest::newRow("line full") << 33 << 4470 << 5910;
}

void TestFrmStart::subtitleSlidesAndBounces()
{
    QFETCH(int, ticks);
    QFETCH(int, left);
    QFETCH(int, lineEnd);

    StartUp run;
    run.start();
    run.ticks(ticks);
    QCOMPARE(run.control<Label>(QStringLiteral("lblSub"))->left(), left);
    const Line *line = run.control<Line>(QStringLiteral("lnGo"));
    QCOMPARE(line->x2(), lineEnd);
    // Only the right end of the line moves; its start stays at 1920.
    QCOMPARE(line->x1(), 1920);
}

void TestFrmStart::menuOpensOnTheThirtyFourthTick()
{
    StartUp run;
    // The unusual size of 40 by 20 identifies this picture again on the menu.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    QVERIFY(picture.save(run.folder.file(QStringLiteral("Pic.jpg")), "JPG"));
    run.start();
    // Set after the load, so the 1000 found below must come from the step to the menu.
    run.state().gScore = 5;

    // One tick short of the change, which fixes the exact tick and not only the outcome.
    run.ticks(33);
    QVERIFY(run.program->isOpen(ScreenId::Start));
    QVERIFY(!run.program->isOpen(ScreenId::Menu));

    run.ticks(1);
    QVERIFY(!run.program->isOpen(ScreenId::Start));
    QVERIFY(run.program->isOpen(ScreenId::Menu));
    QCOMPARE(run.state().gScore, 1000.0);
    QCOMPARE(run.state().gScoreSaved, 1000.0);
    // The picture beside the program reaches the menu.
    QCOMPARE(run.program->screen(ScreenId::Menu)->backgroundPicture().size(), QSize(40, 20));
}

void TestFrmStart::missingFontStopsOnThePanel()
{
    StartUp run(false);
    run.start();
    const Frame *panel = run.control<Frame>(QStringLiteral("frmeFont"));
    // The missing font is not reported during the load; the panel appears when the progress line
    // is full.
    QVERIFY(panel->isHidden());
    run.ticks(34);
    QVERIFY(run.program->isOpen(ScreenId::Start));
    QVERIFY(!run.program->isOpen(ScreenId::Menu));
    QVERIFY(!panel->isHidden());
    // The panel lies at the left edge with its lower edge at 4455 twips, computed from top and
    // height.
    QCOMPARE(panel->left(), 0);
    QCOMPARE(panel->top() + panel->twipsHeight(), 4455);
    // A timer still running would keep calling the tick handler behind the panel.
    QVERIFY(!run.control<QTimer>(QStringLiteral("tmrBar"))->isActive());

    // The added button goes on to the menu as the full progress line would with the font.
    run.screen()->lblContinue_Click();
    QVERIFY(run.program->isOpen(ScreenId::Menu));
    QVERIFY(!run.program->isOpen(ScreenId::Start));
    QCOMPARE(run.state().gScore, 1000.0);
}

void TestFrmStart::panelOnlyWithoutEitherRoundedFont_data()
{
    QTest::addColumn<QStringList>("fonts");
    QTest::addColumn<bool>("panel");
    QTest::newRow("the design font") << QStringList{kRoundedFamily} << false;
    QTest::newRow("the stand-in only") << QStringList{kRoundedStandIn} << false;
    QTest::newRow("both") << QStringList{kRoundedFamily, kRoundedStandIn} << false;
    // A font is installed, but neither of the two rounded ones, so the panel does not depend on
    // the list being empty.
    QTest::newRow("neither") << QStringList{QStringLiteral("DejaVu Sans")} << true;
}

void TestFrmStart::panelOnlyWithoutEitherRoundedFont()
{
    QFETCH(QStringList, fonts);
    QFETCH(bool, panel);
    StartUp run(false);
    // Replaces the whole list before start(), so the row alone decides which fonts exist.
    run.platform.installedFonts = fonts;
    run.start();
    run.ticks(34);
    // The start-up screen stays, on its panel, or has handed over to the menu.
    QCOMPARE(run.program->isOpen(ScreenId::Menu), !panel);
    QCOMPARE(run.program->isOpen(ScreenId::Start), panel);
    if (panel)
        QVERIFY(!run.control<Frame>(QStringLiteral("frmeFont"))->isHidden());
}

void TestFrmStart::panelButton_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("fontFile");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("armed");
    QTest::addColumn<QString>("continueCaption");

    // The caption before the first click depends on language and font file; the one after it
    // depends on the language only.
    QTest::newRow("Spanish, no file") << false << false << "BUSCAR &FUENTE" << "&REINICIAR JUEGO" << "&CONTINUAR";
    QTest::newRow("Spanish, font file") << false << true << "ABRIR FUENTE" << "&REINICIAR JUEGO" << "&CONTINUAR";
    QTest::newRow("English, no file") << true << false << "SEARCH &FONT" << "&REBOOT ALL" << "&CONTINUE";
    QTest::newRow("English, font file") << true << true << "OPEN &FONT" << "&REBOOT ALL" << "&CONTINUE";
}

void TestFrmStart::panelButton()
{
    QFETCH(bool, english);
    QFETCH(bool, fontFile);
    QFETCH(QString, first);
    QFETCH(QString, armed);
    QFETCH(QString, continueCaption);

    StartUp run(false);
    if (english)
        run.folder.write(QStringLiteral("English.txt"), "");
    // The file holds just the word "font", so the button goes by the file's name and presence, not
    // by its contents.
    if (fontFile)
        run.folder.write(QStringLiteral("ARLRDBD.ttf"), "font");
    FrmStart &start = run.start();
    Label *action = run.control<Label>(QStringLiteral("lblAction"));
    QCOMPARE(action->caption(), first);
    QCOMPARE(run.control<Label>(QStringLiteral("lblContinue"))->caption(), continueCaption);

    // The button works in two stages. The first click opens the font file if it is beside the
    // program, otherwise a web page, and changes the caption; nothing is restarted yet.
    start.lblAction_Click();
    if (fontFile) {
        QCOMPARE(run.platform.openedFiles, QStringList{run.folder.file(QStringLiteral("ARLRDBD.ttf"))});
        QVERIFY(run.platform.openedUrls.isEmpty());
    } else {
        QCOMPARE(run.platform.openedUrls.size(), 1);
        QVERIFY(run.platform.openedUrls.first().startsWith(QLatin1String("https://")));
        QVERIFY(run.platform.openedFiles.isEmpty());
    }
    QCOMPARE(action->caption(), armed);
    QVERIFY(run.platform.startedPrograms.isEmpty());
    QVERIFY(run.platform.exitCodes.isEmpty());

    // The second use starts this program again, keeping its folder, and ends this process.
    start.lblAction_Click();
    // The executable followed by the arguments given in launch(), so the new process works on the
    // same folder.
    const QStringList restart{kExecutable, QStringLiteral("--folder"), run.folder.path()};
    QCOMPARE(run.platform.startedPrograms, QList<QStringList>{restart});
    QCOMPARE(run.platform.exitCodes, QList<int>{0});
    // Still one in total: the second click restarts and does not open the file or page again.
    QCOMPARE(run.platform.openedFiles.size() + run.platform.openedUrls.size(), 1);
}

void TestFrmStart::panelKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("panelShown");
    QTest::addColumn<int>("opened");  // files and pages asked for
    QTest::addColumn<bool>("menu");

    // In these three rows the panel is still hidden after 10 ticks, and its keys must do nothing.
    QTest::newRow("R before the panel") << int(Qt::Key_R) << false << 0 << false;
    QTest::newRow("F before the panel") << int(Qt::Key_F) << false << 0 << false;
    QTest::newRow("C before the panel") << int(Qt::Key_C) << false << 0 << false;
    // R and F both work the action button. On its first use that opens the page, so R does not
    // restart anything yet, although the armed captions carry R as their access letter.
    QTest::newRow("R") << int(Qt::Key_R) << true << 1 << false;
    QTest::newRow("F") << int(Qt::Key_F) << true << 1 << false;
    // C works the continue button: nothing is opened and the menu appears at once.
    QTest::newRow("C") << int(Qt::Key_C) << true << 0 << true;
    QTest::newRow("other key") << int(Qt::Key_X) << true << 0 << false;
}

void TestFrmStart::panelKeys()
{
    QFETCH(int, key);
    QFETCH(bool, panelShown);
    QFETCH(int, opened);
    QFETCH(bool, menu);

    StartUp run(false);
    run.start();
    // 34 ticks fill the line and bring up the panel, as no font is installed; 10 leave the screen
    // in the middle of its progress.
    run.ticks(panelShown ? 34 : 10);
    QTest::keyClick(run.screen(), Qt::Key(key));
    QCOMPARE(run.platform.openedUrls.size() + run.platform.openedFiles.size(), opened);
    QCOMPARE(run.program->isOpen(ScreenId::Menu), menu);
    QVERIFY(run.platform.startedPrograms.isEmpty());
}

void TestFrmStart::panelButtonsShowTheirPressedLook()
{
    StartUp run(false);
    run.start();
    run.ticks(34);
    run.screen()->show();
    Label *action = run.control<Label>(QStringLiteral("lblAction"));
    const Shape *highlight = run.control<Shape>(QStringLiteral("shpAction"));
    QVERIFY(!highlight->isFilled());
    // Press and release are sent separately so that the look in between can be checked.
    QTest::mousePress(action, Qt::LeftButton);
    QVERIFY(highlight->isFilled());
    QTest::mouseRelease(action, Qt::LeftButton);
    QVERIFY(!highlight->isFilled());
    // Releasing over the label completes a click, so the button is now at its second stage.
    QCOMPARE(action->caption(), QStringLiteral("&REINICIAR JUEGO"));

    Label *close = run.control<Label>(QStringLiteral("lblEsc"));
    QTest::mousePress(close, Qt::LeftButton);
    QVERIFY(!close->isTransparent());
    // The label is transparent at rest; its grey background shows only while it is pressed.
    QCOMPARE(close->backColor(), rgb(224, 224, 224));
    QTest::mouseRelease(close, Qt::LeftButton);
    QVERIFY(close->isTransparent());
}

void TestFrmStart::closeLabelEndsTheProgram()
{
    StartUp run;
    run.start();
    run.ticks(5);
    run.screen()->lblEsc_Click();
    // The fake platform notes the exit code instead of ending the process, so the test can go on
    // and check that nothing was started.
    QCOMPARE(run.platform.exitCodes, QList<int>{0});
    QVERIFY(run.platform.startedPrograms.isEmpty());
}

void TestFrmStart::restartInsideTheProgramRunsTheLoadAgain()
{
    StartUp run;
    run.start();
    run.ticks(34);
    SharedState &s = run.state();
    // Three values with different fates: the restart must keep gOptionsOpened, clear gHardScore
    // and let the score return to 1000 on the way to the menu.
    s.gOptionsOpened = true;
    s.gScore = 40;
    s.gHardScore = true;
    // A topic added while the program runs is seen after the restart.
    run.folder.write(QStringLiteral("Temas/ZOO.txt"), "ANIMALES\r\nleon\r\n");

    // Called with the menu as the screen it comes from; the start screen is open at once, and the
    // menu must be closed by the time the load has finished.
    eRebootGame(*run.program, ScreenId::Menu);
    QVERIFY(run.program->isOpen(ScreenId::Start));
    QVERIFY(run.waitForLoad());
    QVERIFY(!run.program->isOpen(ScreenId::Menu));
    QVERIFY(s.gOptionsOpened);
    QVERIFY(!s.gHardScore);
    // The sample written by the first load and the ZOO.txt added since: the topics are read again,
    // not appended to the old list.
    QCOMPARE(s.gTopics.size(), 2);
    // The subtitle is back at its starting place, so the 34 ticks count from the beginning again.
    QCOMPARE(run.control<Label>(QStringLiteral("lblSub"))->left(), 3000);
    run.ticks(34);
    QVERIFY(run.program->isOpen(ScreenId::Menu));
    QCOMPARE(s.gScore, 1000.0);
}

void TestFrmStart::lastClosedScreenEndsTheRun()
{
    StartUp run;
    run.start();
    // The spy is in place before the change of screens, so a signal sent too early between start
    // screen and menu would be counted.
    QSignalSpy ended(run.program.get(), &Program::lastScreenClosed);
    run.ticks(34);
    QCOMPARE(ended.count(), 0);  // the menu was shown before the start-up screen closed
    run.program->screen(ScreenId::Menu)->close();
    QCOMPARE(ended.count(), 1);
}

void TestFrmStart::firstRunOnAFullDiskEndsQuietly_data()
{
    QTest::addColumn<WriteFault>("fault");  // None: a real full disk
    QTest::newRow("full disk") << WriteFault::None;
    // This row needs no mounted file system: the fault is injected through the platform, so it
    // also runs without root rights.
    QTest::newRow("failing flush") << WriteFault::Flush;
}

void TestFrmStart::firstRunOnAFullDiskEndsQuietly()
{
    QFETCH(WriteFault, fault);
    StartUp run;
    // Declared after run and therefore destroyed before it, ahead of the folder it was set up on.
    FullDisk disk(run.folder.path());
    if (fault == WriteFault::None && !disk.mounted())
        QSKIP("a full file system needs root to mount it");
    {
        // The inner block limits the injected fault to the load; the ticks afterwards run without
        // it.
        InjectedWriteFault injected(run.platform, fault);
        // The disk is filled last, just before the start, so the load meets it already full.
        if (fault == WriteFault::None)
            disk.fill();
        run.start();
    }
    // The sample could not be written: no empty DEMO.txt that would load as an empty topic
    // (and stay on every later run), no message, and the start-up goes on.
    QVERIFY(QFileInfo(run.folder.file(QStringLiteral("Temas"))).isDir());
    QVERIFY(!QFileInfo::exists(run.folder.file(QStringLiteral("Temas/DEMO.txt"))));
    QVERIFY(run.state().gTopics.isEmpty());
    QVERIFY(run.platform.messages.isEmpty());
    // The settings file is no different: not written, and its writer beeps.
    QVERIFY(!QFileInfo::exists(run.folder.file(QStringLiteral("QX-Config.ini"))));
    // Exactly one beep, from the settings file; the sample topic that could not be written adds
    // none.
    QCOMPARE(run.platform.beeps, 1);
    run.ticks(34);
    QVERIFY(run.program->isOpen(ScreenId::Menu));
}

namespace {

// The process's peak memory since the last reset (Linux: the high-water mark of its resident
// set, which writing 5 to clear_refs brings down to what is resident now). -1 where unknown.
long peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // From a line such as "VmHWM:   51200 kB" the six characters of the label are cut, the
        // blanks trimmed and the part before the next space read, giving 51200.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Returns false where the file cannot be opened, as on systems other than Linux; the caller then
// leaves out the memory check.
bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

}  // namespace

void TestFrmStart::hugePhotoIsShownSmall()
{
    StartUp run;
    run.folder.write(QStringLiteral("English.txt"), "");
    {
        // A real camera's 48 megapixels; decoded whole it would take 192 MB, beyond the
        // toolkit's image allocation limit.
        QImage photo(8000, 6000, QImage::Format_Grayscale8);
        photo.fill(200);
        QVERIFY(photo.save(run.folder.file(QStringLiteral("Pic.jpg")), "JPEG", 50));
    }
    // The block above has ended and with it the photo's own pixels, 8000 * 6000 bytes of grey, so
    // they do not count towards the peak measured from here on.
    const bool measured = resetPeakMemory();
    const long before = peakMemoryKiB();
    FrmStart &w = run.start();
    // The growth of the peak, not of the memory in use now, so a large buffer that was freed again
    // during the load is still seen. It means something only if both readings worked, which is
    // checked before it is used.
    const long grown = peakMemoryKiB() - before;

    // The load went on past the picture: the language and the topics are there.
    QVERIFY(run.state().gEnglish);
    QCOMPARE(run.state().gTopics.size(), 1);
    QVERIFY(QFileInfo::exists(run.folder.file(QStringLiteral("QX-Config.ini"))));
    // The picture is the one shown, read no larger than the windows it is drawn on.
    const QPixmap shown = run.control<Picture>(controlName(QStringLiteral("imgBack"), 0))->picture();
    // A null pixmap has size 0 by 0 and would pass the size limits below.
    QVERIFY(!shown.isNull());
    // The limits are a quarter of the photo's width and height, so a picture decoded at full size
    // cannot pass.
    QVERIFY2(shown.width() <= 2000 && shown.height() <= 1500, qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
    // The photo is an even grey of 200, so one pixel of the drawn window tells whether it is on
    // screen.
    QCOMPARE(QColor(w.grab().toImage().pixel(20, 20)).red(), 200);
    // Whole, the photo would have cost 48 MB as grey and 192 MB as colour; scaled while it is
    // decoded it costs a few.
    if (measured && before > 0)
        QVERIFY2(grown < 24 * 1024, qPrintable(QStringLiteral("the load took %1 KiB more").arg(grown)));
    run.ticks(34);
    Screen *menu = run.program->screen(ScreenId::Menu);
    QVERIFY(menu);
    // The menu must show the same photo, so the picture handed over is the reduced one, drawn
    // again there.
    QCOMPARE(QColor(menu->grab().toImage().pixel(5, 5)).red(), 200);
}

void TestFrmStart::onlyTheGamesOwnLeftoversAreRemoved_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("kept");

    // The player's own files, of any name, beside the game and in the topic folders.
    QTest::newRow("topic copy, mixed case") << QStringLiteral("Temas/ZOO.txt.MyCopy") << true;
    QTest::newRow("topic copy, another") << QStringLiteral("Temas/ZOO.txt.OldOne") << true;
    QTest::newRow("topic copy, small letters") << QStringLiteral("Temas/ZOO.txt.backup") << true;
    QTest::newRow("settings copy") << QStringLiteral("QX-Config.ini.Backup") << true;
    QTest::newRow("settings copy, random letters") << QStringLiteral("QX-Config.ini.XyZabc") << true;
    QTest::newRow("English topic copy") << QStringLiteral("Topics/DEMO.txt.qWeRtY") << true;
    QTest::newRow("hidden file of the player") << QStringLiteral("Temas/.ZOO.txt.swp") << true;
    QTest::newRow("the tag without the hidden dot") << QStringLiteral("Temas/ZOO.txt.quorvix-save-AbC123") << true;
    // What a save of the game that was cut short leaves.
    QTest::newRow("cut settings save") << QStringLiteral(".QX-Config.ini.quorvix-save-AbC123") << false;
    QTest::newRow("cut topic save") << QStringLiteral("Temas/.ZOO.txt.quorvix-save-qWeRtY") << false;
    QTest::newRow("cut English topic save") << QStringLiteral("Topics/.DEMO.txt.quorvix-save-Zz9zZZ") << false;
    // Names not UTF-8 (a topic copied from a Windows system, saved once and cut short) are
    // listed and judged as any other, in the start-up's folder and in the other language's.
    QTest::newRow("cut save of a topic named in Windows bytes")
        << fileNameFromBytes("Temas/.CAF\xC9.txt.quorvix-save-AbC123") << false;
    QTest::newRow("the same in the other folder") << fileNameFromBytes("Topics/.CAF\xC9.txt.quorvix-save-AbC123") << false;
    QTest::newRow("a player's hidden file named in Windows bytes") << fileNameFromBytes("Temas/.CAF\xC9.txt.swp") << true;
    // A link of that name is the player's (the file it names is not the game's to remove).
    QTest::newRow("link named as a cut topic save") << QStringLiteral("link:Temas/.ZOO.txt.quorvix-save-qWeRtY")
                                                    << true;
}

void TestFrmStart::onlyTheGamesOwnLeftoversAreRemoved()
{
    QFETCH(QString, name);
    QFETCH(bool, kept);
    StartUp run;
    run.folder.write(QStringLiteral("QX-Config.ini"), kDefaultSettings);
    if (name.startsWith(QLatin1String("link:"))) {
        name = name.mid(5);
        run.folder.write(QStringLiteral("Temas/target.txt"), "the file's own text");
        QVERIFY(QFile::link(run.folder.file(QStringLiteral("Temas/target.txt")), run.folder.file(name)));
    } else {
        run.folder.writeNamed(fileNameBytes(name), "the file's own text");
    }
    run.start();
    QCOMPARE(fileKindAt(run.folder.file(name), false) != FileKind::Missing, kept);
    if (kept)
        QCOMPARE(run.folder.readNamed(fileNameBytes(name)), QByteArray("the file's own text"));
    QCOMPARE(run.folder.read(QStringLiteral("QX-Config.ini")), kDefaultSettings);
}

QTEST_MAIN(TestFrmStart)
#include "tst_frm_start.moc"
