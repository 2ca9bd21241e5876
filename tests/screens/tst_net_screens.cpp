/*
 * Feeds typed text to three free functions, hostPhraseText, parseHostAddress and defaultHostName,
 * and compares what comes back. Each test slot is paired by name with a _data slot, and Qt Test
 * runs it once per row of that table. A column name there must match its QFETCH, in name and type.
 * No window is built and no state passes between rows.
 */
#include "screens/frm_net_host.h"
#include "screens/frm_net_play.h"

#include <QtTest>

using namespace qx;

// What the network screens make of what is typed: the host's phrase as the classic entry
// keeps it, and a host's address.
class TestNetScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hostPhrase_data();
    void hostPhrase();
    void hostAddress_data();
    void hostAddress();
    void hostName_data();
    void hostName();
};

void TestNetScreens::hostPhrase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("capitals, accents kept") << QStringLiteral("café con leche") << QStringLiteral("CAFÉ CON LECHE");
    // Only the signs go: the blank between the two words stays.
    QTest::newRow("marks dropped") << QStringLiteral("¿qué? ¡sí!") << QStringLiteral("QUÉ SÍ");
    QTest::newRow("blanks at the ends") << QStringLiteral("  sol  ") << QStringLiteral("SOL");
    // QCOMPARE takes a null and an empty QString as equal, so either result passes.
    QTest::newRow("nothing allowed") << QStringLiteral("?!-") << QString();
}

void TestNetScreens::hostPhrase()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(hostPhraseText(typed), kept);
}

void TestNetScreens::hostAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    // The port column is an int, so the constant is cast to match the column's type.
    QTest::newRow("address alone") << QStringLiteral("192.168.1.10") << true << QStringLiteral("192.168.1.10") << int(kDefaultGamePort);
    QTest::newRow("with a port") << QStringLiteral(" 127.0.0.1:4000 ") << true << QStringLiteral("127.0.0.1") << 4000;
    QTest::newRow("IPv6 alone") << QStringLiteral("::1") << true << QStringLiteral("::1") << int(kDefaultGamePort);
    // The brackets part the address's own colons from the port's, and are not in the result.
    QTest::newRow("IPv6 with a port") << QStringLiteral("[::1]:4000") << true << QStringLiteral("::1") << 4000;
    // 70000 is past quint16's 65535; merely narrowed, it would pass as port 4464.
    QTest::newRow("port out of range") << QStringLiteral("127.0.0.1:70000") << false << QString() << 0;
    QTest::newRow("port zero") << QStringLiteral("127.0.0.1:0") << false << QString() << 0;
    QTest::newRow("a name, not an address") << QStringLiteral("aula-3") << false << QString() << 0;
    QTest::newRow("empty") << QString() << false << QString() << 0;
}

void TestNetScreens::hostAddress()
{
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, address);
    QFETCH(int, port);
    QString parsed;
    quint16 parsedPort = 0;
    QCOMPARE(parseHostAddress(typed, &parsed, &parsedPort), ok);
    // For refused text only the return value is checked, so the address and port in those rows are
    // placeholders.
    if (ok) {
        QCOMPARE(parsed, address);
        QCOMPARE(int(parsedPort), port);
    }
}

void TestNetScreens::hostName_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("name");
    QTest::newRow("user and machine") << "ana" << "aula3" << "ana aula3";
    QTest::newRow("the machine's domain left out") << "ana" << "pc-aula3.local" << "ana pc-aula3";
    QTest::newRow("signs a name may not hold dropped") << "an@a!" << "pc#3" << "ana pc3";
    // The 19 characters kept end before the dash, not on it.
    QTest::newRow("cut to a name's length") << "profesora" << "ordenador-del-aula-tres" << "profesora ordenador";
    // With one part empty, no joining blank is left in front.
    QTest::newRow("no user") << "" << "aula3" << "aula3";
    QTest::newRow("nothing usable") << "@@" << "" << "Quorvix";
}

void TestNetScreens::hostName()
{
    QFETCH(QString, user);
    QFETCH(QString, machine);
    QFETCH(QString, name);
    QCOMPARE(defaultHostName(user, machine), name);
    // Holds for every row, the cut name and the fallback included.
    QVERIFY(validPlayerName(defaultHostName(user, machine)));
}

// Runs on a QCoreApplication, so a test that creates a widget cannot be added here.
QTEST_GUILESS_MAIN(TestNetScreens)
#include "tst_net_screens.moc"
