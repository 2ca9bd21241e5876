#include "ui/sound_player.h"

#include "core/wav_image.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>

namespace qx {

namespace {

// A sound starts a little after it is handed over (the device's latency); the wait lasts this
// much longer than the sound itself so that the sound is over when the game goes on.
constexpr int kSoundTailMs = 120;
// How long a finished wait leaves the sink open for a late backend to play out its queue.
constexpr int kSoundDrainMs = 1000;

// While a sound plays the game must behave as if the thread were busy: no tick of any game
// timer may run (the rules rely on the sound ending before the next tick), yet the windows
// must keep painting. The hold swallows the timer events of every QTimer but the wait's own
// and of every object that belongs to a widget; a periodic timer then simply fires at its next
// interval after the sound, as after a busy thread. The audio backend's own timers (the sink
// feeds itself from plain QObject timers) keep running, or the sound would stall.
class TimerHold : public QObject {
public:
    explicit TimerHold(std::initializer_list<const QObject *> ownTimers) : m_ownTimers(ownTimers)
    {
        qApp->installEventFilter(this);
    }
    ~TimerHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Timer || m_ownTimers.contains(watched))
            return false;
        if (qobject_cast<QTimer *>(watched))
            return true;
        for (QObject *o = watched; o; o = o->parent()) {
            if (o->isWidgetType())
                return true;
        }
        return false;
    }

private:
    QList<const QObject *> m_ownTimers;
};

// A backend that runs late (a busy sound server) may still hold the end of the sound when the
// wait is over, and closing the sink would cut it; its own state is no guide (it may report
// idle with samples still queued in the server). So a sink that took every sample is left to
// play them out for a bounded time; one that could not is closed at once.
void finishInBackground(QAudioSink *sink, bool allWritten)
{
    if (!allWritten || sink->state() == QAudio::StoppedState) {
        delete sink;
        return;
    }
    QTimer::singleShot(kSoundDrainMs, sink, &QObject::deleteLater);
}

QAudioFormat::SampleFormat sampleFormatOf(const WavImage &wav)
{
    if (wav.encoding == WavImage::Float)
        return QAudioFormat::Float;
    switch (wav.bitsPerSample) {
    case 8:
        return QAudioFormat::UInt8;
    case 16:
        return QAudioFormat::Int16;
    default:
        return QAudioFormat::Int32;
    }
}

}  // namespace

void playWav(const QByteArray &wav)
{
    const std::optional<WavImage> image = readWavImage(wav);
    if (!image || !image->isPlayable())
        return;
    // No device (no sound server, a headless machine): the game goes on at once, silently.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(image->sampleRate);
    format.setChannelCount(image->channels);
    format.setSampleFormat(sampleFormatOf(*image));
    if (!device.isFormatSupported(format))
        return;

    // Push mode, fed from the wait's own timer: the wait holds every other timer, and in pull
    // mode the sink would depend on the backend's timers keeping pace.
    const QByteArray samples = QByteArray::fromRawData(wav.constData() + image->dataOffset, image->dataSize);
    auto *sink = new QAudioSink(device, format);
    QIODevice *output = sink->start();
    if (!output || sink->error() != QAudio::NoError) {
        delete sink;
        return;
    }
    qsizetype written = 0;
    const auto feed = [&] {
        while (written < samples.size()) {
            const qint64 n = output->write(samples.constData() + written, samples.size() - written);
            if (n <= 0)
                break;
            written += n;
        }
    };
    feed();

    // The wait is bounded by the sound's own length: a sink's end-of-stream report is not
    // reliable (some backends never send it), so only a failure may end the wait early.
    const int length = int(image->durationMs());
    {
        QEventLoop loop;
        QTimer deadline, feeder;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&feeder, &QTimer::timeout, &loop, feed);
        QObject::connect(sink, &QAudioSink::stateChanged, &loop, [sink, &loop](QAudio::State state) {
            if (state == QAudio::StoppedState && sink->error() != QAudio::NoError)
                loop.quit();
        });
        deadline.start(length + kSoundTailMs);
        feeder.start(10);
        TimerHold hold({&deadline, &feeder});
        // Input waits in the window system's queue and is served after the sound.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    finishInBackground(sink, written == samples.size());
}

}  // namespace qx
