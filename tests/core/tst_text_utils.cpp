/*
 * Exercises the text helpers behind the phrase board and the editing fields: folding accents,
 * keeping to the code page, copying and pasting, and laying a phrase out in rows, along with the
 * file check, the colour rounding and the return to the start-up screen. Helpers that keep results
 * in SharedState get a new one in each run, so a test sets its inputs there, makes one call and
 * reads the results back. FakePlatform holds the clipboard and collects messages, and a fake host
 * records screen changes, so the outcome can be compared as plain data.
 */
#include "core/screens.h"
#include "core/text_utils.h"
#include "core/text_file.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"

#include <QDir>
#include <QtTest>

using namespace qx;

namespace {

const QString kCutSpanish = QString::fromUtf8("¡Hasta al tope! La frase ha sido muy larga y fue recortada.");
const QString kCutEnglish = QStringLiteral("Up to the top! The phrase has been very long and was cut.");

// Spells out the filler in the expected boards, where the exact number of blanks matters.
QString blanks(int n)
{
    return QString(n, u' ');
}

// Records what eRebootGame asks of the screens' owner.
class FakeHost : public ScreenHost {
public:
    QStringList calls;
    // Kept in step with the recorded calls, so that isOpen gives a true answer in the middle of a
    // run. What eRebootGame does first depends on that answer.
    QSet<ScreenId> open;
    void showScreen(ScreenId id) override
    {
        // Screens are recorded by number: in the expected lists 0 is Start and 2 is Inventor.
        calls << QStringLiteral("show %1").arg(int(id));
        open.insert(id);
    }
    void closeScreen(ScreenId id) override
    {
        calls << QStringLiteral("close %1").arg(int(id));
        open.remove(id);
    }
    bool isOpen(ScreenId id) const override { return open.contains(id); }
    // eRebootGame never hands a phrase over; a call would be recorded and fail the comparison.
    void playPhrase(const ChosenPhrase &) override { calls << QStringLiteral("play"); }
    void chooseTopicAutomatically(Integer) override { calls << QStringLiteral("choose"); }
};

}  // namespace

class TestTextUtils : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileExists();
    void validChars();
    void colorFloor_data();
    void colorFloor();
    void foldAccents_data();
    void foldAccents();
    void windows1252Only_data();
    void windows1252Only();
    void copyText();
    void pasteText_data();
    void pasteText();
    void preparePhrase_data();
    void preparePhrase();
    void preparePhraseCutsAtTheFourthRow_data();
    void preparePhraseCutsAtTheFourthRow();
    void rebootGame_data();
    void rebootGame();
};

void TestTextUtils::fileExists()
{
    ProgramFolder folder;
    folder.write("a.txt", "x");
    QVERIFY(eFileExists(folder.file("a.txt")));
    // A folder counts as existing too, so a true result does not promise a file that can be read.
    QVERIFY(eFileExists(folder.path()));
    QVERIFY(!eFileExists(folder.file("missing.txt")));
    QVERIFY(!eFileExists(folder.file("nowhere/a.txt")));
    // This path treats a file as if it were a folder. It has to give false like any other missing
    // path.
    QVERIFY(!eFileExists(folder.file("a.txt/b")));
    QVERIFY(!eFileExists(QString()));
}

void TestTextUtils::validChars()
{
    // The order is part of the result, with accented letters right after their base letter. For
    // these letters the Unicode value equals the code-page byte, so the check below can subtract
    // on the QChar: ñ is 241 and Ñ 209. A letter such as ÿ could not join the set, since 255 minus
    // 32 is ß.
    const QString small = QString::fromUtf8("aáàbcdeéèfghiíìjklmnñoóòpqrstuúùüvwxyz");
    QCOMPARE(eValidChars(false), small);
    QCOMPARE(eValidChars(true),
             QString::fromUtf8("1234567890AÁÀBCDEÉÈFGHIÍÌJKLMNÑOÓÒPQRSTUÚÙÜVWXYZ") + small);
    // The callers turn a small letter into its capital by subtracting 32 in the code page;
    // that only works if every small letter of the set has its capital 32 below it.
    for (const QChar c : small)
        QCOMPARE(QChar(c.unicode() - 32), c.toUpper());
}

// Each channel is rounded down to a multiple of ten and capped at 50: 35 gives 30, 9 gives 0, and
// 60, 140 and 220 all give 50.
void TestTextUtils::colorFloor_data()
{
    QTest::addColumn<Long>("colour");
    QTest::addColumn<Long>("floor");
    QTest::newRow("base colour") << rgb(20, 140, 220) << rgb(20, 50, 50);
    QTest::newRow("black") << rgb(0, 0, 0) << rgb(0, 0, 0);
    QTest::newRow("white") << rgb(255, 255, 255) << rgb(50, 50, 50);
    QTest::newRow("mixed") << rgb(35, 9, 60) << rgb(30, 0, 50);
    // 49 gives 40, so the rounding goes down and not to the nearest ten.
    QTest::newRow("each channel on its own") << rgb(49, 0, 0) << rgb(40, 0, 0);
    QTest::newRow("blue stays in its byte") << rgb(0, 0, 19) << rgb(0, 0, 10);
}

void TestTextUtils::colorFloor()
{
    QFETCH(Long, colour);
    QFETCH(Long, floor);
    QCOMPARE(eColorFloor(colour), floor);
}

// Folding also turns the text into capitals. Vowels lose their acute or grave accent and Ü its
// dots, but Ñ stays a letter of its own, and signs such as Ç and Â keep their marks.
void TestTextUtils::foldAccents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("diaeresis") << QString::fromUtf8("pingüino") << "PINGUINO";
    QTest::newRow("eñe stays") << QString::fromUtf8("niño") << QString::fromUtf8("NIÑO");
    QTest::newRow("acute and grave") << QString::fromUtf8("áéíóú àèìòù ÁÉÍÓÚ ÀÈÌÒÙ Ü")
                                     << "AEIOU AEIOU AEIOU AEIOU U";
    QTest::newRow("others untouched") << QString::fromUtf8("ç â 7 ?") << QString::fromUtf8("Ç Â 7 ?");
}

void TestTextUtils::foldAccents()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    // The function changes its argument as well as returning the result, so it works on a copy and
    // both are checked.
    QString argument = text;
    QCOMPARE(eFoldAccents(argument), folded);
    QCOMPARE(argument, folded);
}

void TestTextUtils::windows1252Only_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("keptCaret");
    QTest::newRow("Spanish text stays") << "ÑANDÚ Ü ¿Qué? ¡Sí!" << 5 << "ÑANDÚ Ü ¿Qué? ¡Sí!" << 5;
    // The upper half of the code page, 0x80-0x9F included.
    QTest::newRow("the code page's own signs") << "€ „Œ“ — ™ Š Ÿ ž" << 0 << "€ „Œ“ — ™ Š Ÿ ž" << 0;
    // Ł and Ź are not in the code page, Ó is. The caret moves back by one for each unit removed in
    // front of it: 4 minus 2 is 2.
    QTest::newRow("Polish L") << "ŁÓDŹ" << 4 << "ÓD" << 2;
    QTest::newRow("Greek") << "AΩB" << 3 << "AB" << 2;
    // Positions count UTF-16 units, so the emoji takes two and the caret goes from 10 to 8. The
    // blanks on both sides of it stay.
    QTest::newRow("emoji, a surrogate pair") << "SOL 🌞 MAR" << 10 << "SOL  MAR" << 8;
    QTest::newRow("removed after the caret") << "AB ΩΩ" << 2 << "AB " << 2;
    QTest::newRow("nothing left") << "ΩΨ" << 1 << "" << 0;
}

void TestTextUtils::windows1252Only()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, kept);
    QFETCH(int, keptCaret);
    // keepWindows1252 moves the caret through the pointer, so the value compared next is already
    // the new one.
    QCOMPARE(keepWindows1252(text, &caret), kept);
    QCOMPARE(caret, keptCaret);
    // What is kept is written and read back as it is: no stand-in byte.
    const QByteArray bytes = encodeWindows1252(kept);
    QVERIFY(!bytes.contains('\x1a'));
    QCOMPARE(decodeWindows1252(bytes), kept);
}

void TestTextUtils::copyText()
{
    FakePlatform platform;
    // Filled beforehand to show that a copy replaces the old content.
    platform.clipboard = "old";
    eCopyText(platform, QString::fromUtf8("jazmín"));
    QCOMPARE(platform.clipboard, QString::fromUtf8("jazmín"));
}

void TestTextUtils::pasteText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("newCaret");
    // The selection is passed as text without its position, so each occurrence of "BC" is
    // replaced. The new caret is the old one plus the length of the clipboard text: 1 plus 1 is 2.
    QTest::newRow("selection replaces every occurrence") << "ABCABC" << "BC" << 1 << "X" << "AXAX" << 2;
    QTest::newRow("selection is case sensitive") << "BCbc" << "BC" << 0 << "X" << "Xbc" << 1;
    QTest::newRow("insert at the caret") << "ABC" << "" << 0 << "XY" << "XYABC" << 2;
    QTest::newRow("insert in the middle") << "ABC" << "" << 2 << "XY" << "ABXYC" << 4;
    // The caret lies past the end of the empty text. It counts as 0 here, so the result is 2 and
    // not 7.
    QTest::newRow("empty text") << "" << "" << 5 << "XY" << "XY" << 2;
    QTest::newRow("empty clipboard") << "ABC" << "" << 1 << "" << "ABC" << 1;
}

void TestTextUtils::pasteText()
{
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, caret);
    QFETCH(QString, clipboard);
    QFETCH(QString, pasted);
    QFETCH(int, newCaret);
    SharedState s;
    FakePlatform platform;
    platform.clipboard = clipboard;
    // The result comes back in two places: the caret as the return value, the text in gPasted.
    QCOMPARE(ePasteText(s, platform, text, selected, caret), newCaret);
    QCOMPARE(s.gPasted, pasted);
}

// A board row has 14 slots. A word that does not fit in the rest of its row moves to the next one,
// and blanks fill the gap, so the rows follow one another in a single string.
void TestTextUtils::preparePhrase_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("folded");
    // "EL PERRO DE " takes 12 slots and SAN would need 15, so 2 blanks are added. "SAN ROQUE NO "
    // takes 13, which leaves 1 to fill.
    QTest::newRow("three rows") << "EL PERRO DE SAN ROQUE NO TIENE RABO"
                                << "EL PERRO DE " + blanks(2) + "SAN ROQUE NO " + blanks(1) + "TIENE RABO"
                                << "EL PERRO DE SAN ROQUE NO TIENE RABO";
    QTest::newRow("short phrase unchanged") << QString::fromUtf8("año de sol") << QString::fromUtf8("año de sol")
                                            << QString::fromUtf8("AÑO DE SOL");
    QTest::newRow("one long word unchanged") << "ELECTROENCEFALOGRAFISTA" << "ELECTROENCEFALOGRAFISTA"
                                             << "ELECTROENCEFALOGRAFISTA";
    // The blank after a 14-letter word is slot 1 of row 2, the next word starts in slot 2.
    QTest::newRow("fourteen-letter first word") << "ANTICONGELANTE DE COCHE" << "ANTICONGELANTE DE COCHE"
                                                << "ANTICONGELANTE DE COCHE";
    QTest::newRow("accents kept on the board") << QString::fromUtf8("canción de la vía láctea")
                                               << QString::fromUtf8("canción de la ") + QString::fromUtf8("vía láctea")
                                               << "CANCION DE LA VIA LACTEA";
    // Twelve letters and two blanks make 14 slots, so XY starts row 2 without any filler.
    QTest::newRow("double blank is an empty word") << "ABCDEFGHIJKL  XY" << "ABCDEFGHIJKL  XY"
                                                   << "ABCDEFGHIJKL  XY";
    QTest::newRow("word exactly fills the row") << "ABCDEFGH ABCDE XYZ" << "ABCDEFGH ABCDE XYZ"
                                                << "ABCDEFGH ABCDE XYZ";
    // Row 1 is full, its blank is slot 1 of row 2: row 2 then has 13 slots for its words.
    QTest::newRow("blank of a full row starts the next") << "el maracuya es la fruta de la pasion"
                                                         << "el maracuya es la fruta de " + blanks(1) + "la pasion"
                                                         << "EL MARACUYA ES LA FRUTA DE LA PASION";
    QTest::newRow("word one too long moves") << "ABCDEFGH ABCDEF XYZ" << "ABCDEFGH " + blanks(5) + "ABCDEF XYZ"
                                             << "ABCDEFGH ABCDEF XYZ";
}

void TestTextUtils::preparePhrase()
{
    QFETCH(QString, phrase);
    QFETCH(QString, board);
    QFETCH(QString, folded);
    SharedState s;
    FakePlatform platform;
    // gPhrase is both input and output: it goes in as typed and comes out folded, without filler.
    // The layout with its accents goes to gPhraseBoard and gPhraseCopy.
    s.gPhrase = phrase;
    ePreparePhrase(s, platform);
    QCOMPARE(s.gPhraseBoard, board);
    QCOMPARE(s.gPhraseCopy, board);
    QCOMPARE(s.gPhrase, folded);
    QVERIFY(platform.messages.isEmpty());
}

void TestTextUtils::preparePhraseCutsAtTheFourthRow_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("message");
    QTest::newRow("spanish") << false << kCutSpanish;
    QTest::newRow("english") << true << kCutEnglish;
}

void TestTextUtils::preparePhraseCutsAtTheFourthRow()
{
    QFETCH(bool, english);
    QFETCH(QString, message);
    SharedState s;
    FakePlatform platform;
    s.gEnglish = english;
    // The first 14 slots hold "ÁRBOLES ALTOS ". "SOBRE LA " takes 9 and MONTAÑA needs 7 more, so 5
    // blanks close row 2. "MONTAÑA VERDE " fills row 3, and the Y would open a fourth row, where
    // the board is cut at 42 slots.
    const QString phrase = QString::fromUtf8("ÁRBOLES ALTOS SOBRE LA MONTAÑA VERDE Y EL RÍO CLARO QUE CORRE");
    s.gPhrase = phrase;
    ePreparePhrase(s, platform);
    QCOMPARE(s.gPhraseBoard, QString::fromUtf8("ÁRBOLES ALTOS ") + "SOBRE LA " + blanks(5)
                                 + QString::fromUtf8("MONTAÑA VERDE "));
    QCOMPARE(s.gPhraseCopy, s.gPhraseBoard);
    // Only the board is cut; the folded phrase keeps its full text.
    QCOMPARE(s.gPhrase, QString::fromUtf8("ARBOLES ALTOS SOBRE LA MONTAÑA VERDE Y EL RIO CLARO QUE CORRE"));
    // The cut is reported once. The size is checked first because at(0) needs an entry to exist.
    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(platform.messages.at(0).kind, Platform::Message::Information);
    QCOMPARE(platform.messages.at(0).text, message);
}

void TestTextUtils::rebootGame_data()
{
    QTest::addColumn<bool>("startOpen");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("start-up screen closed") << false << QStringList{"show 0", "close 2"};
    // An open start-up screen is closed and shown again instead of being left as it was. The
    // calling screen is closed last, so at least one screen stays open at every step.
    QTest::newRow("start-up screen open") << true << QStringList{"close 0", "show 0", "close 2"};
}

void TestTextUtils::rebootGame()
{
    QFETCH(bool, startOpen);
    QFETCH(QStringList, calls);
    FakeHost host;
    // Set directly and not through showScreen, so the starting state does not appear in the
    // recorded calls.
    host.open = {ScreenId::Inventor};
    if (startOpen)
        host.open.insert(ScreenId::Start);
    eRebootGame(host, ScreenId::Inventor);
    QCOMPARE(host.calls, calls);
    QCOMPARE(host.open, QSet<ScreenId>{ScreenId::Start});
}

// With the clipboard, messages and screens all faked, no GUI application object is needed.
QTEST_GUILESS_MAIN(TestTextUtils)
#include "tst_text_utils.moc"
