/*
 * Checks the state shared by the game's screens: what a reset keeps, how a text is chosen by
 * language, and how English captions reach a screen. For the captions a fake screen records each
 * call as a line of text. That record is compared with a list worked out separately from the same
 * caption rows, once in Spanish, where nothing may happen, and once in English.
 */
#include "core/screens.h"
#include "core/shared_state.h"

#include <QtTest>

using namespace qx;

// Needed for the ScreenId column in englishCaptions_data; it must stand outside any namespace.
Q_DECLARE_METATYPE(qx::ScreenId)

namespace {

// Records what eEnglishCaptions does to a screen, one line per call.
class FakeCaptions : public CaptionTarget {
public:
    QStringList calls;
    void setCaption(const QString &control, const QString &text) override
    {
        calls << "caption " + control + '=' + text;
    }
    void setToolTip(const QString &control, const QString &text) override
    {
        calls << "tooltip " + control + '=' + text;
    }
    // The answer is made from the control's name, so a copied tool tip shows which control it came
    // from. The reading itself is not recorded.
    QString toolTip(const QString &control) const override { return "tip of " + control; }
    void setTitle(const QString &text) override { calls << "title " + text; }
};

// What applying the rows must do, written from the rows' meaning.
QStringList expectedCalls(const QVector<CaptionRow> &rows)
{
    QStringList calls;
    for (const CaptionRow &row : rows) {
        switch (row.kind) {
        case CaptionRow::Caption:
            calls << "caption " + row.control + '=' + row.text;
            break;
        case CaptionRow::ToolTip:
            calls << "tooltip " + row.control + '=' + row.text;
            break;
        case CaptionRow::CopyToolTip:
            // In this kind of row the text names the control to copy from. A row for A with text B
            // gives "tooltip A=tip of B".
            calls << "tooltip " + row.control + "=tip of " + row.text;
            break;
        case CaptionRow::Title:
            calls << "title " + row.text;
            break;
        }
    }
    return calls;
}

}  // namespace

class TestSharedState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resetKeepsOnlyTheLongLivedValues();
    void langChoosesByLanguage();
    void englishCaptions_data();
    void englishCaptions();
};

// Every field gets a value other than its empty one before the reset, so a field that is forgotten
// shows up afterwards.
void TestSharedState::resetKeepsOnlyTheLongLivedValues()
{
    SharedState s;
    s.programFolder = "/game";
    s.gWay = true;
    s.gOptionsOpened = true;
    // The seven colours that survive are numbered 1 to 7, so one that changed places with another
    // would be noticed. Base and design colour, 8 and 9, are cleared although they are colours
    // too.
    s.gColorRed = 1;
    s.gColorGreen = 2;
    s.gColorYellow = 3;
    s.gColorAccent = 4;
    s.gColorButton = 5;
    s.gColorPressed = 6;
    s.gColorInk = 7;
    s.gColorBase = 8;
    s.gDesignColor = 9;
    s.gPhrase = s.gPhraseBoard = s.gPhraseCopy = s.gLastPhrase = "X";
    s.gTopicName = s.gClassicTopic = s.gPasted = "X";
    s.gTopics.resize(3);
    s.gSoundOn = s.gEnglish = s.gSettingsLoaded = s.gTourStarted = s.gClassicMode = true;
    s.gDesign = s.gSelection = s.gState = s.gMistakes = s.gTopicCount = 5;
    s.gRevealedCount = s.gTopicIndex = s.gSavedTopic = s.gTourStart = s.gGamesPlayed = 5;
    s.gScore = s.gScoreSaved = s.gScoreTarget = s.gPoints = 12.5;

    s.eResetGlobalVariables();

    QCOMPARE(s.programFolder, "/game");
    QVERIFY(s.gWay && s.gOptionsOpened);
    const Long kept[] = {s.gColorRed,    s.gColorGreen,   s.gColorYellow, s.gColorAccent,
                         s.gColorButton, s.gColorPressed, s.gColorInk};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(kept[i], Long(i + 1));
    QCOMPARE(s.gColorBase, 0);
    QCOMPARE(s.gDesignColor, 0);
    QVERIFY(s.gPhrase.isEmpty() && s.gPhraseBoard.isEmpty() && s.gPhraseCopy.isEmpty());
    QVERIFY(s.gLastPhrase.isEmpty() && s.gTopicName.isEmpty() && s.gClassicTopic.isEmpty());
    QVERIFY(s.gPasted.isEmpty() && s.gTopics.isEmpty());
    QVERIFY(!s.gSoundOn && !s.gEnglish && !s.gSettingsLoaded && !s.gTourStarted && !s.gClassicMode);
    // Each of these was 5, so one left alone would make the sum at least 5, with no negative value
    // to cancel it.
    QCOMPARE(s.gDesign + s.gSelection + s.gState + s.gMistakes + s.gTopicCount, 0);
    QCOMPARE(s.gRevealedCount + s.gTopicIndex + s.gSavedTopic + s.gTourStart + s.gGamesPlayed, 0);
    QCOMPARE(s.gScore + s.gScoreSaved + s.gScoreTarget + s.gPoints, 0.0);
    // With the topic list emptied, even index 0 must count as no topic.
    QVERIFY(!s.hasTopic(0));
}

// A new state is not English, so the first text is returned; the flag is looked at on each call.
void TestSharedState::langChoosesByLanguage()
{
    SharedState s;
    QCOMPARE(s.eLang("hola", "hello"), "hola");
    s.gEnglish = true;
    QCOMPARE(s.eLang("hola", "hello"), "hello");
}

void TestSharedState::englishCaptions_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::newRow("start") << ScreenId::Start;
    QTest::newRow("menu") << ScreenId::Menu;
    QTest::newRow("inventor") << ScreenId::Inventor;
    QTest::newRow("options") << ScreenId::Options;
    QTest::newRow("game") << ScreenId::Game;
    QTest::newRow("word1") << ScreenId::Word1;
    QTest::newRow("word2") << ScreenId::Word2;
}

void TestSharedState::englishCaptions()
{
    QFETCH(ScreenId, screen);
    const QVector<CaptionRow> &rows = englishCaptionRows(screen);
    // With no rows both lists would be empty and the comparison would prove nothing, so the screen
    // is reported as skipped. Only this row of data is left out.
    if (rows.isEmpty())
        QSKIP("this screen has no English rows yet");
    SharedState s;
    FakeCaptions spanish;
    eEnglishCaptions(s, spanish, screen);
    // While the language is not English the screen must not be touched at all.
    QVERIFY(spanish.calls.isEmpty());

    s.gEnglish = true;
    FakeCaptions english;
    eEnglishCaptions(s, english, screen);
    // The whole lists are compared, so a missing, doubled or reordered call fails too.
    QCOMPARE(english.calls, expectedCalls(rows));
}

QTEST_GUILESS_MAIN(TestSharedState)
#include "tst_shared_state.moc"
