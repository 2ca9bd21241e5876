// A real Chromium player (headless, driven by selenium: tests/browser/browser_player.py)
// against the whole program hosting from its menu on the loopback. The player opens the
// address the host window shows, types its room code, wins one round and loses one; after
// every key the host's live table shows the board the page shows; the round table has both
// results; and no frame the browser received gives a hidden letter away.

#include "screens/frm_menu.h"
#include "screens/frm_net_host.h"
#include "screens/frm_net_play.h"
#include "support/started_program.h"
#include "ui/controls.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace qx;

namespace {

NetworkPlaces loopback()
{
    const QHostAddress local(QHostAddress::LocalHost);
    return {local, local, 0, local, 0};
}

// The browser player's process: one command out, one answer back.
class Browser {
public:
    bool start(int width, int height)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(QX_BROWSER_PLAYER), QString::number(width), QString::number(height)});
        return m_process.waitForStarted(10000) && read().value(QStringLiteral("ready")).toBool();
    }
    QJsonObject ask(const QJsonObject &command)
    {
        m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
        return read();
    }
    ~Browser()
    {
        if (m_process.state() == QProcess::Running) {
            m_process.write("{\"quit\":true}\n");
            if (!m_process.waitForFinished(20000))
                m_process.kill();
        }
        m_process.waitForFinished(5000);
    }

private:
    // Reads in the event loop, so the host keeps answering the page meanwhile.
    QJsonObject read()
    {
        // An empty answer when none came: the caller's check then fails with what it asked.
        if (!QTest::qWaitFor([&] { return m_process.canReadLine() || m_process.state() != QProcess::Running; }, 60000))
            return {};
        const QJsonObject answer = QJsonDocument::fromJson(m_process.readLine()).object();
        if (answer.contains(QStringLiteral("error")))
            qWarning("browser: %s", qPrintable(answer.value(QStringLiteral("error")).toString()));
        return answer;
    }
    QProcess m_process;
};

QString cell(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

QString trimmedEnd(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

struct Step {
    QString key;  // a key, or
    QString how;  // "click" on the page's keyboard, "type" on the physical one
    QString answer;
};

}  // namespace

class TestBrowserGame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chromiumWinsOneAndLosesOne_data();
    void chromiumWinsOneAndLosesOne();

private:
    void playRound(Browser &browser, FrmNetHost &host, const QString &phrase, const QList<Step> &steps, int seconds);
    void takeScreenshots(Browser &browser, FrmNetHost &host, const QString &lang, const QString &moment);
};

// With QX_SCREENSHOTS set to a folder (scripts/screenshots-browser), the page at a phone's and
// a desktop's size and the host's window are saved there on the way.
void TestBrowserGame::takeScreenshots(Browser &browser, FrmNetHost &host, const QString &lang, const QString &moment)
{
    const QString folder = qEnvironmentVariable("QX_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    const auto shot = [&](const QString &name, int width, int height) {
        const QString path = QDir(folder).absoluteFilePath(QStringLiteral("browser-%1-%2-%3.png").arg(name, moment, lang));
        browser.ask({{QStringLiteral("screenshot"), path}, {QStringLiteral("size"), QJsonArray{width, height}}});
    };
    shot(QStringLiteral("phone"), 360, 640);
    shot(QStringLiteral("desktop"), 1280, 800);
    browser.ask({{QStringLiteral("resize"), QJsonArray{360, 640}}});
    if (moment != QStringLiteral("join"))  // the host's window has nobody to show yet
        host.grab().save(QDir(folder).absoluteFilePath(QStringLiteral("browser-host-%1-%2.png").arg(moment, lang)));
}

// Every key's board is the host table's board for this player, once the host has judged it.
void TestBrowserGame::playRound(Browser &browser, FrmNetHost &host, const QString &phrase, const QList<Step> &steps,
                                int seconds)
{
    host.txtPhrase->setText(phrase);
    host.spnSeconds->setValue(seconds);
    host.startRound();
    const QJsonObject started = browser.ask({{QStringLiteral("until"), QStringLiteral("playing")}});
    QVERIFY2(started.value(QStringLiteral("playing")).toBool(), QJsonDocument(started).toJson().constData());
    // The host's clock, counted down on the page; none when the round has none.
    const QString clock = started.value(QStringLiteral("clock")).toString();
    if (seconds > 0)
        QVERIFY2(QRegularExpression(QStringLiteral("\\b(%1|%2) s\\b").arg(seconds).arg(seconds - 1)).match(clock).hasMatch(), qPrintable(clock));
    else
        QCOMPARE(clock, QString());
    for (const Step &step : steps) {
        const QJsonObject shown = step.answer.isEmpty()
            ? browser.ask({{QStringLiteral("key"), step.key}, {QStringLiteral("how"), step.how}})
            : browser.ask({{QStringLiteral("answer"), step.answer}});
        const QString board = shown.value(QStringLiteral("board")).toString();
        QVERIFY2(!board.isEmpty(), QJsonDocument(shown).toJson().constData());
        QVERIFY2(QTest::qWaitFor([&] { return trimmedEnd(cell(host.tblPlayers, 0, 1)) == board; }, 5000),
                 qPrintable(cell(host.tblPlayers, 0, 1) + QStringLiteral(" / ") + board));
        // One part per strike; at a death all six, as the game shows it.
        const bool lost = cell(host.tblPlayers, 0, 4).startsWith(QStringLiteral("perd")) || cell(host.tblPlayers, 0, 4).startsWith(QStringLiteral("lost"));
        QCOMPARE(shown.value(QStringLiteral("parts")).toInt(), lost ? 6 : int(shown.value(QStringLiteral("strikes")).toString().size()));
        QVERIFY(cell(host.tblPlayers, 0, 2).endsWith(shown.value(QStringLiteral("strikes")).toString()));
        // The live region says each key's hit or miss, with the key as it was judged, and the
        // result once the round is over.
        const QString status = shown.value(QStringLiteral("status")).toString();
        const QString result = shown.value(QStringLiteral("result")).toString();
        if (!step.key.isEmpty() && result.isEmpty()) {
            QString folded = step.key.toUpper();
            if (folded != QStringLiteral("Ñ"))
                folded = folded.normalized(QString::NormalizationForm_D).left(1);
            QVERIFY2(status.contains(folded + u'.'), qPrintable(status));
        } else if (!result.isEmpty()) {
            QVERIFY2(!status.isEmpty() && result.startsWith(status.trimmed()), qPrintable(status + QStringLiteral(" / ") + result));
        }
        if (&step == &steps[2])
            takeScreenshots(browser, host, host.state().gEnglish ? QStringLiteral("en") : QStringLiteral("es"),
                            QStringLiteral("playing"));
    }
}

void TestBrowserGame::chromiumWinsOneAndLosesOne_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("wonText");
    QTest::addColumn<QString>("lostText");
    QTest::addColumn<QString>("wonCell");
    QTest::addColumn<QString>("lostCell");
    QTest::newRow("es") << QStringLiteral("es") << QStringLiteral("¡Has ganado!") << QStringLiteral("Has perdido.")
                        << QStringLiteral("ganó") << QStringLiteral("perdió");
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("You won!") << QStringLiteral("You lost.")
                        << QStringLiteral("won") << QStringLiteral("lost");
}

void TestBrowserGame::chromiumWinsOneAndLosesOne()
{
    QFETCH(QString, lang);
    QFETCH(QString, wonText);
    QFETCH(QString, lostText);
    QFETCH(QString, wonCell);
    QFETCH(QString, lostCell);
    StartedProgram hostSide;
    if (lang == QStringLiteral("en"))
        hostSide.folder.write(QStringLiteral("English.txt"), QByteArray());
    hostSide.program.setNetworkPlaces(loopback());
    QWidget *menu = hostSide.openMenu();
    QVERIFY(menu);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QString());
    QApplication::sendEvent(menu, &press);
    auto *choice = static_cast<FrmNetPlay *>(hostSide.program.screen(ScreenId::NetPlay));
    QVERIFY(choice);
    choice->hostGame();
    auto *host = static_cast<FrmNetHost *>(hostSide.program.screen(ScreenId::NetHost));
    QVERIFY(host && host->webGate().isListening());
    // What the window shows is all the player is told.
    const QString address = host->lblWebAddress->caption();
    const QString room = host->lblRoomCode->caption();
    QVERIFY(address.startsWith(QStringLiteral("http://127.0.0.1:")));

    Browser browser;
    QVERIFY(browser.start(360, 640));
    const QJsonObject opened = browser.ask({{QStringLiteral("open"), address}});
    QCOMPARE(opened.value(QStringLiteral("title")).toString(), QStringLiteral("Quorvix"));
    QCOMPARE(opened.value(QStringLiteral("lang")).toString(), lang);
    QCOMPARE(opened.value(QStringLiteral("unnamed")).toInt(), 0);
    takeScreenshots(browser, *host, lang, QStringLiteral("join"));
    // Another room's code does not get in, and the page says what to check.
    const QJsonObject wrong = browser.ask({{QStringLiteral("join"), QJsonObject{{QStringLiteral("room"), QStringLiteral("ZZZZ")}, {QStringLiteral("name"), QStringLiteral("Lucía")}}}});
    QVERIFY(!wrong.value(QStringLiteral("joined")).toBool());
    QVERIFY2(wrong.value(QStringLiteral("status")).toString().contains(lang == QStringLiteral("es") ? QStringLiteral("código") : QStringLiteral("room code")),
             QJsonDocument(wrong).toJson().constData());
    QCOMPARE(host->tblPlayers->rowCount(), 0);
    const QJsonObject joined = browser.ask({{QStringLiteral("join"), QJsonObject{{QStringLiteral("room"), room}, {QStringLiteral("name"), QStringLiteral("Lucía")}}}});
    QVERIFY2(joined.value(QStringLiteral("joined")).toBool(), QJsonDocument(joined).toJson().constData());
    QVERIFY(QTest::qWaitFor([&] { return host->tblPlayers->rowCount() == 1; }, 5000));
    QCOMPARE(cell(host->tblPlayers, 0, 0), QStringLiteral("Lucía"));

    // Won: keys on the page and on the keyboard, Ñ among them, an accent typed and folded.
    playRound(browser, *host, QStringLiteral("ñandú"),
              {{QStringLiteral("Ñ"), QStringLiteral("click"), {}}, {QStringLiteral("á"), QStringLiteral("type"), {}},
               {QStringLiteral("Z"), QStringLiteral("click"), {}}, {QStringLiteral("n"), QStringLiteral("type"), {}},
               {QStringLiteral("D"), QStringLiteral("click"), {}}, {QStringLiteral("U"), QStringLiteral("click"), {}}},
              120);
    if (QTest::currentTestFailed())
        return;
    const QJsonObject won = browser.ask({{QStringLiteral("until"), QStringLiteral("ended")}});
    QVERIFY2(won.value(QStringLiteral("result")).toString().contains(QStringLiteral("ÑANDÚ")), QJsonDocument(won).toJson().constData());
    QVERIFY(won.value(QStringLiteral("result")).toString().startsWith(wonText));

    // A dropped link: the page comes back to the same row by itself, with its seat's token.
    bool sawGone = false;
    const QMetaObject::Connection watch = connect(&host->netHost(), &NetHost::changed, this, [&] {
        const auto &players = host->netHost().players();
        sawGone = sawGone || players.empty() || !players.front().connected;
    });
    const QJsonObject back = browser.ask({{QStringLiteral("drop"), true}});
    disconnect(watch);
    QVERIFY(sawGone);
    QVERIFY(QTest::qWaitFor([&] { return cell(host->tblPlayers, 0, 0) == QStringLiteral("Lucía"); }, 10000));
    QCOMPARE(host->tblPlayers->rowCount(), 1);
    // Back in, told so, or told again the end of the round it missed while away.
    const QString backStatus = back.value(QStringLiteral("status")).toString();
    QVERIFY(back.value(QStringLiteral("joined")).toBool());
    QVERIFY2(backStatus == (lang == QStringLiteral("es") ? QStringLiteral("De vuelta en la sala.") : QStringLiteral("Back in the room."))
                 || backStatus.startsWith(wonText),
             qPrintable(backStatus));

    // Lost: two misses, then the whole answer, wrong: quick death.
    playRound(browser, *host, QStringLiteral("luna llena"),
              {{QStringLiteral("X"), QStringLiteral("click"), {}}, {QStringLiteral("k"), QStringLiteral("type"), {}},
               {QStringLiteral("L"), QStringLiteral("click"), {}}, {{}, {}, QStringLiteral("LUNA NUEVA")}},
              0);
    if (QTest::currentTestFailed())
        return;
    takeScreenshots(browser, *host, lang, QStringLiteral("end"));
    const QJsonObject lost = browser.ask({{QStringLiteral("until"), QStringLiteral("ended")}});
    QVERIFY(lost.value(QStringLiteral("result")).toString().startsWith(lostText));
    QVERIFY(lost.value(QStringLiteral("result")).toString().contains(QStringLiteral("LUNA LLENA")));
    QVERIFY(lost.value(QStringLiteral("status")).toString().startsWith(lostText));
    QCOMPARE(lost.value(QStringLiteral("parts")).toInt(), 6);
    QCOMPARE(lost.value(QStringLiteral("strikes")).toString(), QStringLiteral("XK"));
    // The letters not found are shown, in red, at the end.
    QCOMPARE(lost.value(QStringLiteral("revealed")).toString(), QStringLiteral("UNAENA"));

    // The round table holds the browser player like any other.
    QVERIFY(QTest::qWaitFor([&] { return host->tblRounds->rowCount() == 1; }, 5000));
    QCOMPARE(cell(host->tblRounds, 0, 0), QStringLiteral("Lucía"));
    QVERIFY(cell(host->tblRounds, 0, 1).startsWith(wonCell));
    QVERIFY(cell(host->tblRounds, 0, 2).startsWith(lostCell));

    // Every binary frame the browser received: exactly one message and nothing beside it, no
    // hidden slot carrying a character, and the phrase as text only in the round's end (a
    // board shows it whole only once every letter was found).
    const QJsonArray frames = browser.ask({{QStringLiteral("frames"), true}}).value(QStringLiteral("frames")).toArray();
    QVERIFY(frames.size() >= 12);
    int ends = 0;
    for (const QJsonValue &f : frames) {
        const QByteArray bytes = QByteArray::fromBase64(f.toString().toLatin1());
        const std::optional<NetMessage> m = decodeMessage(bytes);
        QVERIFY2(m && encodeMessage(*m) == bytes, bytes.toHex().constData());
        for (qsizetype i = 0; i < m->view.hidden.size(); ++i)
            QVERIFY(!m->view.hidden.at(i) || m->view.board.at(i) == u' ');
        if (m->type == NetType::RoundEnd) {
            ++ends;
            continue;
        }
        for (const QString &phrase : {QStringLiteral("ÑANDÚ"), QStringLiteral("LUNA LLENA")})
            QVERIFY(!m->text.contains(phrase));
    }
    // Two rounds' ends, and the first again for the player who came back after it.
    QCOMPARE(ends, 3);
}

QTEST_MAIN(TestBrowserGame)
#include "tst_browser_game.moc"
