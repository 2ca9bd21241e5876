/*
 * Pins down how text files are read and saved: where a line ends, how long lines may get, how
 * bytes of the western code page become characters, and what is left on disk when a save fails.
 * The reading tests write raw bytes into a folder of their own and compare what readTextLines or
 * readDocument makes of them; the saving tests call writeTextLines and then look at the bytes, the
 * permissions or the folder. A slot with a _data partner runs once per row, fetching the row's
 * columns by name. The test class holds no state that passes from one test to the next.
 */
#include "core/text_file.h"
#include "support/faulty_save_file.h"
#include "support/full_disk.h"
#include "support/program_folder.h"

#include <QFile>
#include <QtTest>

#include <unistd.h>

using namespace qx;

// QTest stores column values by their meta type, so the enum is declared here before addColumn and
// QFETCH use it.
Q_DECLARE_METATYPE(qx::LetterCase)

class TestTextFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitsLines_data();
    void splitsLines();
    void stopsAtMaxLines_data();
    void stopsAtMaxLines();
    void decodesTheWesternCodePage();
    void readsEveryByteAsBefore_data();
    void readsEveryByteAsBefore();
    void capitalsOfEveryByteAsBefore();
    void cutsOverlongLines_data();
    void cutsOverlongLines();
    void writesCrLfInTheCodePage();
    void missingOrFolderIsUnreadable();
    void failedWriteKeepsTheOldFile();
    void failingStepCancelsTheSave_data();
    void failingStepCancelsTheSave();
    void saveKeepsPermissionsAndLinks();
    void documentCutBetweenCharacters_data();
    void documentCutBetweenCharacters();
};

// A CR ends a line and takes a directly following LF with it; an LF without a CR before it is
// ordinary text. An end at the very end of the file starts no further line, so "a\r\nb\r\n" and
// "a\r\nb" both give two lines, and an empty file gives none.
void TestTextFile::splitsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("crlf with final end") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("no final end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("lone cr ends a line") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("lone lf is a character") << QByteArray("a\nb\n") << QStringList{"a\nb\n"};
    QTest::newRow("empty lines kept") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
    // The first CR ends "a", the second one together with the LF ends an empty line, and "b" is
    // the third.
    QTest::newRow("cr cr lf") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
}

void TestTextFile::splitsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    ProgramFolder folder;
    folder.write("f.txt", bytes);
    const auto read = readTextLines(folder.file("f.txt"));
    // A failed QVERIFY leaves the function at once, so the result is not dereferenced below when
    // the file could not be read.
    QVERIFY(read);
    QCOMPARE(read->lines, lines);
    QVERIFY(read->complete);
}

// The body reads with a limit of 3 lines. The complete flag says whether the file ended within
// that limit, not merely whether the limit was reached: three lines in the file still count as
// complete.
void TestTextFile::stopsAtMaxLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<bool>("complete");
    QTest::newRow("exactly max with final end") << QByteArray("1\r\n2\r\n3\r\n") << 3 << true;
    QTest::newRow("exactly max without final end") << QByteArray("1\r\n2\r\n3") << 3 << true;
    QTest::newRow("one line more") << QByteArray("1\r\n2\r\n3\r\n4") << 3 << false;
    // The last CR LF ends a fourth line that has no characters. It still counts as a line left
    // unread.
    QTest::newRow("an empty line more") << QByteArray("1\r\n2\r\n3\r\n\r\n") << 3 << false;
}

void TestTextFile::stopsAtMaxLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lineCount);
    QFETCH(bool, complete);
    ProgramFolder folder;
    folder.write("f.txt", bytes);
    const auto read = readTextLines(folder.file("f.txt"), 3);
    QVERIFY(read);
    QCOMPARE(read->lines.size(), lineCount);
    QCOMPARE(read->complete, complete);
}

void TestTextFile::decodesTheWesternCodePage()
{
    // The bytes that differ between Windows-1252 and Latin-1, and the Spanish letters.
    QCOMPARE(decodeWindows1252("\x80\x8A\x9C\x9F"), QString::fromUtf8("€ŠœŸ"));
    QCOMPARE(decodeWindows1252("\xD1\xF1\xE1\xFC"), QString::fromUtf8("Ññáü"));
}

namespace {

// Every byte but CR, which would end the line: one line of the whole code page.
QByteArray everyByteButCr()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) {
        // The other 255 bytes stay in, NUL and LF among them, since neither ends a line.
        if (b != '\r')
            bytes += char(b);
    }
    return bytes;
}

// The capitals the loader stored for each byte before it read through a table, recorded once
// from the decoder and QString::toUpper: "XX uuuu [uuuu]" per byte.
QVector<QString> recordedCapitals()
{
    QVector<QString> capitals(256);
    QFile file(QFINDTESTDATA("data/windows1252-capitals.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    int found = 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // simplified() drops a trailing CR and repeated blanks, so an empty line yields a single
        // field and is skipped. The first field is the index, each later one a UTF-16 unit: "DF
        // 0053 0053" would store "SS" at index 223.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (line.startsWith('#') || fields.size() < 2)
            continue;
        QString text;
        for (int i = 1; i < fields.size(); ++i)
            text += QChar(char16_t(fields.at(i).toUShort(nullptr, 16)));
        capitals[fields.at(0).toInt(nullptr, 16)] = text;
        ++found;
    }
    // A partly filled list is never handed out: the callers see either 256 entries or none, and
    // capitalsOfEveryByteAsBefore checks for that by size.
    return found == 256 ? capitals : QVector<QString>();
}

}  // namespace

void TestTextFile::readsEveryByteAsBefore_data()
{
    QTest::addColumn<LetterCase>("letterCase");
    QTest::addColumn<QString>("line");
    QTest::newRow("as written") << LetterCase::AsWritten << decodeWindows1252(everyByteButCr());
    const QVector<QString> capitals = recordedCapitals();
    QString upper;
    // The loop runs to the size found, not to 256. If the recorded list could not be loaded, the
    // expected line stays empty and the test body fails on it instead of comparing.
    for (int b = 0; b < capitals.size(); ++b) {
        if (b != '\r')
            upper += capitals.at(b);
    }
    QTest::newRow("capitals") << LetterCase::Capitals << upper;
}

void TestTextFile::readsEveryByteAsBefore()
{
    QFETCH(LetterCase, letterCase);
    QFETCH(QString, line);
    QVERIFY(!line.isEmpty());
    ProgramFolder folder;
    folder.write("f.txt", everyByteButCr() + "\r\n");
    const auto read = readTextLines(folder.file("f.txt"), -1, letterCase);
    QVERIFY(read);
    QCOMPARE(read->lines, QStringList{line});
}

void TestTextFile::capitalsOfEveryByteAsBefore()
{
    const QVector<QString> capitals = recordedCapitals();
    QCOMPARE(capitals.size(), 256);
    ProgramFolder folder;
    // Each byte as a file's one line, read in capitals as the topics are; a CR ends the line
    // for every reader and never reaches the text.
    const auto readInCapitals = [&folder](const QByteArray &bytes) {
        folder.write("f.txt", bytes);
        return readTextLines(folder.file("f.txt"), -1, LetterCase::Capitals)->lines.join(QString());
    };
    for (int b = 0; b < 256; ++b) {
        // The message names the byte in hex, as a loop without data rows would not show which one
        // failed.
        if (b != '\r')
            QVERIFY2(readInCapitals(QByteArray(1, char(b))) == capitals.at(b), qPrintable(QString::number(b, 16)));
    }
    // Capitals can change the length and leave the code page: ß becomes two letters, ÿ becomes Ÿ,
    // and the micro sign becomes the Greek capital Μ. The e is written as \x65 because a hex
    // escape takes in all hex digits that follow, so a plain e after \xDF would become part of it.
    QCOMPARE(readInCapitals("stra\xDF\x65 \xFF\xB5"), QString::fromUtf8("STRASSE ŸΜ"));
}

// Characters past the bound are dropped up to the next line end, and the following line starts as
// usual. Such a cut does not clear the complete flag, which only speaks of lines left unread.
void TestTextFile::cutsOverlongLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("complete");
    // The expected lines assume that kMaxLineLength is no more than 65535, the shortest overlong
    // run below that is not built from the constant itself.
    const QString bound(kMaxLineLength, u'x');
    const auto xs = [](qsizetype n) { return QByteArray(n, 'x'); };
    QTest::newRow("at the bound") << xs(kMaxLineLength) + "\r\nb" << -1 << QStringList{bound, "b"} << true;
    QTest::newRow("one past") << xs(kMaxLineLength + 1) + "\r\nb" << -1 << QStringList{bound, "b"} << true;
    QTest::newRow("over many reads") << xs(1 << 20) + "\r\nb\r\n" << -1 << QStringList{bound, "b"} << true;
    // The read size is 64 KiB: the CR ends one read and its LF begins the next.
    QTest::newRow("cr lf split between reads") << xs(65535) + "\r\nb" << -1 << QStringList{bound, "b"} << true;
    QTest::newRow("20 MB without a line end") << xs(20 << 20) << -1 << QStringList{bound} << true;
    // The cut line uses up the second of the two lines allowed. The flag is false because of the
    // "c" after it, not because of the cut.
    QTest::newRow("a cut line is one line") << "a\r\n" + xs(100000) + "\r\nc" << 2 << QStringList{"a", bound}
                                            << false;
}

void TestTextFile::cutsOverlongLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, maxLines);
    QFETCH(QStringList, lines);
    QFETCH(bool, complete);
    ProgramFolder folder;
    folder.write("f.txt", bytes);
    const auto read = readTextLines(folder.file("f.txt"), maxLines);
    QVERIFY(read);
    QCOMPARE(read->lines, lines);
    QCOMPARE(read->complete, complete);
}

void TestTextFile::writesCrLfInTheCodePage()
{
    ProgramFolder folder;
    // The last line gets its CR LF too, and an empty line is written as a bare CR LF.
    QVERIFY(writeTextLines(folder.file("out.txt"), {QString::fromUtf8("jazmín"), "", QString::fromUtf8("€")}));
    QCOMPARE(folder.read("out.txt"), QByteArray("jazm\xEDn\r\n\r\n\x80\r\n"));
}

void TestTextFile::missingOrFolderIsUnreadable()
{
    ProgramFolder folder;
    QVERIFY(!readTextLines(folder.file("missing.txt")));
    QDir(folder.path()).mkdir("sub.txt");
    // The name exists here, so existence alone is not enough to count as readable. Both cases give
    // no result at all, unlike an empty file, which gives a result with no lines.
    QVERIFY(!readTextLines(folder.file("sub.txt")));
}

void TestTextFile::failedWriteKeepsTheOldFile()
{
    ProgramFolder folder;
    QDir(folder.path()).mkdir("taken.txt");
    QVERIFY(!writeTextLines(folder.file("taken.txt"), {"new"}));
    QVERIFY(QFileInfo(folder.file("taken.txt")).isDir());

    // Root may write into the folder whatever its permissions say, so the save below would
    // succeed.
    if (geteuid() == 0)
        QSKIP("permissions do not bind root");
    folder.write("keep.txt", "old\r\n");
    // Without write permission on the folder no file can be created or renamed in it, although the
    // permissions of keep.txt itself are untouched. The execute bit stays so that paths inside
    // still resolve.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool written = writeTextLines(folder.file("keep.txt"), {"new"});
    // Restored before the checks, because a failing check returns at once and would leave the
    // folder locked.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!written);
    QCOMPARE(folder.read("keep.txt"), QByteArray("old\r\n"));
}

void TestTextFile::failingStepCancelsTheSave_data()
{
    QTest::addColumn<WriteFault>("fault");  // None: a real full disk
    QTest::addColumn<bool>("oldFile");

    QTest::newRow("full disk, over a file") << WriteFault::None << true;
    QTest::newRow("full disk, new file") << WriteFault::None << false;
    QTest::newRow("open fails") << WriteFault::Open << true;
    QTest::newRow("a write fails") << WriteFault::Write << true;
    QTest::newRow("a write fails, new file") << WriteFault::Write << false;
    QTest::newRow("the flush fails") << WriteFault::Flush << true;
    QTest::newRow("the commit fails") << WriteFault::Commit << true;
}

void TestTextFile::failingStepCancelsTheSave()
{
    QFETCH(WriteFault, fault);
    QFETCH(bool, oldFile);

    ProgramFolder folder;
    FullDisk disk(folder.path());
    if (fault == WriteFault::None && !disk.mounted())
        QSKIP("a full file system needs root to mount it");
    const QByteArray old("old line\r\n");
    // The old text has to be in place before fill() is called below. Rows without it check the
    // other half of the rule: a failed save must not create the file.
    if (oldFile)
        folder.write("keep.txt", old);
    const QStringList lines{QString(3000, QLatin1Char('n')), QStringLiteral("new line")};
    {
        // The inner block destroys the save file before the folder is examined, so the checks see
        // what remains after its clean-up.
        FaultySaveFile file(folder.file("keep.txt"), fault);
        if (fault == WriteFault::None)
            disk.fill();
        QVERIFY(!writeTextLines(file, lines));
    }
    QCOMPARE(QFileInfo::exists(folder.file("keep.txt")), oldFile);
    if (oldFile)
        QCOMPARE(folder.read("keep.txt"), old);
    // No temporary file is left behind either.
    const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    // filter() keeps names that contain the text, so a leftover named after the target with a
    // suffix would show up, while unrelated files do not count.
    QCOMPARE(left.filter(QStringLiteral("keep.txt")), oldFile ? QStringList{"keep.txt"} : QStringList());
    // Once the fault is gone the same save goes through.
    if (fault != WriteFault::None) {
        QVERIFY(writeTextLines(folder.file("keep.txt"), lines));
        // The first line has 3000 characters, so this also needs kMaxLineLength to be at least
        // that; otherwise it would come back cut.
        QCOMPARE(readTextLines(folder.file("keep.txt"))->lines, lines);
    }
}

// A save replaces the file's text, not what the player set on it: a settings file made
// readable by all stays so (the temporary file starts readable by its owner alone), and a topic
// that is a link to a shared copy stays a link, the copy getting the new text.
void TestTextFile::saveKeepsPermissionsAndLinks()
{
    ProgramFolder folder;
    folder.write("shared.txt", "old\r\n");
    // The User flags describe whoever runs the test and are reported beside the Owner flags, so
    // the exact comparison below needs both sets.
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
        | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(folder.file("shared.txt"), open));
    QVERIFY(QFile::link(folder.file("shared.txt"), folder.file("link.txt")));

    QVERIFY(writeTextLines(folder.file("link.txt"), {QStringLiteral("new")}));
    QVERIFY(QFileInfo(folder.file("link.txt")).isSymLink());
    QCOMPARE(folder.read("shared.txt"), QByteArray("new\r\n"));
    QCOMPARE(QFile::permissions(folder.file("shared.txt")), open);
    // A new file has no earlier permissions to take over, yet it must not keep the owner-only ones
    // of the temporary file.
    QVERIFY(writeTextLines(folder.file("fresh.txt"), {QStringLiteral("new")}));
    QVERIFY(QFile::permissions(folder.file("fresh.txt")) & QFile::ReadOther);
}

void TestTextFile::documentCutBetweenCharacters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Counts bytes, not characters. "Canci" is 5 bytes and ó is 2, so a limit of 6 splits the
    // letter and 7 keeps it.
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("text");
    // A UTF-8 manual cut inside a character was shown whole as Windows-1252 ("CanciÃ").
    QTest::newRow("UTF-8, inside a two-byte letter") << QByteArray("Canci\xc3\xb3n") << 6 << "Canci";
    QTest::newRow("UTF-8, after a whole letter") << QByteArray("Canci\xc3\xb3n") << 7 << QString::fromUtf8("Canció");
    QTest::newRow("UTF-8, inside a three-byte sign") << QByteArray("1 \xe2\x82\xac m\xc3\xa1s") << 4 << "1 ";
    QTest::newRow("UTF-8, inside a four-byte sign") << QByteArray("ok \xf0\x9f\x98\x80 \xc3\xb1") << 6 << "ok ";
    // Any byte is a whole character of the western code page: none is lost.
    QTest::newRow("Windows-1252") << QByteArray("Canci\xf3n y m\xe1s") << 6 << QString::fromUtf8("Canció");
    // The size is passed because the text holds zero bytes. The literal is split after \xfe so
    // that the a is not read as a hex digit. Five bytes are the two-byte mark, the whole "a" and
    // half of "b".
    QTest::newRow("UTF-16, half a unit") << QByteArray("\xff\xfe" "a\0b\0", 6) << 5 << "a";
}

// Every limit falls short of the file's end. In the Windows-1252 row the last byte read is F3,
// which could also begin a four-byte UTF-8 sign, so those six bytes alone could pass for cut
// UTF-8; the ó must still be kept.
void TestTextFile::documentCutBetweenCharacters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, limit);
    QFETCH(QString, text);
    ProgramFolder folder;
    folder.write(QStringLiteral("manual.txt"), bytes);
    const std::optional<QString> read = readDocument(folder.file(QStringLiteral("manual.txt")), limit);
    QVERIFY(read);
    QCOMPARE(*read, text);
}

// A QCoreApplication is enough, so the tests run without a display.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_text_file.moc"
