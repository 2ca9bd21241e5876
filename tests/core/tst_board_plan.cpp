#include "core/board_plan.h"

#include <QtTest>

using namespace qx;

namespace {

// The plan drawn as rows of 14: a letter to find as itself, a mark shown from the start as
// "#", a blank as "."; rows joined with "|".
QString picture(const BoardPlan &plan)
{
    QString rows;
    for (int i = 0; i < plan.cells.size(); ++i) {
        // The bar goes in before cells 14 and 28, counted from 0, so a full last row ends without
        // one and an empty plan gives an empty string.
        if (i > 0 && i % 14 == 0)
            rows += u'|';
        const BoardSlot &slot = plan.cells.at(i);
        rows += slot.kind == SlotKind::Blank ? QChar(u'.') : slot.kind == SlotKind::Given ? QChar(u'#') : slot.character;
    }
    return rows;
}

}  // namespace

// The one layout of a phrase on the 3 x 14 board that the game screen and the inventor's
// preview both draw.
class TestBoardPlan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plan_data();
    void plan();
    void givenCharactersKeepTheirOwnText();
    void noWordThatFitsCrossesARowEnd();
};

void TestBoardPlan::plan_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("letters");
    QTest::addColumn<int>("lastShown");
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<int>("frameBottom");
    QTest::addColumn<int>("warning");

    const int none = int(PhraseWarning::None);
    // Slot k's left edge is 120 + 600 (k - 1) within its row, its top 720 per row; a slot is 495 wide.
    QTest::newRow("one word") << "LOBO" << "LOBO" << 4 << 4 << 1920 + 495 << 495 << none;
    QTest::newRow("short phrase stays on one row") << "POLLO FRITO" << "POLLO.FRITO" << 10 << 11 << 6120 + 495 << 495
                                                    << none;
    // The frame is as wide as the widest row, not the last one: MI ends in slot 13, so the width
    // is 120 + 600 x 12 + 495 = 7815, though ABUELA ends in slot 6 of its row.
    QTest::newRow("word that does not fit goes to the next row")
        << "LA CASA DE MI ABUELA" << "LA.CASA.DE.MI.|ABUELA" << 16 << 20 << 7320 + 495 << 720 + 495 << none;
    QTest::newRow("filler blanks after a row's last word")
        << "MAQUINA DE LAVAR ROPA" << "MAQUINA.DE....|LAVAR.ROPA" << 18 << 24 << 5520 + 495 << 720 + 495 << none;
    QTest::newRow("exactly fourteen letters") << "ABCDEFGHIJKLMN" << "ABCDEFGHIJKLMN" << 14 << 14 << 7920 + 495 << 495
                                               << none;
    QTest::newRow("a long word is not cut into rows") << "ELECTROENCEFALOGRAFISTAS"
                                                      << "ELECTROENCEFAL|OGRAFISTAS" << 24 << 24 << 7920 + 495
                                                      << 720 + 495 << none;
    QTest::newRow("three rows") << "UNO DOS TRES CUATRO CINCO SEIS SIETE"
                                << "UNO.DOS.TRES..|CUATRO.CINCO..|SEIS.SIETE" << 30 << 38 << 6720 + 495
                                << 1440 + 495 << none;
    // Only what is on the board counts: DD is not among the 39 letters, and the last shown slot is
    // 28 + 13 = 41, since the blank in slot 42 shows nothing.
    QTest::newRow("a fourth row is cut") << "AAAAAAAAAAAAA BBBBBBBBBBBBB CCCCCCCCCCCCC DD"
                                         << "AAAAAAAAAAAAA.|BBBBBBBBBBBBB.|CCCCCCCCCCCCC." << 39 << 41
                                         << 7320 + 495 << 1440 + 495 << int(PhraseWarning::Cut);
    QTest::newRow("marks are shown from the start") << "ROCK-AND-ROLL" << "ROCK#AND#ROLL" << 11 << 13 << 7320 + 495
                                                    << 495 << none;
    QTest::newRow("accented letters are letters to find") << "CAMIÓN" << "CAMIÓN" << 6 << 6 << 3120 + 495 << 495
                                                          << none;
    QTest::newRow("only marks: nothing to guess") << "¿?" << "##" << 0 << 2 << 720 + 495 << 495
                                                  << int(PhraseWarning::NoLetter);
    // Three blanks still make three cells, but with nothing shown the last slot and both frame
    // figures are 0.
    QTest::newRow("only blanks") << "   " << "..." << 0 << 0 << 0 << 0 << int(PhraseWarning::NoLetter);
    QTest::newRow("empty") << "" << "" << 0 << 0 << 0 << 0 << int(PhraseWarning::NoLetter);
    // Three letters more than the 42 slots. A single word losing its tail is Overflow, while words
    // left without a row are Cut.
    QString longWord(45, u'A');
    QTest::newRow("one word past the last slot loses its tail")
        << longWord << "AAAAAAAAAAAAAA|AAAAAAAAAAAAAA|AAAAAAAAAAAAAA" << 42 << 42 << 7920 + 495 << 1440 + 495
        << int(PhraseWarning::Overflow);
}

void TestBoardPlan::plan()
{
    QFETCH(QString, phrase);
    const BoardPlan plan = planPhrase(phrase);
    QTEST(picture(plan), "rows");
    QTEST(plan.letterCount, "letters");
    QTEST(plan.lastShownSlot, "lastShown");
    QTEST(plan.frameWidth, "frameWidth");
    QTEST(plan.frameBottom, "frameBottom");
    QTEST(int(phraseWarning(plan)), "warning");
    // Text and cells keep the same length even when the phrase was cut, so an index into one fits
    // the other.
    QCOMPARE(plan.text.size(), plan.cells.size());
}

void TestBoardPlan::givenCharactersKeepTheirOwnText()
{
    const BoardPlan plan = planPhrase(QStringLiteral("O'NEIL"));
    QCOMPARE(plan.cells.at(1).kind, SlotKind::Given);
    QCOMPARE(plan.cells.at(1).character, QChar(u'\''));
    QCOMPARE(plan.text, QStringLiteral("O'NEIL"));
}

// Thousands of phrases of words from 1 to 20 letters (each word its own letter, so it can be
// found on the board): every word of 14 letters or fewer that is on the board sits in one row,
// also after a row that ran over by its blank or by a word too long for any row.
void TestBoardPlan::noWordThatFitsCrossesARowEnd()
{
    quint32 seed = 28;
    auto next = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 16) % quint32(below));
    };
    for (int round = 0; round < 5000; ++round) {
        QStringList words;
        const int count = 2 + next(6);
        for (int w = 0; w < count; ++w)
            words << QString(1 + next(next(4) == 0 ? 20 : 14), QChar(u'A' + w));
        const QString phrase = words.join(u' ');
        const QString board = planPhrase(phrase).text;
        for (int w = 0; w < count; ++w) {
            const qsizetype first = board.indexOf(QChar(u'A' + w));
            if (first < 0 || words.at(w).size() > 14)
                continue;
            const qsizetype last = board.lastIndexOf(QChar(u'A' + w));
            QVERIFY2(first / 14 == last / 14, qPrintable(phrase + QStringLiteral(" -> ") + board));
        }
    }
}

QTEST_APPLESS_MAIN(TestBoardPlan)
#include "tst_board_plan.moc"
