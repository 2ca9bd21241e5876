#include "game/game_controls.h"
#include "screens/frm_menu.h"
#include "screens/frm_net_host.h"
#include "screens/frm_net_play.h"
#include "support/started_program.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace qx;

namespace {

// Loopback only, free ports: nothing of a test reaches the network.
NetworkPlaces loopback()
{
    const QHostAddress local(QHostAddress::LocalHost);
    return {local, local, 0, local, 0};
}

void pressKey(QWidget *window, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString());
    QApplication::sendEvent(window, &press);
}

// What the player's game screen shows on its board: each slot's caption where it is shown,
// a blank where it is hidden.
QString shownBoard(FrmGame &game, int length)
{
    const GameControls &c = gameControls(game);
    QString shown;
    for (int k = 1; k <= length; ++k)
        shown += c.lblLetter[k]->isHidden() ? QStringLiteral(" ") : c.lblLetter[k]->caption();
    return shown;
}

}  // namespace

// Two whole programs in one process: one hosts from its menu, the other joins by address and
// plays the round on its own game screen; the host's window shows that player's board.
class TestNetGame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hostAndPlayerPlayARound();
};

void TestNetGame::hostAndPlayerPlayARound()
{
    StartedProgram hostSide, playerSide;
    hostSide.program.setNetworkPlaces(loopback());
    playerSide.program.setNetworkPlaces(loopback());
    QWidget *hostMenu = hostSide.openMenu();
    QWidget *playerMenu = playerSide.openMenu();
    QVERIFY(hostMenu && playerMenu);

    pressKey(hostMenu, Qt::Key_R);
    auto *choice = static_cast<FrmNetPlay *>(hostSide.program.screen(ScreenId::NetPlay));
    QVERIFY(choice);
    choice->hostGame();
    auto *hostWindow = static_cast<FrmNetHost *>(hostSide.program.screen(ScreenId::NetHost));
    QVERIFY(hostWindow && hostWindow->netHost().isListening());
    const quint16 port = hostWindow->netHost().port();

    pressKey(playerMenu, Qt::Key_R);
    auto *join = static_cast<FrmNetPlay *>(playerSide.program.screen(ScreenId::NetPlay));
    QVERIFY(join);
    join->txtName->setText(QStringLiteral("Ana"));
    join->txtAddress->setText(QStringLiteral("127.0.0.1:%1").arg(port));
    join->joinGame();
    QVERIFY(QTest::qWaitFor([&] { return playerSide.game() && playerSide.game()->playsRemotely(); }, 5000));
    QVERIFY(!playerSide.program.isOpen(ScreenId::NetPlay));
    QVERIFY(QTest::qWaitFor([&] { return hostWindow->tblPlayers->rowCount() == 1; }, 5000));
    QCOMPARE(hostWindow->tblPlayers->item(0, 0)->text(), QStringLiteral("Ana"));

    // The help letter would come from the phrase, which the player's machine does not have.
    playerSide.s().gFirstLetter = true;
    const qsizetype messagesBefore = playerSide.platform.messages.size();
    // Typed as in the classic entry: small letters become capitals, a stray mark is dropped.
    hostWindow->txtPhrase->setText(QStringLiteral("café con leche!"));
    hostWindow->txtTopic->setText(QStringLiteral("bebidas"));
    hostWindow->startRound();
    FrmGame &game = *playerSide.game();
    QVERIFY(QTest::qWaitFor([&] { return playerSide.s().gState == 1; }, 5000));
    QCOMPARE(playerSide.s().gTopicName, QStringLiteral("BEBIDAS"));
    // The player's machine never holds the phrase while the round goes on.
    QVERIFY(!playerSide.s().gPhrase.contains(QStringLiteral("CAF")));
    const int length = QStringLiteral("CAFÉ CON LECHE").size();
    QCOMPARE(shownBoard(game, length), QString(length, u' '));
    QCOMPARE(playerSide.platform.messages.size(), messagesBefore);

    game.eEnterKey(QStringLiteral("E"));
    QVERIFY(QTest::qWaitFor([&] { return shownBoard(game, length) == QStringLiteral("   É      E  E"); }, 5000));
    game.eEnterKey(QStringLiteral("Z"));
    QVERIFY(QTest::qWaitFor([&] { return gameControls(game).lblStrike[0]->caption() == QStringLiteral("Z"); }, 5000));
    QCOMPARE(playerSide.s().gMistakes, 1);
    // The host's watch window shows the same board and strike.
    QVERIFY(QTest::qWaitFor([&] { return hostWindow->tblPlayers->item(0, 1)->text() == QStringLiteral("___É ___ _E__E"); }, 5000));
    QVERIFY(hostWindow->tblPlayers->item(0, 2)->text().contains(u'Z'));

    for (const QChar k : QStringLiteral("CAFONLH"))
        game.eEnterKey(QString(k));
    QVERIFY(QTest::qWaitFor([&] { return playerSide.s().gState == 3; }, 5000));
    QCOMPARE(shownBoard(game, length), QStringLiteral("CAFÉ CON LECHE"));
    QVERIFY(QTest::qWaitFor([&] { return !hostWindow->netHost().roundOpen(); }, 5000));
    QCOMPARE(hostWindow->tblRounds->rowCount(), 1);
    QVERIFY(hostWindow->tblRounds->item(0, 1)->text().startsWith(QStringLiteral("ganó")));

    // A second round on the host's clock: the player's screen counts it down.
    hostWindow->spnSeconds->setValue(90);
    hostWindow->txtPhrase->setText(QStringLiteral("luna"));
    hostWindow->startRound();
    QVERIFY(QTest::qWaitFor([&] { return playerSide.s().gState == 1; }, 5000));
    QVERIFY(gameControls(game).lblTime->isVisibleTo(&game));
    QCOMPARE(gameControls(game).lblTime->caption(), QStringLiteral("1:30"));
    hostWindow->endRound();
    QVERIFY(QTest::qWaitFor([&] { return playerSide.s().gState == 2; }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return shownBoard(game, 4) == QStringLiteral("LUNA"); }, 5000));

    const QString csv = hostSide.s().path(QStringLiteral("Resultados en red.csv"));
    QVERIFY(hostWindow->saveCsv(csv));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QVERIFY(saved.startsWith("\"Jugador\",\"Ronda 1\",\"Ronda 2\",\"Ganadas\",\"Segundos\"\r\n\"Ana\",\"gan"));

    // A second player joins and closes the game screen: the host sees that player gone.
    StartedProgram second;
    second.program.setNetworkPlaces(loopback());
    QWidget *secondMenu = second.openMenu();
    QVERIFY(secondMenu);
    pressKey(secondMenu, Qt::Key_R);
    auto *secondJoin = static_cast<FrmNetPlay *>(second.program.screen(ScreenId::NetPlay));
    secondJoin->txtName->setText(QStringLiteral("Eva"));
    secondJoin->txtAddress->setText(QStringLiteral("127.0.0.1:%1").arg(port));
    secondJoin->joinGame();
    QVERIFY(QTest::qWaitFor([&] { return second.game() && second.game()->playsRemotely(); }, 5000));
    QCOMPARE(hostWindow->netHost().connectedCount(), 2);
    second.game()->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QTest::qWaitFor([&] { return hostWindow->netHost().connectedCount() == 1; }, 5000));

    // The host's window closes: nothing listens any more, and the player is told.
    hostWindow->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QTest::qWaitFor([&] { return !game.playsRemotely(); }, 5000));
    QVERIFY(playerSide.platform.messageTexts().join(u'|').contains(QStringLiteral("conexión")));
}

QTEST_MAIN(TestNetGame)
#include "tst_net_game.moc"
