#include "support/program_folder.h"
#include "ui/accessibility.h"

#include <QAccessible>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

using namespace qx;

// The text boxes as a screen reader reads them, through the game's own accessible side of a
// QLineEdit: every answer comes back (Qt 6.4's own never returned for the word at the end of
// the text, and the game hung with the reader waiting), and what is read is what the box holds.
class TestTextBoxAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        installTestMessageFilter();
        installAccessibility();
    }
    void wordAndLineAtEveryOffset_data();
    void wordAndLineAtEveryOffset();
    void readsWhatTheBoxHolds();
    void spinBoxReadsItsNumber();
    void oneRunOfAttributesHoldsTheWholeText_data();
    void oneRunOfAttributesHoldsTheWholeText();
};

void TestTextBoxAccessibility::oneRunOfAttributesHoldsTheWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::newRow("from the start") << "EL SOL" << 0;
    QTest::newRow("from the last letter") << "CIELO" << 4;
    QTest::newRow("at the end") << "ANIMALS" << 7;
}

// A screen reader reads a box run by run of its text attributes: the run at any offset must
// reach the end of the text, or the letters after it go unsaid.
void TestTextBoxAccessibility::oneRunOfAttributesHoldsTheWholeText()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QLineEdit box;
    box.setText(text);
    QAccessibleTextInterface *read = QAccessible::queryAccessibleInterface(&box)->textInterface();
    int start = -1, end = -1;
    read->attributes(offset, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, int(text.size()));
}

void TestTextBoxAccessibility::wordAndLineAtEveryOffset_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("expected");
    const int word = QAccessible::WordBoundary, sentence = QAccessible::SentenceBoundary,
              line = QAccessible::LineBoundary;
    QTest::newRow("word at the end") << "ANIMALS" << 7 << word << "ANIMALS";
    QTest::newRow("word at the end, two words") << "EL SOL" << 6 << word << "SOL";
    QTest::newRow("sentence at the end") << "EL SOL" << 6 << sentence << "EL SOL";
    QTest::newRow("word past the end") << "CIELO" << 9 << word << "CIELO";
    QTest::newRow("word in the middle") << "EL SOL" << 4 << word << "SOL";
    QTest::newRow("line at the end") << "EL SOL" << 6 << line << "EL SOL";
    QTest::newRow("word of an empty box") << "" << 0 << word << "";
    QTest::newRow("word at the caret") << "EL SOL" << -2 << word << "SOL";
    // -1 is the end; a text that starts with a sign has no word edge before offset 0 (Qt's own
    // search never returned from either).
    QTest::newRow("word at -1") << "EL SOL" << -1 << word << "SOL";
    QTest::newRow("sentence at -1") << "ANIMALS" << -1 << sentence << "ANIMALS";
    QTest::newRow("word at 0 after a sign") << "(NINGÚN TEMA)" << 0 << word << "(";
    QTest::newRow("word after the sign") << "(NINGÚN TEMA)" << 3 << word << "NINGÚN";
    QTest::newRow("word at 0 after a question mark") << "¿QUIÉN?" << 0 << word << "¿";
    QTest::newRow("sentence at the end after a blank") << "EL SOL " << 7 << sentence << "EL SOL ";
}

void TestTextBoxAccessibility::wordAndLineAtEveryOffset()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QString, expected);
    QLineEdit box;
    box.setText(text);
    QAccessibleTextInterface *read = QAccessible::queryAccessibleInterface(&box)->textInterface();
    QVERIFY(read);
    int start = -1, end = -1;
    QCOMPARE(read->textAtOffset(offset, QAccessible::TextBoundaryType(boundary), &start, &end), expected);
    if (!expected.isEmpty())
        QCOMPARE(text.mid(start, end - start), expected);
}

void TestTextBoxAccessibility::readsWhatTheBoxHolds()
{
    QLineEdit box;
    box.setAccessibleName(QStringLiteral("Frase a jugar"));
    box.setText(QStringLiteral("EL SOL"));
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&box);
    QCOMPARE(read->role(), QAccessible::EditableText);
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Frase a jugar"));
    QCOMPARE(read->text(QAccessible::Value), QStringLiteral("EL SOL"));
    QVERIFY(read->state().editable);
    QAccessibleTextInterface *text = read->textInterface();
    QCOMPARE(text->characterCount(), 6);
    QCOMPARE(text->text(0, 6), QStringLiteral("EL SOL"));
    QCOMPARE(text->cursorPosition(), 6);
    box.setSelection(3, 3);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(text->text(start, end), QStringLiteral("SOL"));
}

// The host window's port: a spin box, its number as a value and as a text that answers the
// word at the end (Qt's own spin box used Qt's line edit side, which never returned there).
void TestTextBoxAccessibility::spinBoxReadsItsNumber()
{
    QSpinBox spin;
    spin.setRange(1, 65535);
    spin.setValue(47475);
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&spin);
    QCOMPARE(read->role(), QAccessible::SpinBox);
    QCOMPARE(read->valueInterface()->currentValue().toInt(), 47475);
    QCOMPARE(read->valueInterface()->maximumValue().toInt(), 65535);
    QAccessibleTextInterface *text = read->textInterface();
    QVERIFY(text);
    int start = -1, end = -1;
    QCOMPARE(text->textAtOffset(5, QAccessible::WordBoundary, &start, &end), QStringLiteral("47475"));
    QCOMPARE(text->textAtOffset(-1, QAccessible::SentenceBoundary, &start, &end), QStringLiteral("47475"));
    read->valueInterface()->setCurrentValue(8080);
    QCOMPARE(spin.value(), 8080);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("8080"));
}

QTEST_MAIN(TestTextBoxAccessibility)
#include "tst_text_box_accessibility.moc"
