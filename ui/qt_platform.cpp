#include "ui/qt_platform.h"

#include "core/wav_image.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QFontInfo>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMediaDevices>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

namespace qx {

namespace {

const QString kProgramName = QStringLiteral("Quorvix");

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

QtPlatform::QtPlatform() : m_random(quint32(QDateTime::currentMSecsSinceEpoch())) {}

void QtPlatform::setLanguage(bool english)
{
    m_english = english;
    if (english) {
        if (m_qtTexts)
            QCoreApplication::removeTranslator(m_qtTexts.get());
        m_qtTexts.reset();
        return;
    }
    if (m_qtTexts)
        return;
    // Without the file (the translations package missing) Qt's texts stay English; the boxes'
    // buttons below are Spanish either way.
    auto texts = std::make_unique<QTranslator>();
    if (texts->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(texts.get()))
        m_qtTexts = std::move(texts);
}

Platform::Answer QtPlatform::messageBox(Message kind, const QString &text)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(kProgramName);
    box.setText(text);
    // The standard buttons' texts, set in the interface's language whatever Qt's own
    // translations hold.
    if (kind == Message::Question) {
        box.setIcon(QMessageBox::Question);
        box.addButton(QMessageBox::Yes)->setText(eLang(QStringLiteral("&Sí"), QStringLiteral("&Yes")));
        box.addButton(QMessageBox::No)->setText(QStringLiteral("&No"));  // the same in both
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setIcon(kind == Message::Critical ? QMessageBox::Critical : QMessageBox::Information);
    box.addButton(QMessageBox::Ok)->setText(okText());
    box.exec();
    return Answer::Ok;
}

bool QtPlatform::inputBox(const QString &prompt, const QString &defaultText, QString *text)
{
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(kProgramName);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    box.setOkButtonText(okText());
    box.setCancelButtonText(eLang(QStringLiteral("Cancelar"), QStringLiteral("Cancel")));
    if (box.exec() != QDialog::Accepted)
        return false;
    *text = box.textValue();
    return true;
}

void QtPlatform::playSound(const QByteArray &wav)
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

bool QtPlatform::openFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtPlatform::openUrl(const QString &url)
{
    return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

bool QtPlatform::startProgram(const QString &executable, const QStringList &arguments)
{
    return QProcess::startDetached(executable, arguments);
}

void QtPlatform::exitProcess(int code)
{
    ::_exit(code);
}

void QtPlatform::aboutBox(const QString &applicationName, const QString &text)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(applicationName);
    box.setText(text);
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box.addButton(QMessageBox::Ok)->setText(okText());
    box.exec();
}

void QtPlatform::beep()
{
    QApplication::beep();
}

QString QtPlatform::clipboardText()
{
    return QApplication::clipboard()->text();
}

void QtPlatform::clearClipboard()
{
    QApplication::clipboard()->clear();
}

void QtPlatform::setClipboardText(const QString &text)
{
    QApplication::clipboard()->setText(text);
}

QTime QtPlatform::currentTime()
{
    return QTime::currentTime();
}

double QtPlatform::random()
{
    return m_random.generateDouble();
}

QString QtPlatform::resolvedFontFamily(const QString &family)
{
    QFont font(family);
    return QFontInfo(font).family();
}

}  // namespace qx
