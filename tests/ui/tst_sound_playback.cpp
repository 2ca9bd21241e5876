#include "support/program_folder.h"
#include "ui/qt_platform.h"
#include "ui/sound_module.h"
#include "core/wav_image.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QAudioDevice>
#include <QLibraryInfo>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace qx;

namespace {

QByteArray sound(int number)
{
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(number));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sound module as built beside the game, which is where a build folder's game loads it.
const QString kModule = QStringLiteral(QX_SOUND_MODULE_FILE);

// Whether the process has the sound module mapped, as the dynamic loader sees it.
bool moduleMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly | QIODevice::Text)
        && QString::fromLocal8Bit(maps.readAll()).contains(QFileInfo(kModule).canonicalFilePath());
}

}  // namespace

// The real player, through the real sound module. Which playing case runs depends on the
// machine: CTest gives each test a private runtime folder, so no sound server is reachable
// there and the silent path is exercised; run by hand in a session with a sound server (a
// PulseAudio null sink is enough), the playing path is. The cases run in this order: the
// first must see the module not yet loaded.
class TestSoundPlayback : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void damagedImageIsSkipped();
    void withoutDeviceSkipsAtOnce();
    void withDevicePlaysWholeWhileTimersWait();
    void moduleNotToBeHad_data();
    void moduleNotToBeHad();
};

// A damaged image is refused before the module is loaded for it.
void TestSoundPlayback::damagedImageIsSkipped()
{
    QVERIFY(QFileInfo::exists(kModule));
    QtPlatform platform(kModule);
    QByteArray cut = sound(105).left(30);  // a header cut before its sample data
    QElapsedTimer clock;
    clock.start();
    platform.playSound(cut);
    platform.playSound(QByteArray("not a sound at all"));
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(!moduleMapped());
}

void TestSoundPlayback::withoutDeviceSkipsAtOnce()
{
    if (!QMediaDevices::defaultAudioOutput().isNull())
        QSKIP("an audio device is present");
    QtPlatform platform(kModule);
    QElapsedTimer clock;
    clock.start();
    platform.playSound(sound(105));
    // Well below the sound's own 1.62 s, with room for a loaded machine.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(moduleMapped());
}

void TestSoundPlayback::withDevicePlaysWholeWhileTimersWait()
{
    if (QMediaDevices::defaultAudioOutput().isNull())
        QSKIP("no audio device here");
    const QByteArray wav = sound(105);
    const qint64 length = readWavImage(wav)->durationMs();
    // A screen's timers may be its children or plain members: both must wait.
    QWidget screen;
    QTimer childTimer(&screen), memberTimer;
    int ticks = 0, memberTicks = 0;
    connect(&childTimer, &QTimer::timeout, &screen, [&ticks] { ++ticks; });
    connect(&memberTimer, &QTimer::timeout, &screen, [&memberTicks] { ++memberTicks; });
    childTimer.start(10);
    memberTimer.start(10);

    QtPlatform platform(kModule);
    QElapsedTimer clock;
    clock.start();
    platform.playSound(wav);
    QVERIFY(moduleMapped());
    const qint64 waited = clock.elapsed();
    QVERIFY2(waited >= length, qPrintable(QString::number(waited)));
    QVERIFY2(waited < length + 600, qPrintable(QString::number(waited)));
    QCOMPARE(ticks, 0);
    QCOMPARE(memberTicks, 0);
    QTRY_VERIFY(ticks > 0 && memberTicks > 0);  // the timers go on once the sound is over
}

// Without its module the game plays on in silence: the sound is skipped at once, one warning
// says why, and the load is not tried again at the next sound.
void TestSoundPlayback::moduleNotToBeHad_data()
{
    QTest::addColumn<QString>("file");  // "@" stands for a temporary folder
    QTest::addColumn<bool>("warned");
    QTest::newRow("none given") << QString() << false;
    QTest::newRow("a bare name, not looked up") << QFileInfo(kModule).fileName() << false;
    QTest::newRow("missing") << "@/quorvix_sound.so" << true;
    QTest::newRow("not a library") << "@/not-a-library.so" << true;
    QTest::newRow("a library without the entry point")
        << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + "/libQt6Core.so.6" << true;
}

void TestSoundPlayback::moduleNotToBeHad()
{
    QFETCH(QString, file);
    QFETCH(bool, warned);
    QTemporaryDir folder;
    QFile text(folder.filePath(QStringLiteral("not-a-library.so")));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a library") > 0);
    text.close();
    file.replace(QLatin1Char('@'), folder.path());

    SoundModule module(file);
    const QByteArray wav = sound(105);
    QElapsedTimer clock;
    clock.start();
    if (warned)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^quorvix: no sound")));
    QVERIFY(!module.play(wav));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("no sound")));
    QVERIFY(!module.play(wav));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(TestSoundPlayback)
#include "tst_sound_playback.moc"
