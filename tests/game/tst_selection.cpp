/*
 * Runs the program on a fake platform and follows the selection way from menu or key to the games
 * it leads to. The way is a number, 0 manual, 1 repeat, 2 tour, 3 any topic and 4 hidden topic,
 * held in gSelection, shown as a single tick in the menu and written to the settings. Tests open
 * the game screen first, often play one game by hand because repeat and tour need a chosen topic,
 * then change the way and start the next game with the play key. Queued random numbers fix the
 * draws where the result depends on them.
 */
#include "support/arcade_program.h"

#include "core/topic_choice.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QtTest>

using namespace qx;

// The selection ways and hint toggles of the game menu, and the games they lead to.
class TestSelection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void loadShowsTheSavedTicks_data();
    void loadShowsTheSavedTicks();
    void wayKeys_data();
    void wayKeys();
    void hiddenWayFromTheMenu();
    void classicModeKeysStillChangeTheWay();
    void togglesAreSavedAtOnce_data();
    void togglesAreSavedAtOnce();
    void anyTopicPlaysWithoutTheTopicScreen();
    void shownTopicNames_data();
    void shownTopicNames();
    void neverTheSamePhraseTwiceInARow();
    void onePhraseTopicUnderAnAutomaticWay();
    void tourOverFourTopics();
    void tourAfterAVictoryGoesOn();
    void repeatDuringATourGoesBack();
};

namespace {

void script(FakePlatform &platform, std::initializer_list<double> numbers)
{
    // The numbers are used up in the order given. An automatic game takes one for the topic and
    // then one for the phrase; a number r picks entry r times the count, rounded down.
    for (double r : numbers)
        platform.randomNumbers.enqueue(r);
}

void ctrl(QWidget *w, Qt::Key key)
{
    QTest::keyClick(w, key, Qt::ControlModifier);
}

// The way items that carry a tick, by their names.
QStringList ticked(const FrmGame &g)
{
    // Both groups of items are gathered into one list, so a tick left behind in the other group
    // shows up as a second name and fails the comparison.
    QStringList names;
    for (QAction *item : gameControls(g).mDoWay)
        if (item->isChecked())
            names << item->objectName();
    for (QAction *item : gameControls(g).mDoWayAll)
        if (item->isChecked())
            names << item->objectName();
    return names;
}

// A first game chosen by hand on the topic screen, so that repeat and tour become usable.
void playByHand(ArcadeProgram &arcade, int topic, int way = 0)
{
    arcade.game()->ePlayButton();
    FrmWord2 *w = arcade.word2();
    QVERIFY(w);
    w->lstTopics->setCurrentRow(topic);
    // Steps through the ways of the topic screen until the wanted one comes up. The way passed in
    // must be one that eChangeMode reaches, or the loop does not end.
    while (w->fWay != way)
        w->eChangeMode(+1);
    w->lblOk_Click();
    QCOMPARE(int(arcade.state().gState), 1);
}

// The next game by the play key (Yes to leaving the one in progress).
void playNext(ArcadeProgram &arcade)
{
    QTest::keyClick(arcade.game(), Qt::Key_Return);
}

}  // namespace

void TestSelection::loadShowsTheSavedTicks_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("firstLetter");
    QTest::addColumn<bool>("hiddenLetters");
    QTest::addColumn<QStringList>("ticks");
    // The two hint flags vary independently of the way, so a flag that followed the way by mistake
    // would be noticed.
    QTest::newRow("manual") << 0 << false << false << QStringList{"mDoWay(0)"};
    QTest::newRow("repeat") << 1 << true << false << QStringList{"mDoWay(1)"};
    QTest::newRow("tour") << 2 << false << true << QStringList{"mDoWay(2)"};
    QTest::newRow("any topic") << 3 << true << true << QStringList{"mDoWayAll(0)"};
    QTest::newRow("hidden") << 4 << false << false << QStringList{"mDoWayAll(1)"};
}

void TestSelection::loadShowsTheSavedTicks()
{
    QFETCH(int, way);
    QFETCH(bool, firstLetter);
    QFETCH(bool, hiddenLetters);
    QFETCH(QStringList, ticks);
    ArcadeProgram arcade(plainTopics(2));
    // The saved values have to be in place before openGame, since loading the screen is what turns
    // them into ticks.
    arcade.state().gSelection = Integer(way);
    arcade.state().gFirstLetter = firstLetter;
    arcade.state().gHiddenLetters = hiddenLetters;
    FrmGame &game = arcade.openGame();
    QCOMPARE(ticked(game), ticks);
    QCOMPARE(gameControls(game).mHelpy->isChecked(), firstLetter);
    QCOMPARE(gameControls(game).mHide->isChecked(), hiddenLetters);
    // A new load has had no topic choice yet.
    QVERIFY(!gameControls(game).mDoWay[1]->isEnabled());
    // This holds in the repeat and tour rows too: the saved way keeps its tick while its item
    // stays disabled until a topic has been chosen.
    QVERIFY(!gameControls(game).mDoWay[2]->isEnabled());
}

void TestSelection::wayKeys_data()
{
    QTest::addColumn<bool>("topicChosen");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("way");
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<bool>("saved");
    const int ctrlOnly = int(Qt::ControlModifier);
    QTest::newRow("Ctrl+R before a choice does nothing") << false << int(Qt::Key_R) << ctrlOnly << 0 << QStringList{"mDoWay(0)"} << false;
    QTest::newRow("Ctrl+T before a choice does nothing") << false << int(Qt::Key_T) << ctrlOnly << 0 << QStringList{"mDoWay(0)"} << false;
    // Manual is already the way here, yet choosing it still writes the settings. The keys for
    // repeat and tour, not usable before a choice, write nothing.
    QTest::newRow("Ctrl+M before a choice") << false << int(Qt::Key_M) << ctrlOnly << 0 << QStringList{"mDoWay(0)"} << true;
    QTest::newRow("Ctrl+A any time") << false << int(Qt::Key_A) << ctrlOnly << 3 << QStringList{"mDoWayAll(0)"} << true;
    QTest::newRow("Ctrl+R after a choice") << true << int(Qt::Key_R) << ctrlOnly << 1 << QStringList{"mDoWay(1)"} << true;
    QTest::newRow("Ctrl+T after a choice") << true << int(Qt::Key_T) << ctrlOnly << 2 << QStringList{"mDoWay(2)"} << true;
    QTest::newRow("Ctrl+Shift+A is not the key") << false << int(Qt::Key_A) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                                 << 0 << QStringList{"mDoWay(0)"} << false;
}

void TestSelection::wayKeys()
{
    QFETCH(bool, topicChosen);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, way);
    QFETCH(QStringList, ticks);
    ArcadeProgram arcade(plainTopics(3));
    FrmGame &game = arcade.openGame();
    if (topicChosen)
        playByHand(arcade, 1);
    // Opening the screen or playing by hand may already have written the settings. With the file
    // gone, lines found afterwards can only come from the key under test.
    QFile::remove(arcade.folder.file("QX-Config.ini"));
    QTest::keyClick(&game, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(int(arcade.state().gSelection), way);
    QCOMPARE(ticked(game), ticks);
    // A change is written at once; a key that changed nothing writes nothing.
    QFETCH(bool, saved);
    const QStringList lines = arcade.settingsLines();
    QCOMPARE(lines.isEmpty(), !saved);
    if (saved)
        QCOMPARE(lines.value(8), QString::number(way));
}

void TestSelection::hiddenWayFromTheMenu()
{
    ArcadeProgram arcade(plainTopics(3));
    FrmGame &game = arcade.openGame();
    // Starts a tour first, so that the switch to the hidden way has one to cancel: the started
    // flag must be cleared along with the change of way.
    playByHand(arcade, 0, WayTour);
    gameControls(game).mDoWayAll[1]->trigger();
    SharedState &s = arcade.state();
    QCOMPARE(int(s.gSelection), 4);
    QCOMPARE(ticked(game), QStringList{"mDoWayAll(1)"});
    QVERIFY(!s.gTourStarted);
    QCOMPARE(int(s.gTourStart), 0);
    QCOMPARE(arcade.settingsLines().value(8), QStringLiteral("4"));
    // The game in progress goes on untouched.
    QCOMPARE(int(s.gState), 1);
    // The hidden way covers the topic name only from the next game on; this one keeps showing its
    // own.
    QCOMPARE(s.gTopicName, QStringLiteral("T0"));
}

void TestSelection::classicModeKeysStillChangeTheWay()
{
    ArcadeProgram arcade(plainTopics(2));
    arcade.state().gClassicMode = true;
    FrmGame &game = arcade.openGame();
    QVERIFY(!gameControls(game).mAuto->isEnabled());
    // The automatic menu is disabled in classic mode, but its keys are not: the way changes, and
    // is saved, just as with the menu enabled.
    ctrl(&game, Qt::Key_A);
    QCOMPARE(int(arcade.state().gSelection), 3);
    QCOMPARE(arcade.settingsLines().value(8), QStringLiteral("3"));
    ctrl(&game, Qt::Key_M);
    QCOMPARE(int(arcade.state().gSelection), 0);
    QCOMPARE(ticked(game), QStringList{"mDoWay(0)"});
    QCOMPARE(arcade.settingsLines().value(8), QStringLiteral("0"));
}

void TestSelection::togglesAreSavedAtOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("line");
    // The number is the position of the flag in the settings, counted from 0. It must follow the
    // order in which the settings are written.
    QTest::newRow("Ctrl+L first letter") << int(Qt::Key_L) << "mHelpy" << 7;
    QTest::newRow("Ctrl+O hidden letters") << int(Qt::Key_O) << "mHide" << 3;
}

void TestSelection::togglesAreSavedAtOnce()
{
    QFETCH(int, key);
    QFETCH(QString, item);
    QFETCH(int, line);
    ArcadeProgram arcade(plainTopics(1));
    FrmGame &game = arcade.openGame();
    QAction *toggle = game.findChild<QAction *>(item);
    QVERIFY(toggle);
    // The toggle starts off, so the first press must save 1 and the second 0. That leaves it off
    // again for the menu item below to turn on.
    for (const char *expected : {"1", "0"}) {
        ctrl(&game, Qt::Key(key));
        QCOMPARE(toggle->isChecked(), QLatin1String(expected) == QLatin1String("1"));
        QCOMPARE(arcade.settingsLines().value(line), QLatin1String(expected));
    }
    // The menu item does the same as its key.
    toggle->trigger();
    QVERIFY(toggle->isChecked());
    QCOMPARE(arcade.settingsLines().value(line), QStringLiteral("1"));
    QCOMPARE(item == "mHelpy" ? arcade.state().gFirstLetter : arcade.state().gHiddenLetters, true);
}

void TestSelection::anyTopicPlaysWithoutTheTopicScreen()
{
    ArcadeProgram arcade(plainTopics(4));
    FrmGame &game = arcade.openGame();
    // Leaves a game in progress, so that the play key has to ask before it starts another.
    playByHand(arcade, 0);
    ctrl(&game, Qt::Key_A);
    // With 4 topics, 0.6 gives 2.4 and so topic 2; 0.0 takes the first phrase, P2A.
    script(arcade.platform, {0.6, 0.0});  // topic 2, its first phrase
    playNext(arcade);
    SharedState &s = arcade.state();
    QCOMPARE(arcade.platform.messageTexts(),
             QStringList{QStringLiteral("Estás por abandonar esta partida, ¿quieres continuar?")});
    QCOMPARE(int(s.gState), 1);
    QCOMPARE(int(s.gTopicIndex), 2);
    QCOMPARE(s.gLastPhrase, QStringLiteral("P2A"));
    QVERIFY(!arcade.program.isOpen(ScreenId::Word2));
    QVERIFY(game.acceptsInput());
    // The automatic choice leaves the way alone.
    QCOMPARE(int(s.gSelection), 3);
    QCOMPARE(ticked(game), QStringList{"mDoWayAll(0)"});
}

void TestSelection::shownTopicNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("shown");
    QTest::newRow("hidden") << "ANIMALES [ESPAÑOL]" << false << 4 << "(TEMA OCULTO)";
    QTest::newRow("hidden, english") << "ANIMALS" << true << 4 << "(HIDDEN TOPIC)";
    // The language marker in brackets is cut from the shown name. When nothing else is left, the
    // text for no topic takes its place; the hidden way replaces the whole name.
    QTest::newRow("marker only") << "[ESPAÑOL]" << false << 3 << "(NINGÚN TEMA)";
    QTest::newRow("marker only, english") << "[ESPAÑOL]" << true << 3 << "(NO TOPIC)";
    QTest::newRow("named") << "ANIMALES [ESPAÑOL]" << false << 3 << "ANIMALES";
}

void TestSelection::shownTopicNames()
{
    QFETCH(QString, name);
    QFETCH(bool, english);
    QFETCH(int, way);
    QFETCH(QString, shown);
    // The first string is the topic name, the others its phrases. Two phrases are needed because
    // an automatic way turns down a topic with only one, and a single topic makes the draw
    // certain.
    ArcadeProgram arcade({{name, "UNO", "DOS"}}, english);
    FrmGame &game = arcade.openGame();
    if (way == WayHidden)
        gameControls(game).mDoWayAll[1]->trigger();
    else
        ctrl(&game, Qt::Key_A);
    playNext(arcade);
    QCOMPARE(int(arcade.state().gState), 1);
    QCOMPARE(arcade.state().gTopicName, shown);
    QCOMPARE(gameControls(game).lblTopic->caption(), shown);
}

void TestSelection::neverTheSamePhraseTwiceInARow()
{
    // Random numbers of 0 would take the first phrase every time.
    ArcadeProgram arcade({{"UNO", "LOBO", "PUMA"}, {"DOS", "PUMA", "OSO", "LOBO"}});
    FrmGame &game = arcade.openGame();
    ctrl(&game, Qt::Key_A);
    QStringList drawn;
    // The topics drawn are 0, 0, 1, 0, 1, and the phrase number is always 0. Game 2 would repeat
    // LOBO and moves on to PUMA. Game 3 changes topic, but its first phrase is PUMA again, so it
    // takes OSO: phrases are compared by their text, across topics. Games 4 and 5 have no clash
    // and take the first phrase.
    for (double topic : {0.0, 0.0, 0.7, 0.0, 0.7}) {
        script(arcade.platform, {topic, 0.0});
        playNext(arcade);
        drawn << arcade.state().gLastPhrase;
    }
    // The outer parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(drawn, (QStringList{"LOBO", "PUMA", "OSO", "LOBO", "PUMA"}));
}

void TestSelection::onePhraseTopicUnderAnAutomaticWay()
{
    ArcadeProgram arcade({{"UNA", "LOBO"}, {"DOS", "A", "B"}});
    FrmGame &game = arcade.openGame();
    ctrl(&game, Qt::Key_A);
    // One number is enough: it picks topic 0, which is refused for having a single phrase, and no
    // game starts.
    script(arcade.platform, {0.0});
    playNext(arcade);
    SharedState &s = arcade.state();
    QCOMPARE(arcade.platform.messageTexts(),
             QStringList{QStringLiteral("El tema seleccionado no tiene suficientes frases, escoge otro.")});
    QCOMPARE(int(s.gState), 0);
    QVERIFY(!arcade.program.isOpen(ScreenId::Word2));
    QVERIFY(game.acceptsInput());
    QCOMPARE(gameControls(game).lblPlay[0]->caption(), QStringLiteral("JUGAR"));

    // The player goes on: back to the manual way, and the topic screen opens.
    ctrl(&game, Qt::Key_M);
    // The press opens the topic screen; its release would reach the disabled game screen.
    QTest::keyPress(&game, Qt::Key_Return);
    FrmWord2 *w = arcade.word2();
    QVERIFY(w && w->isVisible());
    // Row 1 is the topic with two phrases, so this choice is accepted.
    w->lstTopics->setCurrentRow(1);
    w->lblOk_Click();
    QCOMPARE(int(s.gState), 1);
    QCOMPARE(int(s.gTopicIndex), 1);
}

// Wins the game in progress by typing each letter of its phrase, and waits for the score to
// finish counting (the play button waits for it too).
static void win(ArcadeProgram &arcade)
{
    FrmGame &game = *arcade.game();
    for (const QChar c : arcade.state().gPhrase) {
        // Typing stops as soon as the game is won, because a letter that occurs twice is revealed
        // by its first press and the phrase can be complete before the loop ends. Blanks are not
        // typed.
        if (arcade.state().gState == 1 && c != u' ')
            QTest::keyClick(&game, c.toLatin1());
    }
    QCOMPARE(int(arcade.state().gState), 3);
    QTRY_VERIFY(!gameControls(game).tmrScore.isActive());
}

void TestSelection::tourOverFourTopics()
{
    ArcadeProgram arcade(plainTopics(4), true);
    arcade.state().gTopicIndex = 2;
    FrmGame &game = arcade.openGame();
    playByHand(arcade, 2, WayTour);
    const SharedState &s = arcade.state();
    QList<int> games;
    QStringList positions;
    const QString completed = QStringLiteral("You've completed the tour!");
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            playNext(arcade);
        // Noted before the win, because winning a tour game already moves gTopicIndex on to the
        // next topic.
        games << s.gTopicIndex;
        // Takes the text after the last opening bracket and drops the closing one, which leaves
        // for example Tour 1/4.
        positions << game.windowTitle().section(QLatin1Char('['), -1).chopped(1);
        win(arcade);
        // The message comes exactly once, after the game on the tour's last topic.
        QCOMPARE(arcade.platform.messageTexts().contains(completed), i == 3);
    }
    // The tour starts at the chosen topic, 2, and wraps past the last one. Its position counts
    // games, not topics, so topic 2 shows as 1/4, and after the last win the index is back at 2.
    QCOMPARE(games, (QList<int>{2, 3, 0, 1}));
    QCOMPARE(positions, (QStringList{"Tour 1/4", "Tour 2/4", "Tour 3/4", "Tour 4/4"}));
    QCOMPARE(int(s.gTopicIndex), 2);
}

void TestSelection::tourAfterAVictoryGoesOn()
{
    ArcadeProgram arcade(plainTopics(5));
    FrmGame &game = arcade.openGame();
    playByHand(arcade, 3);
    win(arcade);
    // Turning the tour on after a win makes the topic just won, 3, its start. That game counts as
    // the first stop, so the next one is topic 4 and the title says 2 of 5.
    ctrl(&game, Qt::Key_T);
    SharedState &s = arcade.state();
    QCOMPARE(int(s.gTourStart), 3);
    QVERIFY(s.gTourStarted);
    playNext(arcade);
    QCOMPARE(int(s.gState), 1);
    QCOMPARE(int(s.gTopicIndex), 4);
    QCOMPARE(int(s.gSavedTopic), 4);
    QVERIFY(game.windowTitle().endsWith(QStringLiteral("[Turista 2 de 5]")));
}

void TestSelection::repeatDuringATourGoesBack()
{
    ArcadeProgram arcade(plainTopics(5));
    FrmGame &game = arcade.openGame();
    playByHand(arcade, 2, WayTour);
    SharedState &s = arcade.state();
    win(arcade);
    QCOMPARE(int(s.gTopicIndex), 3);
    // The win has already moved the index on to 3, the next stop. Repeat means the topic last
    // played, so the next game must go back to 2, and 2 is also what the settings keep.
    ctrl(&game, Qt::Key_R);
    QVERIFY(!s.gTourStarted);
    playNext(arcade);
    QCOMPARE(int(s.gTopicIndex), 2);
    QCOMPARE(int(s.gSelection), 1);
    QCOMPARE(arcade.settingsLines().value(10), QStringLiteral("2"));
}

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
