/*
 * Exercises the settings screen together with the settings file it reads on opening and rewrites
 * on every change. OptionsRun prepares the shared state, writes the file if one is given and only
 * then opens the screen, so the load itself is part of what is tested; its helpers then turn the
 * file, the check marks and the design squares into values to compare. The file has eleven lines,
 * and counted from 0 they hold the design (0), sounds (1), Wikipedia (2), hard score (4), infinite
 * score (5), clock (6), first letter (7) and last topic (10). Most changes are made with mouse and
 * key events on the controls.
 */
#include "app/program.h"
#include "core/game_rules.h"
#include "screens/frm_options.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"
#include "ui/controls.h"
#include "ui/symbol_label.h"

#include <QFile>
#include <functional>
#include <QtTest>

using namespace qx;

namespace {

const QString kSettings = QStringLiteral("QX-Config.ini");
// The colour of the check bars until their first press. It is not the base colour, so a test with
// another base can tell the two apart.
constexpr Long kBarBlue = rgb(0, 140, 220);

// The settings screen opened on a folder holding `file` (one line per entry, none: no file),
// with the colours a start-up leaves.
struct OptionsRun {
    ProgramFolder folder;
    FakePlatform platform;
    // Takes the platform and the folder's path, so both have to be declared before it and outlive
    // it.
    Program program{platform, folder.path(), QStringLiteral("quorvix"), {}};

    // A base of 0 means keep the start colours, so black cannot be asked for. Without a file value
    // nothing is written, which is how a missing file is tested.
    explicit OptionsRun(const std::optional<QStringList> &file, bool english = false, Long base = 0,
                        const std::function<void(SharedState &)> &before = {})
    {
        SharedState &s = program.state();
        // Runs first, so whatever it does to the language or the start colours is overwritten by
        // the lines below.
        if (before)
            before(s);
        s.gEnglish = english;
        s.setStartColours();
        if (base)
            s.gColorBase = s.gColorAccent = base;
        // Has to come before showScreen, because opening the screen reads the file. Each entry
        // ends in CR LF, the last one included.
        if (file)
            folder.write(kSettings, (file->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        program.showScreen(ScreenId::Options);
    }
    // The body runs before the members are destroyed, so widgets waiting for deletion go while the
    // program and platform still exist. Tests that hold two runs at once depend on this too.
    ~OptionsRun() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    SharedState &s() { return program.state(); }
    FrmOptions &screen() { return program.frmOptions(); }

    QStringList lines() const
    {
        QString text = QString::fromLatin1(folder.read(kSettings));
        // Drops the final CR LF, which would otherwise give an extra empty entry: "0\r\n1\r\n"
        // becomes "0" and "1". An empty text gives an empty list, not a list of one empty string.
        text.chop(2);
        return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
    }
    // Removes the file, so that the next write is seen even when it writes the same lines.
    void removeFile() const { QFile::remove(folder.file(kSettings)); }
    bool fileExists() const { return QFile::exists(folder.file(kSettings)); }

    QString checks()
    {
        QString marks;
        // Row 0 is the design row, which has no mark, so the string covers rows 1 to 4. Wikipedia
        // and clock on gives "x..x".
        for (int row = 1; row <= 4; ++row)
            marks += screen().lblCheck[row]->caption() == QLatin1String("a") ? u'x' : u'.';
        return marks;
    }
    // The design whose square carries the dark shade, -1 unless exactly one does and the
    // others show the base colour.
    int markedDesign()
    {
        int marked = -1;
        for (int d = 0; d < 4; ++d) {
            const Long fill = screen().shpDs[d]->fillColor();
            // A second dark square fails here because one is already marked, then differs from the
            // base colour and makes the result -1. With no dark square the starting -1 is
            // returned.
            if (fill == darkShade(s().gColorBase) && marked < 0)
                marked = d;
            else if (fill != s().gColorBase)
                return -1;
        }
        return marked;
    }
};

QStringList settings(const char *numbers)
{
    // One number per line of the file: "0 1 0" gives three lines. Use single spaces, since a
    // double one would add an empty line.
    return QString::fromLatin1(numbers).split(u' ');
}

}  // namespace

// Qt needs this to carry the type through addColumn and QFETCH; it must stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<QStringList>)

// The settings screen: what it shows of the file, the failure path, every change written at
// once, the four letter designs and the way back to the menu.
class TestFrmOptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    // Catches deletions still pending after a run's own destructor has finished.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void loadShowsTheFileAndRewritesIt_data();
    void loadShowsTheFileAndRewritesIt();
    void unreadableFileFallsBack_data();
    void unreadableFileFallsBack();
    void lastTopicSurvivesTheRewrite_data();
    void lastTopicSurvivesTheRewrite();
    void eachToggleRewritesTheFile_data();
    void eachToggleRewritesTheFile();
    void designRowHasNothingToToggle();
    void designs_data();
    void designs();
    void pressedLooks();
    void englishCaptions();
    void backToTheMenu_data();
    void backToTheMenu();
};

void TestFrmOptions::loadShowsTheFileAndRewritesIt_data()
{
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QString>("checks");  // Wikipedia, hard, infinite, clock
    QTest::addColumn<int>("design");
    QTest::newRow("all off") << settings("0 1 0 0 0 0 0 1 0 0 3") << "...." << 0;
    QTest::newRow("all on") << settings("3 0 1 1 1 1 1 0 2 1 5") << "xxxx" << 3;
    QTest::newRow("Wikipedia and clock") << settings("2 1 1 0 0 0 1 1 4 0 0") << "x..x" << 2;
    // Hard and infinite score sit on neighbouring lines, so each is tested alone to catch a swap
    // between them.
    QTest::newRow("hard only") << settings("1 1 0 0 1 0 0 1 1 0 9") << ".x.." << 1;
    QTest::newRow("infinite only") << settings("1 1 0 0 0 1 0 1 1 0 9") << "..x." << 1;
}

void TestFrmOptions::loadShowsTheFileAndRewritesIt()
{
    QFETCH(QStringList, file);
    QFETCH(QString, checks);
    QFETCH(int, design);
    OptionsRun run(file);
    QCOMPARE(run.checks(), checks);
    QCOMPARE(run.markedDesign(), design);
    QCOMPARE(int(run.s().gDesign), design);
    QVERIFY(run.s().gOptionsOpened);
    // A readable file loads without a sound; the fallback below beeps once.
    QCOMPARE(run.platform.beeps, 0);
    // Rewritten whole during the load, line 11 and the game screen's settings included.
    QCOMPARE(run.lines(), file);
}

void TestFrmOptions::unreadableFileFallsBack_data()
{
    QTest::addColumn<std::optional<QStringList>>("file");
    QTest::newRow("missing") << std::optional<QStringList>();
    // The three score and clock lines are on and Wikipedia is off, the opposite of the fallback,
    // so any value taken over from the rejected file would show.
    QTest::newRow("design outside 0-3") << std::optional(settings("7 0 0 0 1 1 1 0 0 0 2"));
    QTest::newRow("number too large") << std::optional(settings("99999 0 0 0 1 1 1 0 0 0 2"));
    QTest::newRow("negative design") << std::optional(settings("-1 0 0 0 1 1 1 0 0 0 2"));
}

void TestFrmOptions::unreadableFileFallsBack()
{
    QFETCH(std::optional<QStringList>, file);
    OptionsRun run(file);
    QCOMPARE(run.markedDesign(), 0);
    // The fallback is design 0 with Wikipedia as the only mark.
    QCOMPARE(run.checks(), QStringLiteral("x..."));
    QCOMPARE(run.platform.beeps, 1);
    QVERIFY(run.s().gOptionsOpened);
    const QStringList lines = run.lines();
    // A full file is written even where none existed before.
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines.at(0), QStringLiteral("0"));   // design 1
    QCOMPARE(lines.at(1), QStringLiteral("1"));   // sounds
    QCOMPARE(lines.at(2), QStringLiteral("1"));   // Wikipedia
    QCOMPARE(lines.at(7), QStringLiteral("1"));   // first letter
    QCOMPARE(lines.mid(4, 3), settings("0 0 0"));  // only the Wikipedia mark was on
    // The sample word shows design 1 too.
    QCOMPARE(run.screen().lblLetter[0]->ink(), run.s().gColorInk);
    QVERIFY(run.screen().lblLetter[0]->isTransparent());
}

void TestFrmOptions::lastTopicSurvivesTheRewrite_data()
{
    QTest::addColumn<bool>("gameReadTheFile");
    QTest::addColumn<int>("topicInMemory");
    QTest::addColumn<QString>("line11");
    QTest::addColumn<QString>("written");
    QTest::newRow("before any game: the file's topic") << false << 0 << "7" << "7";
    // Memory holds 4 and the file 7. Once the game has read the file, memory is the newer value
    // and wins; in the row above it has not, so the file's 7 is kept over the 0 in memory.
    QTest::newRow("after a game: the topic it used") << true << 4 << "7" << "4";
    QTest::newRow("before any game, unreadable line") << false << 0 << "99999" << "0";
}

void TestFrmOptions::lastTopicSurvivesTheRewrite()
{
    QFETCH(bool, gameReadTheFile);
    QFETCH(int, topicInMemory);
    QFETCH(QString, line11);
    QFETCH(QString, written);
    QStringList file = settings("1 1 0 0 0 0 0 1 0 0 0");
    file[10] = line11;
    // Has to happen before the screen opens, since the load already rewrites the file and picks
    // the topic from these two values.
    OptionsRun run(file, false, 0, [&](SharedState &s) {
        s.gSettingsLoaded = gameReadTheFile;
        s.gSavedTopic = Integer(topicInMemory);
    });
    QCOMPARE(run.lines().at(10), written);
    // Toggles the clock only to force a second write, which must keep the same topic as the one
    // made during the load.
    QTest::keyClick(&run.screen(), Qt::Key_C);
    QCOMPARE(run.lines().at(10), written);
    // The game's own reading of line 11, with its limit to the topics there are, is untouched.
    QCOMPARE(run.s().gTopicIndex, Integer(0));
}

void TestFrmOptions::eachToggleRewritesTheFile_data()
{
    QTest::addColumn<QString>("how");  // a key, "check" or "title"
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("line");  // 0-based line of the file that holds the option
    QTest::newRow("W") << "W" << 1 << 2;
    QTest::newRow("D") << "D" << 2 << 4;
    QTest::newRow("I") << "I" << 3 << 5;
    QTest::newRow("C") << "C" << 4 << 6;
    QTest::newRow("Wikipedia check label") << "check" << 1 << 2;
    QTest::newRow("hard score title") << "title" << 2 << 4;
    QTest::newRow("infinite score check label") << "check" << 3 << 5;
    QTest::newRow("clock title") << "title" << 4 << 6;
}

void TestFrmOptions::eachToggleRewritesTheFile()
{
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(int, line);
    // The four options start at 0, so the first press must write 1 and the second 0. Several other
    // lines are non-zero, so resetting them would be noticed.
    const QStringList file = settings("2 1 0 1 0 0 0 1 3 1 7");
    OptionsRun run(file);
    FrmOptions &screen = run.screen();
    const auto press = [&] {
        if (how == QLatin1String("check"))
            QTest::mouseClick(screen.lblCheck[row], Qt::LeftButton);
        else if (how == QLatin1String("title"))
            QTest::mouseClick(screen.lblOpts[row], Qt::LeftButton);
        else
            QTest::keyClick(&screen, Qt::Key(how.at(0).unicode()));
    };
    QStringList expected = file;
    for (const char *value : {"1", "0"}) {
        // With the file gone, what is read after the press can only come from that press.
        run.removeFile();
        press();
        expected[line] = QString::fromLatin1(value);
        QCOMPARE(run.lines(), expected);  // line 11 and the other settings kept
        QCOMPARE(run.screen().lblCheck[row]->caption(), QString::fromLatin1(*value == '1' ? "a" : ""));
    }
    // Indexed by row; row 0 has no option and no data row uses it. After two presses the flag must
    // be off again, as it began.
    const bool *options[] = {nullptr, &run.s().gUseWikipedia, &run.s().gHardScore, &run.s().gInfiniteScore,
                             &run.s().gAgainstClock};
    QVERIFY(!*options[row]);
}

void TestFrmOptions::designRowHasNothingToToggle()
{
    OptionsRun run(settings("0 1 0 0 0 0 0 1 0 0 0"));
    FrmOptions &screen = run.screen();
    // The load has just written the file, so it is removed here; its absence at the end proves
    // that nothing was saved.
    run.removeFile();
    // The cast gives both entries the same type, which the braced list needs to deduce its element
    // type.
    for (Label *label : {static_cast<Label *>(screen.lblCheck[0]), screen.lblOpts[0]}) {
        QTest::mousePress(label, Qt::LeftButton);
        // Checked while the button is down: this bar does not turn green as the other rows do.
        QCOMPARE(screen.shpCheck[0]->fillColor(), kBarBlue);
        QTest::mouseRelease(label, Qt::LeftButton);
    }
    // Calls the handler directly as well, so the row is shown to be inert there and not only
    // because the clicks fail to reach it.
    screen.ePressCheck(0);
    QVERIFY(!run.fileExists());
    QCOMPARE(screen.lblCheck[0]->caption(), QString());
}

void TestFrmOptions::designs_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("design");
    QTest::newRow("1 black ink") << int(Qt::Key_1) << false << 0;
    QTest::newRow("2 blue ink") << int(Qt::Key_2) << false << 1;
    QTest::newRow("3 black background") << int(Qt::Key_3) << false << 2;
    QTest::newRow("4 blue background") << int(Qt::Key_4) << false << 3;
    QTest::newRow("keypad 4") << int(Qt::Key_4) << true << 3;
    QTest::newRow("keypad 2") << int(Qt::Key_2) << true << 1;
}

void TestFrmOptions::designs()
{
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(int, design);
    // Start from another design than the one chosen, so that every colour has to change.
    OptionsRun run(settings(design == 2 ? "1 1 0 0 0 0 0 1 0 0 0" : "2 1 0 0 0 0 0 1 0 0 0"), false, rgb(200, 60, 20));
    FrmOptions &screen = run.screen();
    QTest::keyClick(&screen, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    const SharedState &s = run.s();
    QCOMPARE(run.markedDesign(), design);
    QCOMPARE(int(s.gDesign), design);
    QCOMPARE(run.lines().at(0), QString::number(design));
    // Even designs use the ink colour and odd ones the base; designs 2 and 3 put it on the face
    // behind the letters, which then take the button colour. Design 3 is thus a base-coloured
    // face, and design 0 is ink letters on a transparent label.
    const Long colour = design % 2 == 0 ? s.gColorInk : s.gColorBase;
    const bool onFace = design >= 2;
    const QImage shot = screen.grab().toImage();
    for (int k = 0; k < 7; ++k) {
        QCOMPARE(screen.lblLetter[k]->ink(), onFace ? s.gColorButton : colour);
        QCOMPARE(screen.lblLetter[k]->isTransparent(), !onFace);
        QCOMPARE(screen.lnLetter[k]->color(), colour);
        // A corner of the letter's cell: its face, or the white window through it.
        const QPoint corner = screen.lblLetter[k]->geometry().topLeft() + QPoint(2, 2);
        QCOMPARE(shot.pixelColor(corner), onFace ? toQColor(colour) : QColor(Qt::white));
    }
}

void TestFrmOptions::pressedLooks()
{
    // Differs from the bars' blue, so the change from blue to base after a release can be seen.
    const Long base = rgb(200, 60, 20);
    OptionsRun run(settings("0 1 0 0 0 0 0 1 0 0 0"), false, base);
    FrmOptions &screen = run.screen();
    const Long green = run.s().gColorGreen;
    // The bars keep their design blue until pressed; the squares take the base at once.
    for (Shape *bar : screen.shpCheck)
        QCOMPARE(bar->fillColor(), kBarBlue);
    QCOMPARE(run.markedDesign(), 0);

    QTest::mousePress(screen.lblOpts[2], Qt::LeftButton);
    QCOMPARE(screen.shpCheck[2]->fillColor(), green);
    QTest::mouseRelease(screen.lblOpts[2], Qt::LeftButton);
    // A released bar takes the base colour and not its earlier blue, while row 3, never pressed,
    // is still blue.
    QCOMPARE(screen.shpCheck[2]->fillColor(), base);
    QCOMPARE(screen.shpCheck[3]->fillColor(), kBarBlue);

    QTest::mousePress(screen.lblDs[2], Qt::LeftButton);
    QCOMPARE(screen.shpDs[2]->fillColor(), green);
    QTest::mouseRelease(screen.lblDs[2], Qt::LeftButton);
    QCOMPARE(run.markedDesign(), 2);  // the click after the release marks it

    QTest::mousePress(screen.lblBack[1], Qt::LeftButton);
    // The bar is shared by both back labels; here it is the caption that lights it.
    QCOMPARE(screen.shpBack->fillColor(), green);
    // Released outside: no click, so the screen stays, in its resting red.
    QTest::mouseRelease(screen.lblBack[1], Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(screen.shpBack->fillColor(), run.s().gColorRed);
    QVERIFY(run.program.isOpen(ScreenId::Options));
}

void TestFrmOptions::englishCaptions()
{
    OptionsRun run(settings("0 1 0 0 0 0 0 1 0 0 0"), true);
    FrmOptions &screen = run.screen();
    QString word;
    // The heading is spread over seven labels, one letter each, so it is put together before
    // comparing.
    for (Label *letter : screen.lblLetter)
        word += letter->caption();
    QCOMPARE(word, QStringLiteral("SETTING"));
    QCOMPARE(screen.windowTitle(), QStringLiteral("Quorvix | Setting"));
    QCOMPARE(screen.lblBack[1]->caption(), QStringLiteral("Back"));
    QCOMPARE(screen.lblOpts[2]->caption(), QStringLiteral(" HAR&D SCORE"));
    QCOMPARE(screen.lblDs[3]->toolTip(), QStringLiteral(" Blue background "));
    for (int row = 0; row < 5; ++row)
        QCOMPARE(screen.lblCheck[row]->toolTip(), screen.lblOpts[row]->toolTip());
    QCOMPARE(screen.lblCheck[4]->toolTip(), QStringLiteral(" Play against the clock "));
    // Only the English captions give the check labels a tooltip; in Spanish the titles have one.
    OptionsRun spanish(settings("0 1 0 0 0 0 0 1 0 0 0"));
    QCOMPARE(spanish.screen().lblCheck[4]->toolTip(), QString());
    QCOMPARE(spanish.screen().lblOpts[4]->toolTip(), QStringLiteral(" Juega contra reloj "));
    // The access letters stay the same in both languages.
    QTest::keyClick(&screen, Qt::Key_D);
    QCOMPARE(run.checks(), QStringLiteral(".x.."));
}

void TestFrmOptions::backToTheMenu_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("arrow") << "arrow";
    QTest::newRow("caption") << "caption";
    QTest::newRow("Backspace") << "Backspace";
    QTest::newRow("Esc") << "Esc";
}

void TestFrmOptions::backToTheMenu()
{
    QFETCH(QString, how);
    OptionsRun run(settings("0 1 0 0 0 0 0 1 0 0 0"));
    // A picture that no other step here supplies, so finding it on the menu shows that leaving the
    // screen handed it over.
    QPixmap paper(20, 10);
    paper.fill(Qt::magenta);
    run.screen().setBackgroundPicture(paper);
    if (how == QLatin1String("Backspace"))
        QTest::keyClick(&run.screen(), Qt::Key_Backspace);
    else if (how == QLatin1String("Esc"))
        QTest::keyClick(&run.screen(), Qt::Key_Escape);
    else
        QTest::mouseClick(run.screen().lblBack[how == QLatin1String("arrow") ? 0 : 1], Qt::LeftButton);
    // All four ways out must both close this screen and open the menu.
    QVERIFY(!run.program.isOpen(ScreenId::Options));
    QVERIFY(run.program.isOpen(ScreenId::Menu));
    QCOMPARE(run.program.screen(ScreenId::Menu)->backgroundPicture().toImage(), paper.toImage());
}

QTEST_MAIN(TestFrmOptions)
#include "tst_frm_options.moc"
