/*
 * Checks how the game's settings travel between a SharedState and QX-Config.ini, a text file of
 * eleven lines. The tests put a file in a program folder, run one of two readers or two writers on
 * it, and compare the bytes on disk, a one-line summary of the state and the number of beeps. A
 * failed write beeps and must leave the old file alone. A failed read beeps too, but sets defaults
 * and writes the file anew. Both readers build on number parsing and on rounding to a 16-bit
 * range, which have tests of their own.
 */
#include "core/settings.h"
#include "support/fake_platform.h"
#include "support/full_disk.h"
#include "support/program_folder.h"

#include "core/text_file.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtTest>

using namespace qx;

namespace {

const QString kFile = QStringLiteral("QX-Config.ini");
const QByteArray kDefaults("0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n");

// Ends every value with CR LF, the last one too, because the files are compared byte for byte.
QByteArray lines(const QStringList &values)
{
    QByteArray bytes;
    for (const QString &v : values)
        bytes += v.toLatin1() + "\r\n";
    return bytes;
}

// The settings as one comparable line: design, the seven options of lines 2-8 in file order,
// way, colour transition, topic index / saved topic.
QString summary(const SharedState &s)
{
    // Each arg call fills the lowest marker left, so the order of the calls is the order of the
    // text. The options are cast to print as 0 or 1. The defaults, for example, read "0 1000001 0
    // 0 0/0".
    return QStringLiteral("%1 %2%3%4%5%6%7%8 %9 %10 %11/%12")
        .arg(s.gDesign)
        .arg(int(s.gSoundOn))
        .arg(int(s.gUseWikipedia))
        .arg(int(s.gHiddenLetters))
        .arg(int(s.gHardScore))
        .arg(int(s.gInfiniteScore))
        .arg(int(s.gAgainstClock))
        .arg(int(s.gFirstLetter))
        .arg(s.gSelection)
        .arg(int(s.gColorTransition))
        .arg(s.gTopicIndex)
        .arg(s.gSavedTopic);
}

}  // namespace

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesElevenLinesInOrder();
    void createsDefaultsOnlyWhenMissing();
    void failedWriteBeepsAndKeepsState_data();
    void failedWriteBeepsAndKeepsState();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void saveDataTakesTheCheckMarks();
    void readsNumbers_data();
    void readsNumbers();
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void gameReader_data();
    void gameReader();
    void gameReaderStartingWay_data();
    void gameReaderStartingWay();
    void optionsReader_data();
    void optionsReader();
    void optionsReaderFailureKeepsOtherChecks();
    void readersSurviveBadFiles_data();
    void readersSurviveBadFiles();
};

void TestSettings::writesElevenLinesInOrder()
{
    ProgramFolder folder;
    SharedState s = folder.state();
    FakePlatform platform;
    s.gDesign = 3;
    s.gInfiniteScore = true;  // line 6, before the clock on line 7
    s.gColorTransition = true;
    s.gSelection = 4;
    s.gSavedTopic = -2;
    s.gTopicIndex = 9;  // not written: the saved topic is
    QVERIFY(eSaveConfig(s, platform));
    QCOMPARE(folder.read(kFile), QByteArray("3\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n4\r\n1\r\n-2\r\n"));
    QCOMPARE(platform.beeps, 0);
}

// Creating the defaults also resets the state: both topic fields go from 5 to 0, and
// gSettingsLoaded is set.
void TestSettings::createsDefaultsOnlyWhenMissing()
{
    ProgramFolder folder;
    FakePlatform platform;
    SharedState s = folder.state();
    s.gSavedTopic = 5;
    s.gTopicIndex = 5;
    eCreateDefaultSettings(s, platform);
    QCOMPARE(folder.read(kFile), kDefaults);
    QCOMPARE(summary(s), "0 1000001 0 0 0/0");
    QVERIFY(s.gSettingsLoaded);

    // A file that exists is left as it is, even with one line instead of eleven. It is not read
    // either, so gSettingsLoaded stays false and the settings still have to be loaded.
    SharedState again = folder.state();
    folder.write(kFile, "2\r\n");
    eCreateDefaultSettings(again, platform);
    QCOMPARE(folder.read(kFile), QByteArray("2\r\n"));
    QVERIFY(!again.gSettingsLoaded);
    QCOMPARE(platform.beeps, 0);
}

void TestSettings::failedWriteBeepsAndKeepsState_data()
{
    QTest::addColumn<QString>("obstacle");
    // The tests run as root, for whom a read-only folder is no obstacle; these are.
    QTest::newRow("settings name is a folder") << "QX-Config.ini";
    // The empty name is a mark for the test, which then points programFolder at a plain file,
    // under which no settings file can be created.
    QTest::newRow("program folder is a file") << "";
}

void TestSettings::failedWriteBeepsAndKeepsState()
{
    QFETCH(QString, obstacle);
    ProgramFolder folder;
    SharedState s = folder.state();
    if (obstacle.isEmpty()) {
        folder.write("plain", "x");
        s.programFolder = folder.file("plain");
    } else {
        QDir(folder.path()).mkdir(obstacle);
    }
    FakePlatform platform;
    s.gDesign = 2;
    QVERIFY(!eSaveConfig(s, platform));
    QCOMPARE(platform.beeps, 1);
    QCOMPARE(s.gDesign, Integer(2));
    // The check marks enter the state before the write, so gUseWikipedia is on although nothing
    // was saved. After a failed save the state can thus be ahead of the file. The beeps add up,
    // hence 2.
    QVERIFY(!eSaveData(s, platform, {true, false, false, false}));
    QCOMPARE(platform.beeps, 2);
    QVERIFY(s.gUseWikipedia);
}

// Both writers are tried on a really full disk, and each against one simulated failure, which
// needs no mounted file system.
void TestSettings::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<WriteFault>("fault");  // None: a real full disk
    QTest::addColumn<bool>("settingsScreen");

    QTest::newRow("full disk, game's writer") << WriteFault::None << false;
    QTest::newRow("full disk, settings screen's writer") << WriteFault::None << true;
    QTest::newRow("failing flush, game's writer") << WriteFault::Flush << false;
    QTest::newRow("failing write, settings screen's writer") << WriteFault::Write << true;
}

void TestSettings::fullDiskKeepsTheOldFile()
{
    QFETCH(WriteFault, fault);
    QFETCH(bool, settingsScreen);

    ProgramFolder folder;
    FullDisk disk(folder.path());
    // Only the rows that fill a real disk depend on the mount; the simulated ones run without it.
    if (fault == WriteFault::None && !disk.mounted())
        QSKIP("a full file system needs root to mount it");
    const QByteArray old = lines({"2", "1", "0", "0", "0", "0", "0", "1", "0", "0", "0"});
    folder.write(kFile, old);
    SharedState s = folder.state();
    FakePlatform platform;
    // Design 3 in the state against design 2 in the file tells later which of the two was kept.
    s.gDesign = 3;
    {
        // The block limits the life of the injected fault to the save, so it is gone before the
        // file is read again below.
        InjectedWriteFault injected(platform, fault);
        // The disk is filled only now, after the old file was written, since that write needs room
        // itself.
        if (fault == WriteFault::None)
            disk.fill();
        const bool saved = settingsScreen ? eSaveData(s, platform, {true, false, false, false})
                                          : eSaveConfig(s, platform);
        QVERIFY(!saved);
    }
    QCOMPARE(platform.beeps, 1);
    QCOMPARE(s.gDesign, Integer(3));
    // The old bytes must be there in full. A writer that emptied the file before it had stored the
    // new text would fail here.
    QCOMPARE(folder.read(kFile), old);
    // The next run starts from the old file, not from an empty one and its defaults.
    SharedState next = folder.state();
    eLoadDataGame(next, platform);
    // Still the one beep of the failed save: loading the old file is no failure.
    QCOMPARE(platform.beeps, 1);
    QCOMPARE(next.gDesign, Integer(2));
}

void TestSettings::saveDataTakesTheCheckMarks()
{
    ProgramFolder folder;
    SharedState s = folder.state();
    FakePlatform platform;
    s.gUseWikipedia = true;
    s.gSoundOn = true;
    s.gSavedTopic = 7;
    QVERIFY(eSaveData(s, platform, {false, true, false, true}));
    QVERIFY(!s.gUseWikipedia);
    QVERIFY(s.gHardScore);
    QVERIFY(!s.gInfiniteScore);
    QVERIFY(s.gAgainstClock);
    QCOMPARE(folder.read(kFile), QByteArray("0\r\n1\r\n0\r\n0\r\n1\r\n0\r\n1\r\n0\r\n0\r\n0\r\n7\r\n"));
}

// The number is what can be read at the start of the line after any blanks, and 0 where nothing
// can. Bad text is therefore not an error at this stage: "3abc" gives 3 and "abc" gives 0.
void TestSettings::readsNumbers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("number");
    QTest::newRow("plain") << "12" << 12.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("letters after a number") << "3abc" << 3.0;
    QTest::newRow("leading blanks") << "  \t7" << 7.0;
    QTest::newRow("decimal") << "1.6" << 1.6;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("plus sign") << "+4" << 4.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    // Reading stops at the comma, so only a point separates decimals.
    QTest::newRow("comma is not a point") << "2,5" << 2.0;
    QTest::newRow("blank inside ends it") << "1 2" << 1.0;
    // Parsing sets no 16-bit limit. A number too large for an Integer is caught later, by
    // toInteger.
    QTest::newRow("large") << "40000" << 40000.0;
}

void TestSettings::readsNumbers()
{
    QFETCH(QString, line);
    QFETCH(double, number);
    QCOMPARE(settingsNumber(line), number);
}

// An exact half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. In rows that do not
// fit, the last column is not used.
void TestSettings::roundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("whole");
    QTest::newRow("1.6") << 1.6 << true << 2;
    QTest::newRow("2.5") << 2.5 << true << 2;
    QTest::newRow("3.5") << 3.5 << true << 4;
    QTest::newRow("-2.5") << -2.5 << true << -2;
    QTest::newRow("-0.4") << -0.4 << true << 0;
    QTest::newRow("largest") << 32767.4 << true << 32767;
    // The range is checked after rounding: 32767.5 becomes 32768, one too many, while 32767.4
    // still fits. At the other end -32768.5 goes to the even -32768 and fits.
    QTest::newRow("rounds past the largest") << 32767.5 << false << 0;
    QTest::newRow("smallest by rounding") << -32768.5 << true << -32768;
    QTest::newRow("40000") << 40000.0 << false << 0;
    QTest::newRow("infinite") << qInf() << false << 0;
}

void TestSettings::roundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(bool, fits);
    QFETCH(int, whole);
    // 99 marks an untouched result: when the value does not fit, toInteger must leave it in place.
    Integer out = 99;
    QCOMPARE(toInteger(value, &out), fits);
    QCOMPARE(int(out), fits ? whole : 99);
}

void TestSettings::gameReader_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("failed");
    QTest::newRow("all on") << lines({"2", "1", "1", "1", "1", "1", "1", "1", "3", "1", "4"})
                            << "2 1111111 3 1 4/4" << false;
    // An option is on when its number is above zero, with no rounding first: 0.4 counts as on, -1
    // as off. Design and topic are rounded, so 2.5 gives 2 and 3.5 gives 4.
    QTest::newRow("letters, decimals, halves") << lines({"2.5", "0.4", "1.6", "abc", "-1", "x", "0", "3.5", "", "1", "3.5"})
                                               << "2 1100001 0 1 4/4" << false;
    // Missing lines read as 0, not as their defaults, so the first letter is off here.
    QTest::newRow("fewer than 11 lines") << lines({"1", "1", "0", "1"}) << "1 1010000 0 0 0/0" << false;
    QTest::newRow("empty file") << QByteArray() << "0 0000000 0 0 0/0" << false;
    // The index is cut to the topic count, 5, while the saved topic keeps the 12 from the file.
    QTest::newRow("topic beyond the count") << lines({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "12"})
                                            << "0 0000000 0 0 5/12" << false;
    QTest::newRow("negative topic has no floor") << lines({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-3"})
                                                 << "0 0000000 0 0 -3/-3" << false;
    // Failures keep what was read before the failing line, then take the defaults.
    QTest::newRow("design too large") << lines({"40000", "0", "1", "1", "1", "1", "1", "0", "0", "1", "2"})
                                      << "0 1000001 0 0 0/0" << true;
    // The failure comes on the last line, so the options and the colour transition already read
    // stay. The defaults then replace only some values: sound and first letter go from 0 to 1,
    // design and topic become 0.
    QTest::newRow("topic too large") << lines({"2", "0", "1", "1", "1", "1", "1", "0", "0", "1", "40000"})
                                     << "0 1111111 0 1 0/0" << true;
}

void TestSettings::gameReader()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    QFETCH(bool, failed);
    ProgramFolder folder;
    folder.write(kFile, file);
    SharedState s = folder.state();
    s.gTopicCount = 5;
    s.gOptionsOpened = true;
    FakePlatform platform;
    eLoadDataGame(s, platform);
    QCOMPARE(summary(s), expected);
    QVERIFY(s.gSettingsLoaded);
    QCOMPARE(platform.beeps, failed ? 1 : 0);
    // A file read without failure is not touched, even if a value was cut in the state. After a
    // failure it holds exactly the state that resulted.
    QCOMPARE(folder.read(kFile), failed ? lines(settingsLines(s)) : file);
}

void TestSettings::gameReaderStartingWay_data()
{
    QTest::addColumn<bool>("optionsOpened");
    QTest::addColumn<QString>("line9");
    QTest::addColumn<int>("way");
    QTest::newRow("settings screen not opened") << false << "3" << 0;
    QTest::newRow("opened, a known way") << true << "3" << 3;
    QTest::newRow("opened, rounded to a known way") << true << "3.6" << 4;
    QTest::newRow("opened, unknown way") << true << "5" << 0;
    QTest::newRow("opened, negative way") << true << "-1" << 0;
    QTest::newRow("opened, too large is no failure") << true << "40000" << 0;
}

void TestSettings::gameReaderStartingWay()
{
    QFETCH(bool, optionsOpened);
    QFETCH(QString, line9);
    QFETCH(int, way);
    ProgramFolder folder;
    folder.write(kFile, lines({"0", "0", "0", "0", "0", "0", "0", "0", line9, "0", "0"}));
    SharedState s = folder.state();
    s.gOptionsOpened = optionsOpened;
    // Starting from 2 shows that a way of 0 was set by the reader and not left over.
    s.gSelection = 2;
    FakePlatform platform;
    eLoadDataGame(s, platform);
    QCOMPARE(int(s.gSelection), way);
    QCOMPARE(platform.beeps, 0);
}

void TestSettings::optionsReader_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("failed");
    // The state starts as "1 1000000 2 1 6/7": the reader switches options on, never off.
    QTest::newRow("switches on only") << lines({"3", "0", "1", "1", "0", "1", "0", "1.6", "4", "0", "40000"})
                                      << "3 1110101 4 1 6/7" << false;
    // Sound and colour transition stay on since the reader does not switch them off, but design
    // and way are replaced, by 0 where the line has no number or is missing.
    QTest::newRow("letters and fewer lines") << lines({"x", "abc"}) << "0 1000000 0 1 6/7" << false;
    QTest::newRow("way kept whole") << lines({"2.5", "0", "0", "0", "0", "0", "0", "0", "3.5", "0"})
                                    << "2 1000000 4 1 6/7" << false;
    QTest::newRow("design outside 0-3") << lines({"3.5", "0", "0", "1", "0", "0", "0", "0", "1", "0"})
                                        << "0 1110001 1 1 6/7" << true;
    // Here the first line already fails to fit, so nothing after it is read: the hidden letters
    // stay off and the way stays 2.
    QTest::newRow("design too large") << lines({"40000", "0", "0", "1"}) << "0 1100001 2 1 6/7" << true;
    // In this reader a way that does not fit is a failure, whereas the game's reader turns it into
    // 0. The way keeps its earlier 2 and the options read before it remain.
    QTest::newRow("way too large") << lines({"1", "0", "0", "1", "0", "0", "0", "0", "40000"})
                                   << "0 1110001 2 1 6/7" << true;
    // The "-" tells the test to write no file. A missing file is a failure for this reader, which
    // then creates one.
    QTest::newRow("missing file") << QByteArray("-") << "0 1100001 2 1 6/7" << true;
}

void TestSettings::optionsReader()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    QFETCH(bool, failed);
    ProgramFolder folder;
    if (file != "-")
        folder.write(kFile, file);
    SharedState s = folder.state();
    s.gSoundOn = true;
    s.gSelection = 2;
    s.gColorTransition = true;
    s.gDesign = 1;
    s.gTopicIndex = 6;
    s.gSavedTopic = 7;
    FakePlatform platform;
    SettingsChecks checks;
    QCOMPARE(eLoadDataOptions(s, platform, &checks), !failed);
    QCOMPARE(summary(s), expected);
    // The Wikipedia mark is set by the failure alone. After a good read it is clear, even in the
    // first row, where the option itself was switched on.
    QCOMPARE(checks.wikipedia, failed);
    QCOMPARE(platform.beeps, failed ? 1 : 0);
    QCOMPARE(folder.read(kFile), failed ? lines(settingsLines(s)) : file);
}

void TestSettings::optionsReaderFailureKeepsOtherChecks()
{
    // The hard-score mark shown on the screen survives the failure and is written.
    ProgramFolder folder;
    SharedState s = folder.state();
    // The option is on in the state but its mark is clear. On failure the marks decide, so
    // infinite score ends up off and hard score on.
    s.gInfiniteScore = true;
    FakePlatform platform;
    SettingsChecks checks;
    checks.hardScore = true;
    QVERIFY(!eLoadDataOptions(s, platform, &checks));
    QVERIFY(checks.wikipedia && checks.hardScore && !checks.infiniteScore && !checks.againstClock);
    QCOMPARE(summary(s), "0 1101001 0 0 0/0");
}

void TestSettings::readersSurviveBadFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("gameResult");
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    QByteArray noise(1 << 20, '\0');
    for (char &c : noise)
        c = char(random.bounded(256));
    // Random bytes give no result worth predicting; the readers must finish, and either keep
    // the file or rewrite it whole with a usable design.
    QTest::newRow("random bytes") << noise << QString();
    // The number is far beyond the range of a design, so the defaults are expected.
    QTest::newRow("one 5 MB number") << QByteArray(5 << 20, '9') << "0 1000001 0 0 0/0";
    // 400 nines exceed even a double, but an option only has to be above zero, so sound is on and
    // nothing fails.
    QTest::newRow("huge digits option line") << "1\r\n" + QByteArray(400, '9') + "\r\n" << "1 1000000 0 0 0/0";
    QByteArray many;
    for (int i = 0; i < 200000; ++i)
        many += "1\r\n";
    // Only the first eleven lines count. The topic count is 1 in this test, so the index is 1 as
    // well.
    QTest::newRow("200000 lines") << many << "1 1111111 1 1 1/1";
}

void TestSettings::readersSurviveBadFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, gameResult);
    ProgramFolder folder;
    folder.write(kFile, file);
    FakePlatform platform;
    SharedState game = folder.state();
    game.gTopicCount = 1;
    game.gOptionsOpened = true;
    eLoadDataGame(game, platform);
    QVERIFY(game.gSettingsLoaded);
    // The beeps tell the two allowed outcomes apart: no beep and the file as it was, or a beep and
    // a file rewritten from the state.
    QCOMPARE(folder.read(kFile), platform.beeps == 0 ? file : lines(settingsLines(game)));
    if (!gameResult.isEmpty())
        QCOMPARE(summary(game), gameResult);

    // The game's reader may have replaced the file, so the bad one is written again for the second
    // reader.
    folder.write(kFile, file);
    SharedState options = folder.state();
    SettingsChecks checks;
    eLoadDataOptions(options, platform, &checks);
    // Whether the read fails is left open; a design from 0 to 3 is required either way.
    QVERIFY(options.gDesign >= 0 && options.gDesign <= 3);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
