#include "core/net_message.h"
#include "net/net_client.h"
#include "screens/frm_net_host.h"
#include "screens/frm_net_play.h"
#include "support/started_program.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace qx;

namespace {

// A host spoken by hand, to break the link when the test says: it welcomes every greeting
// with the same seat and token and keeps what each connection greeted with.
struct HandHost {
    QTcpServer server;
    std::vector<QTcpSocket *> links;
    QList<NetMessage> hellos;
    const QByteArray token = QByteArray(kSeatTokenBytes, '\x5a');

    HandHost()
    {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket *s = server.nextPendingConnection();
            links.push_back(s);
            auto reader = std::make_shared<MessageReader>();
            QObject::connect(s, &QTcpSocket::readyRead, [this, s, reader] {
                reader->feed(s->readAll());
                while (const std::optional<NetMessage> m = reader->next()) {
                    if (m->type != NetType::Hello)
                        continue;
                    hellos << *m;
                    NetMessage welcome;
                    welcome.type = NetType::Welcome;
                    welcome.number = 1;
                    welcome.token = token;
                    s->write(frameMessage(welcome));
                }
            });
        });
    }
};

// What the game's announcer last gave a screen reader on the window.
QString lastSpoken(QWidget *window)
{
    QObject *announcer = window->findChild<QObject *>(QStringLiteral("qxAnnouncer"), Qt::FindDirectChildrenOnly);
    QAccessibleInterface *a = announcer ? QAccessible::queryAccessibleInterface(announcer) : nullptr;
    return a ? a->text(QAccessible::Name) : QString();
}

// The line shown over the game screen, if any.
QString shownLine(QWidget *game)
{
    for (const QLabel *label : game->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->isVisible() && label->objectName().isEmpty())
            return label->text();
    }
    return {};
}

}  // namespace

// What the network game says. A player's game when the link to the host drops: it says so,
// takes the seat back with the token it was given, and says that too — shown on the game
// screen and spoken. The host's window: who joins, finishes and leaves, and the round's
// start and end.
class TestNetSpoken : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linkDropsAndComesBack();
    void hostSaysWhoComesAndGoes();
};

void TestNetSpoken::linkDropsAndComesBack()
{
    HandHost host;
    QVERIFY(host.server.listen(QHostAddress::LocalHost));
    StartedProgram player;
    const QHostAddress local(QHostAddress::LocalHost);
    player.program.setNetworkPlaces({local, local, 0, local, 0});
    QWidget *menu = player.openMenu();
    QVERIFY(menu);
    QKeyEvent r(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QString());
    QApplication::sendEvent(menu, &r);
    auto *join = static_cast<FrmNetPlay *>(player.program.screen(ScreenId::NetPlay));
    QVERIFY(join);
    join->txtName->setText(QStringLiteral("Ana"));
    join->txtAddress->setText(QStringLiteral("127.0.0.1:%1").arg(host.server.serverPort()));
    join->joinGame();
    QVERIFY(QTest::qWaitFor([&] { return player.game() && player.game()->playsRemotely(); }, 5000));
    FrmGame *game = player.game();
    QCOMPARE(shownLine(game), QStringLiteral("conectado, esperando la ronda del anfitrión"));
    QCOMPARE(lastSpoken(game->window()), shownLine(game));
    QVERIFY(host.hellos.first().token.isEmpty());

    host.links.front()->close();
    QVERIFY(QTest::qWaitFor([&] { return shownLine(game) == QStringLiteral("reconectando…"); }, 5000));
    QCOMPARE(lastSpoken(game->window()), QStringLiteral("reconectando…"));
    QVERIFY(QTest::qWaitFor([&] { return shownLine(game) == QStringLiteral("conectado de nuevo"); }, 10000));
    QCOMPARE(lastSpoken(game->window()), QStringLiteral("conectado de nuevo"));
    // The way back carried the seat's token, and the player never left the game screen.
    QCOMPARE(host.hellos.size(), 2);
    QCOMPARE(host.hellos.last().token, host.token);
    QVERIFY(game->playsRemotely());
    QVERIFY(player.platform.messageTexts().isEmpty());
}

void TestNetSpoken::hostSaysWhoComesAndGoes()
{
    StartedProgram side;
    const QHostAddress local(QHostAddress::LocalHost);
    side.program.setNetworkPlaces({local, local, 0, local, 0});
    QWidget *menu = side.openMenu();
    QVERIFY(menu);
    QKeyEvent r(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QString());
    QApplication::sendEvent(menu, &r);
    static_cast<FrmNetPlay *>(side.program.screen(ScreenId::NetPlay))->hostGame();
    auto *window = static_cast<FrmNetHost *>(side.program.screen(ScreenId::NetHost));
    QVERIFY(window && window->netHost().isListening());
    const quint16 port = window->netHost().port();
    auto said = [&] { return lastSpoken(window->window()); };

    NetClient ana, eva;
    ana.join(local, port, QStringLiteral("Ana"));
    QVERIFY(QTest::qWaitFor([&] { return said() == QStringLiteral("Ana entró."); }, 5000));
    eva.join(local, port, QStringLiteral("Eva"));
    QVERIFY(QTest::qWaitFor([&] { return said() == QStringLiteral("Eva entró."); }, 5000));
    window->txtPhrase->setText(QStringLiteral("SOL"));
    window->startRound();
    QCOMPARE(said(), QStringLiteral("Empieza la ronda 1."));
    QVERIFY(QTest::qWaitFor([&] { return ana.roundOpen(); }, 5000));
    ana.answer(QStringLiteral("sol"));
    QVERIFY(QTest::qWaitFor([&] { return said() == QStringLiteral("Ana ganó."); }, 5000));
    eva.leave();
    QVERIFY(QTest::qWaitFor([&] { return said() == QStringLiteral("Eva se fue."); }, 5000));
    window->endRound();
    QCOMPARE(said(), QStringLiteral("La ronda 1 terminó."));
}

QTEST_MAIN(TestNetSpoken)
#include "tst_net_spoken.moc"
