#include "support/program_folder.h"
#include "ui/qt_platform.h"
#include "core/wav_image.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

using namespace qx;

namespace {

QByteArray sound(int number)
{
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(number));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts the turns of the event loop while it lives: a plain object's timer, which the sound's
// wait lets through (only QTimers and widgets' timers are held). Zero turns across a call
// means the call returned without waiting at all, however slow the machine.
class LoopTurns : public QObject {
public:
    LoopTurns() { startTimer(0); }
    int turns = 0;

protected:
    void timerEvent(QTimerEvent *) override { ++turns; }
};

}  // namespace

// The real player. Which playing case runs depends on the machine: CTest runs this test twice,
// once with a private runtime folder and no sound server (the silent path), and once through
// tests/support/with_sound_server.sh, which starts PulseAudio with a null sink of its own (the
// playing path).
class TestSoundPlayback : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void damagedImageIsSkipped();
    void withoutDeviceSkipsAtOnce();
    void withDevicePlaysWholeWhileTimersWait();
};

// A damaged image is refused at once, device or not.
void TestSoundPlayback::damagedImageIsSkipped()
{
    QtPlatform platform;
    QByteArray cut = sound(105).left(30);  // a header cut before its sample data
    LoopTurns loop;
    platform.playSound(cut);
    platform.playSound(QByteArray("not a sound at all"));
    QCOMPARE(loop.turns, 0);
}

void TestSoundPlayback::withoutDeviceSkipsAtOnce()
{
    if (!QMediaDevices::defaultAudioOutput().isNull())
        QSKIP("an audio device is present");
    QtPlatform platform;
    LoopTurns loop;
    platform.playSound(sound(105));
    QCOMPARE(loop.turns, 0);
}

void TestSoundPlayback::withDevicePlaysWholeWhileTimersWait()
{
    // Under the sound server's wrapper the device must be there: a skip would hide a player
    // that no longer finds a running server.
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        QVERIFY(!qEnvironmentVariableIsSet("QX_SOUND_SERVER"));
        QSKIP("no audio device here");
    }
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

    QtPlatform platform;
    LoopTurns loop;
    QElapsedTimer clock;
    clock.start();
    platform.playSound(wav);
    // At least the sound's length (a loaded machine only makes the wait longer; how much
    // longer is no test's business), with the event loop turning all the while.
    const qint64 waited = clock.elapsed();
    QVERIFY2(waited >= length, qPrintable(QString::number(waited)));
    QVERIFY(loop.turns > 0);
    QCOMPARE(ticks, 0);
    QCOMPARE(memberTicks, 0);
    QTRY_VERIFY(ticks > 0 && memberTicks > 0);  // the timers go on once the sound is over
}

// The process ends as the game's does (app/main.cpp): without the libraries' own teardown, in
// which Qt 6.4's PulseAudio engine can abort its main loop thread after a sound.
int main(int argc, char *argv[])
{
    int status = 0;
    {
        QApplication app(argc, argv);
        TestSoundPlayback test;
        status = QTest::qExec(&test, argc, argv);
    }
    std::fflush(nullptr);
    ::_exit(status);
}
#include "tst_sound_playback.moc"
