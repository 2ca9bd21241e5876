#include "core/spoken.h"
#include "game/game_controls.h"
#include "support/play_table.h"
#include "ui/qt_platform.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

using namespace qx;

namespace {

void setScreenReader(bool on)
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
}

}  // namespace

// The game's own voice for a player without a screen reader: what the real speaker hands a
// real speech-dispatcher (a daemon of the test's own, whose output module writes each text and
// its language to a file instead of a sound device), and what the game hands the speaker.
class TestSpeech : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init() { setScreenReader(false); }

    void saidInTheGamesLanguage_data();
    void saidInTheGamesLanguage();
    void silentWhenOffOrWithAScreenReader_data();
    void silentWhenOffOrWithAScreenReader();
    void theGameMenuSwitchesItAndTheGameFeedsIt();

private:
    // The lines the daemon's module wrote so far: "es|text".
    QStringList said() const;
    // A text said by another client of the daemon, waited for: what was queued before it has
    // been written by then.
    void sayMarker(const QString &text);

    QTemporaryDir m_dir;
    QProcess m_daemon;
};

void TestSpeech::initTestCase()
{
    installTestMessageFilter();
    QVERIFY(m_dir.isValid());
    const QString conf = m_dir.filePath(QStringLiteral("conf"));
    QVERIFY(QDir().mkpath(conf + QStringLiteral("/modules")));
    QFile main(conf + QStringLiteral("/speechd.conf"));
    QVERIFY(main.open(QIODevice::WriteOnly));
    main.write("AudioOutputMethod \"alsa\"\nAudioALSADevice \"null\"\n"
               "AddModule \"said-to-file\" \"sd_generic\" \"said-to-file.conf\"\nDefaultModule said-to-file\n");
    main.close();
    QFile module(conf + QStringLiteral("/modules/said-to-file.conf"));
    QVERIFY(module.open(QIODevice::WriteOnly));
    module.write("GenericExecuteSynth \"printf '%s|%s\\\\n' \\'$LANGUAGE\\' \\'$DATA\\' >>"
                 + m_dir.filePath(QStringLiteral("said.txt")).toUtf8() + "\"\n"
                 "GenericLanguage \"en\" \"en\" \"utf-8\"\nGenericLanguage \"es\" \"es\" \"utf-8\"\n"
                 "AddVoice \"en\" \"MALE1\" \"en\"\nAddVoice \"es\" \"MALE1\" \"es\"\n");
    module.close();
    const QString socket = m_dir.filePath(QStringLiteral("speechd.sock"));
    m_daemon.setStandardOutputFile(QProcess::nullDevice());
    m_daemon.setStandardErrorFile(m_dir.filePath(QStringLiteral("daemon.txt")));
    m_daemon.start(QStringLiteral("speech-dispatcher"),
                   {QStringLiteral("-s"), QStringLiteral("-t"), QStringLiteral("0"), QStringLiteral("-C"), conf,
                    QStringLiteral("-c"), QStringLiteral("unix_socket"), QStringLiteral("-S"), socket,
                    QStringLiteral("-L"), m_dir.path(), QStringLiteral("-P"), m_dir.filePath(QStringLiteral("pid"))});
    QVERIFY2(m_daemon.waitForStarted(), "speech-dispatcher is not installed (scripts/build's test set)");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 20000);
    // The speaker's client library and spd-say find this daemon, never a session's own.
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + socket.toUtf8());
}

void TestSpeech::cleanupTestCase()
{
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000))
        m_daemon.kill();
    m_daemon.waitForFinished();
    setScreenReader(false);
}

QStringList TestSpeech::said() const
{
    QFile file(m_dir.filePath(QStringLiteral("said.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void TestSpeech::sayMarker(const QString &text)
{
    QProcess say;
    say.start(QStringLiteral("spd-say"), {QStringLiteral("-w"), QStringLiteral("-l"), QStringLiteral("en"), text});
    QVERIFY(say.waitForFinished(30000));
    QTRY_VERIFY_WITH_TIMEOUT(said().contains(QStringLiteral("en|") + text), 20000);
}

void TestSpeech::saidInTheGamesLanguage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("line");
    QTest::newRow("Spanish") << QStringLiteral("Tema ANIMALES, 11 letras en 3 palabras") << false
                             << QStringLiteral("es|Tema ANIMALES, 11 letras en 3 palabras");
    // (The test's module writes each sentence on a line of its own: one sentence each.)
    QTest::newRow("English") << QStringLiteral("You tried X before") << true
                             << QStringLiteral("en|You tried X before");
}

void TestSpeech::saidInTheGamesLanguage()
{
    QFETCH(QString, text);
    QFETCH(bool, english);
    QFETCH(QString, line);
    QtPlatform platform;
    platform.setSpeechOn(true);
    platform.speak(text, english);
    QTRY_VERIFY2_WITH_TIMEOUT(said().contains(line), qPrintable(said().join(u'\n')), 20000);
}

void TestSpeech::silentWhenOffOrWithAScreenReader_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("screenReader");
    QTest::newRow("setting off") << false << false;
    QTest::newRow("on, but a screen reader says it") << true << true;
}

void TestSpeech::silentWhenOffOrWithAScreenReader()
{
    QFETCH(bool, on);
    QFETCH(bool, screenReader);
    const QString text = QStringLiteral("Ya probaste %1").arg(QTest::currentDataTag());
    QtPlatform platform;
    // Spoken once before, so the engine is running and only the setting or the reader can
    // keep the text from the daemon; the speaker lives on until the marker is written.
    platform.setSpeechOn(true);
    platform.speak(QStringLiteral("listo"), false);
    QTRY_VERIFY_WITH_TIMEOUT(said().contains(QStringLiteral("es|listo")), 20000);
    platform.setSpeechOn(on);
    setScreenReader(screenReader);
    platform.speak(text, false);
    sayMarker(QStringLiteral("marker %1").arg(QTest::currentDataTag()));
    QVERIFY(!said().contains(QStringLiteral("es|") + text));
}

void TestSpeech::theGameMenuSwitchesItAndTheGameFeedsIt()
{
    PlayTable t;
    t.g.show();
    auto *item = t.g.findChild<QAction *>(QStringLiteral("mSpeech"));
    QVERIFY(item);
    // Off by default: no file yet.
    QVERIFY(!item->isChecked());
    QVERIFY(!t.platform().speechOn);
    item->trigger();
    QVERIFY(t.platform().speechOn);
    QCOMPARE(readSpeechSetting(t.s().path(kSpeechFile)), true);
    t.platform().spoken.clear();
    t.start(QStringLiteral("SOL"));
    t.type(QStringLiteral("S"));
    // The same texts as the screen reader's notification, in the game's language.
    QCOMPARE(t.platform().spoken.size(), 2);
    QVERIFY(t.platform().spoken.at(0).startsWith(QStringLiteral("es|Tema PRUEBA.")));
    QCOMPARE(t.platform().spoken.at(1), QStringLiteral("es|S, 1 de 3"));
    item->trigger();
    QVERIFY(!t.platform().speechOn);
    QCOMPARE(readSpeechSetting(t.s().path(kSpeechFile)), false);
}

QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
