/*
 * Checks how a topic's phrases are counted, how its name is listed and shown, which phrase is
 * drawn and how the topic changes between games. The cases call the core functions directly,
 * either on rows built by topic() or on a fresh SharedState with just the fields that matter set.
 * Random numbers are queued in a FakePlatform or passed in, so each draw has one known result.
 * Slots ending in _data supply the rows that the slot of the same name fetches by column name, so
 * a renamed column must change in both.
 */
#include "core/topic_choice.h"
#include "support/fake_platform.h"
#include "support/topic_lines.h"

#include <QtTest>

using namespace qx;

namespace {

// The name takes row 0, so phrase n sits in row n. That is why the expected rows below start at 1
// and a drawn row of 0 can mean that there is no phrase.
TopicRows topic(const QString &name, const QStringList &phrases)
{
    return topicFromLines(QStringList{name} + phrases);
}

}  // namespace

class TestTopicChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void playableTopics_data();
    void playableTopics();
    void topicNames_data();
    void topicNames();
    void drawAvoidsTheLastPhrase_data();
    void drawAvoidsTheLastPhrase();
    void drawCoversEveryCandidate();
    void emptyEntryEndsTheTopic();
    void tourWrapsToTheFirstTopic_data();
    void tourWrapsToTheFirstTopic();
    void randomTopicGivesEveryTopic_data();
    void randomTopicGivesEveryTopic();
    void waysMoveTheTopic_data();
    void waysMoveTheTopic();
    void automaticChoiceNeverChangesTheWay();
    void anyTopicWaysEndATour();
    void tourStartIsRecordedOnce();
};

void TestTopicChoice::playableTopics_data()
{
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<bool>("enough");
    QTest::addColumn<int>("count");
    QTest::newRow("no phrase") << QStringList{} << false << 0;
    QTest::newRow("one phrase") << QStringList{"LOBO"} << false << 1;
    // Counting stops at the first empty entry, so the filled entry 2 is not reached and the count
    // is 0, not 1.
    QTest::newRow("entry 1 empty, entry 2 filled") << QStringList{"", "LOBO"} << false << 0;
    QTest::newRow("two phrases") << QStringList{"LOBO", "TACOS"} << true << 2;
    // Only a truly empty entry ends the count. The draw is stricter and passes over blank phrases,
    // so a topic can have enough phrases here and still give none to play.
    QTest::newRow("blanks count as phrases") << QStringList{" ", "  "} << true << 2;
    QTest::newRow("empty entry 3 ends the count") << QStringList{"A", "B", "", "D"} << true << 2;
    QStringList fifty;
    // Fifty phrases and the name fill the 51 rows of a topic, so no empty entry is left to end the
    // count and it has to stop at the last row.
    for (int i = 0; i < 50; ++i)
        fifty << QString::number(i);
    QTest::newRow("fifty phrases") << fifty << true << 50;
}

void TestTopicChoice::playableTopics()
{
    QFETCH(QStringList, phrases);
    QFETCH(bool, enough);
    QFETCH(int, count);
    const TopicRows rows = topic("T", phrases);
    QCOMPARE(hasEnoughPhrases(rows), enough);
    QCOMPARE(phraseCount(rows), count);
}

void TestTopicChoice::topicNames_data()
{
    QTest::addColumn<QString>("nameLine");
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("shown");
    // The marker goes together with one blank before it. With three blanks before the marker, as
    // in the FRUTAS row below, two stay in the listed name, and only the shown name is trimmed.
    QTest::newRow("spanish marker") << "ANIMALES [ESPAÑOL]" << false << 0 << "ANIMALES" << "ANIMALES";
    QTest::newRow("english name") << "ANIMALS" << true << 1 << "ANIMALS" << "ANIMALS";
    // With nothing before the marker the listed name keeps the whole line, so the list has no
    // nameless entry, while the shown name is replaced by a text in the current language.
    QTest::newRow("only the marker, spanish") << "[ESPAÑOL]" << false << 0 << "[ESPAÑOL]" << "(NINGÚN TEMA)";
    QTest::newRow("only the marker, english") << "[ESPAÑOL]" << true << 2 << "[ESPAÑOL]" << "(NO TOPIC)";
    QTest::newRow("blanks around the name") << "  FRUTAS   [ESPAÑOL]" << false << 3 << "  FRUTAS  " << "FRUTAS";
    QTest::newRow("empty name") << "" << false << 0 << "" << "(NINGÚN TEMA)";
    QTest::newRow("hidden, spanish") << "ANIMALES [ESPAÑOL]" << false << 4 << "ANIMALES" << "(TEMA OCULTO)";
    QTest::newRow("hidden, english") << "ANIMALS" << true << 4 << "ANIMALS" << "(HIDDEN TOPIC)";
    // Way 4 is decided before the name is looked at, so a topic without a name is reported as
    // hidden and not as missing.
    QTest::newRow("hidden beats no name") << "[ESPAÑOL]" << false << 4 << "[ESPAÑOL]" << "(TEMA OCULTO)";
}

void TestTopicChoice::topicNames()
{
    QFETCH(QString, nameLine);
    QFETCH(bool, english);
    QFETCH(int, way);
    QFETCH(QString, listed);
    QFETCH(QString, shown);
    SharedState s;
    s.gEnglish = english;
    // The way is written straight into gSelection because shownTopicName depends on the stored
    // selection; applyWay would also move the topic.
    s.gSelection = Integer(way);
    QCOMPARE(listedTopicName(nameLine), listed);
    QCOMPARE(shownTopicName(s, nameLine), shown);
}

void TestTopicChoice::drawAvoidsTheLastPhrase_data()
{
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<QString>("last");
    QTest::addColumn<double>("random");
    QTest::addColumn<int>("row");
    QTest::newRow("first of two") << QStringList{"A", "B"} << "" << 0.0 << 1;
    QTest::newRow("second of two") << QStringList{"A", "B"} << "" << 0.99 << 2;
    QTest::newRow("last phrase skipped") << QStringList{"A", "B"} << "A" << 0.0 << 2;
    // The last phrase is matched by its text, not by its row. Without LOBO the candidates are rows
    // 1 and 3, and 0.6 falls in the second half, so row 3 is drawn.
    QTest::newRow("last phrase from another topic skipped") << QStringList{"X", "LOBO", "Y"} << "LOBO" << 0.6 << 3;
    QTest::newRow("comparison is exact") << QStringList{"lobo", "B"} << "LOBO" << 0.0 << 1;
    QTest::newRow("blank phrase skipped") << QStringList{"  ", "B"} << "" << 0.0 << 2;
    // Skipping the last phrase would leave no candidate here, so both rows are allowed again and
    // 0.7 of two picks row 2.
    QTest::newRow("same text twice still plays") << QStringList{"A", "A"} << "A" << 0.7 << 2;
    // Blank phrases do not come back when nothing else is left, unlike a repeated phrase, so the
    // result is 0.
    QTest::newRow("all blank gives none") << QStringList{" ", "  "} << "" << 0.5 << 0;
    // The count of 2 keeps D out and A was the last phrase, so B is the sole candidate and even
    // 0.99 gives row 2.
    QTest::newRow("past the empty entry never drawn") << QStringList{"A", "B", "", "D"} << "A" << 0.99 << 2;
    // Scaled to two candidates, 1.0 would point at a third one, so the choice has to be held at
    // the last.
    QTest::newRow("random of 1 stays inside") << QStringList{"A", "B"} << "" << 1.0 << 2;
}

void TestTopicChoice::drawAvoidsTheLastPhrase()
{
    QFETCH(QStringList, phrases);
    QFETCH(QString, last);
    QFETCH(double, random);
    QFETCH(int, row);
    const TopicRows rows = topic("T", phrases);
    FakePlatform platform;
    // The draw takes its number from this queue, so it must be filled before the call.
    platform.randomNumbers.enqueue(random);
    QCOMPARE(drawPhraseRow(rows, phraseCount(rows), last, platform), row);
}

void TestTopicChoice::drawCoversEveryCandidate()
{
    // Uniform over the candidates: r in each n-th of [0, 1) picks the n-th candidate.
    const TopicRows rows = topic("T", {"A", "B", "C", "D", "E"});
    FakePlatform platform;
    QList<int> drawn;
    // C was the last phrase, which leaves four candidates with limits at 0.25, 0.5 and 0.75. Each
    // number lies at or just past the start of a quarter: 0.51 picks the third candidate, which is
    // row 4 because row 3 is skipped.
    for (double r : {0.0, 0.26, 0.51, 0.76}) {
        platform.randomNumbers.enqueue(r);
        drawn << drawPhraseRow(rows, 5, "C", platform);
    }
    QCOMPARE(drawn, (QList<int>{1, 2, 4, 5}));
}

void TestTopicChoice::emptyEntryEndsTheTopic()
{
    // Entries 4 and 5 follow an empty entry 3: no random number reaches them.
    const TopicRows rows = topic("T", {"A", "B", "", "D", "E"});
    FakePlatform platform;
    QSet<int> drawn;
    for (int i = 0; i < 100; ++i) {
        // The numbers run from 0.00 to 0.99. With no last phrase, those below 0.5 give row 1 and
        // the others row 2, so the set must hold exactly these two.
        platform.randomNumbers.enqueue(i / 100.0);
        drawn << drawPhraseRow(rows, phraseCount(rows), QString(), platform);
    }
    QCOMPARE(drawn, (QSet<int>{1, 2}));
}

void TestTopicChoice::tourWrapsToTheFirstTopic_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("next");
    // The count is the index of the last topic, not the number of topics. With 3 there are topics
    // 0 to 3, so 2 moves on to 3, and 0 with 0 is a single topic that follows itself.
    QTest::newRow("moves on") << 2 << 3 << 3;
    QTest::newRow("wraps") << 3 << 3 << 0;
    QTest::newRow("single topic") << 0 << 0 << 0;
}

void TestTopicChoice::tourWrapsToTheFirstTopic()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(int, next);
    QCOMPARE(int(nextTourTopic(Integer(index), Integer(count))), next);
}

void TestTopicChoice::randomTopicGivesEveryTopic_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("topic");
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("just below a quarter") << 0.2499 << 0;
    QTest::newRow("a quarter") << 0.25 << 1;
    QTest::newRow("just below 1") << 0.9999 << 3;
}

void TestTopicChoice::randomTopicGivesEveryTopic()
{
    QFETCH(double, r);
    QFETCH(int, topic);
    // The 3 is again the last index, so four topics share the range, a quarter each: 0.25 is the
    // first number of topic 1.
    QCOMPARE(int(randomTopicIndex(3, r)), topic);
}

void TestTopicChoice::waysMoveTheTopic_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("gameState");
    QTest::addColumn<bool>("tourStarted");
    QTest::addColumn<int>("topicIndex");
    QTest::addColumn<int>("tourStart");
    QTest::addColumn<bool>("tourStartedAfter");
    // Five topics (0-4); the current topic is 3, the last game started on topic 2.
    QTest::newRow("manual keeps the topic") << 0 << 3 << true << 3 << 0 << false;
    // Leaving the tour way clears the tour: the start goes from 1 to 0 and the started flag is
    // dropped, while the topic returns to gSavedTopic.
    QTest::newRow("repeat returns to the last started") << 1 << 1 << true << 2 << 0 << false;
    // The topic just won counts as the first of the tour, so 3 becomes the start and play moves to
    // 4. In the next two rows topic 3 has still to be won, so it stays current and the flag stays
    // false.
    QTest::newRow("tour after a victory goes on") << 2 << 3 << false << 4 << 3 << true;
    QTest::newRow("tour after a death starts here") << 2 << 2 << false << 3 << 3 << false;
    QTest::newRow("tour during a game starts here") << 2 << 1 << false << 3 << 3 << false;
    // A started tour is not moved on again even though the state is a victory; only the start
    // changes, from 1 to the current topic.
    QTest::newRow("tour already under way") << 2 << 3 << true << 3 << 3 << true;
}

void TestTopicChoice::waysMoveTheTopic()
{
    QFETCH(int, way);
    QFETCH(int, gameState);
    QFETCH(bool, tourStarted);
    QFETCH(int, topicIndex);
    QFETCH(int, tourStart);
    QFETCH(bool, tourStartedAfter);
    SharedState s;
    // The last index, current topic, saved topic and tour start are all different, so a wrong
    // result shows which field it was taken from.
    s.gTopicCount = 4;
    s.gTopicIndex = 3;
    s.gSavedTopic = 2;
    s.gTourStart = 1;
    s.gState = Integer(gameState);
    s.gTourStarted = tourStarted;
    QVERIFY(applyWay(s, Integer(way)));
    QCOMPARE(int(s.gSelection), way);
    QCOMPARE(int(s.gTopicIndex), topicIndex);
    QCOMPARE(int(s.gTourStart), tourStart);
    QCOMPARE(s.gTourStarted, tourStartedAfter);
}

// With gWay set, applyWay must return false and touch nothing. Had the repeat way gone through,
// the topic would have become gSavedTopic and the tour would have been cleared.
void TestTopicChoice::automaticChoiceNeverChangesTheWay()
{
    SharedState s;
    s.gWay = true;
    s.gSelection = WayTour;
    s.gTopicIndex = 3;
    s.gTourStart = 1;
    s.gTourStarted = true;
    QVERIFY(!applyWay(s, WayRepeat));
    QCOMPARE(int(s.gSelection), int(WayTour));
    QCOMPARE(int(s.gTopicIndex), 3);
    QCOMPARE(int(s.gTourStart), 1);
    QVERIFY(s.gTourStarted);
}

void TestTopicChoice::anyTopicWaysEndATour()
{
    for (int index : {0, 1}) {
        SharedState s;
        s.gWay = true;  // the random ways are taken whatever chose the last topic
        s.gSelection = WayTour;
        s.gTourStart = 2;
        s.gTourStarted = true;
        // Unlike applyWay, this call is not stopped by gWay. Index 0 selects way 3 and index 1 way
        // 4, and both must clear the tour, or a later tour would find an old start.
        applyAnyTopicWay(s, index);
        QCOMPARE(int(s.gSelection), 3 + index);
        QCOMPARE(int(s.gTourStart), 0);
        QVERIFY(!s.gTourStarted);
    }
}

void TestTopicChoice::tourStartIsRecordedOnce()
{
    SharedState s;
    s.gSelection = WayTour;
    s.gTopicIndex = 2;
    recordTourStart(s);
    QCOMPARE(int(s.gTourStart), 2);
    QVERIFY(s.gTourStarted);
    // The first call set gTourStarted, so a second call on another topic must leave the start at
    // 2.
    s.gTopicIndex = 3;
    recordTourStart(s);
    QCOMPARE(int(s.gTourStart), 2);

    // The tour way is not selected here, so the call must record nothing, although the topic index
    // of 2 would be a valid start.
    SharedState manual;
    manual.gTopicIndex = 2;
    recordTourStart(manual);
    QCOMPARE(int(manual.gTourStart), 0);
    QVERIFY(!manual.gTourStarted);
}

QTEST_GUILESS_MAIN(TestTopicChoice)
#include "tst_topic_choice.moc"
