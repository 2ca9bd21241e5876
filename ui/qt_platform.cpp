#include "ui/qt_platform.h"

#include "ui/wav_image.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QFontInfo>
#include <QInputDialog>
#include <QMediaDevices>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

namespace qx {

namespace {

const QString kProgramName = QStringLiteral("Quorvix");

// The sink still holds its last buffer when the samples have all been handed over; waiting
// this long past the sound's own length lets the tail be heard before the sink is closed.
constexpr int kSoundTailMs = 120;

// While a sound plays the game must behave as if the thread were busy: no tick of any screen
// timer may run (the rules rely on the sound ending before the next tick), yet the windows
// must keep painting. The hold swallows the timer events of every object that belongs to a
// widget; a periodic timer then simply fires at its next interval after the sound, as a busy
// thread would have it. Audio and other non-widget objects keep their timers.
class TimerHold : public QObject {
public:
    TimerHold() { qApp->installEventFilter(this); }
    ~TimerHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Timer)
            return false;
        for (QObject *o = watched; o; o = o->parent()) {
            if (o->isWidgetType())
                return true;
        }
        return false;
    }
};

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

Platform::Answer QtPlatform::messageBox(Message kind, const QString &text)
{
    QWidget *parent = QApplication::activeWindow();
    switch (kind) {
    case Message::Information:
        QMessageBox::information(parent, kProgramName, text);
        return Answer::Ok;
    case Message::Critical:
        QMessageBox::critical(parent, kProgramName, text);
        return Answer::Ok;
    case Message::Question:
        break;
    }
    return QMessageBox::question(parent, kProgramName, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes
               ? Answer::Yes
               : Answer::No;
}

bool QtPlatform::inputBox(const QString &prompt, const QString &defaultText, QString *text)
{
    bool ok = false;
    const QString typed =
        QInputDialog::getText(QApplication::activeWindow(), kProgramName, prompt, QLineEdit::Normal, defaultText, &ok);
    if (ok)
        *text = typed;
    return ok;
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

    QByteArray samples = QByteArray::fromRawData(wav.constData() + image->dataOffset, image->dataSize);
    QBuffer source(&samples);
    source.open(QIODevice::ReadOnly);
    QAudioSink sink(device, format);
    sink.start(&source);
    if (sink.error() != QAudio::NoError)
        return;

    // The wait is bounded by the sound's own length: a sink's end-of-stream report is not
    // reliable (some backends never send it), so only a failure may end the wait early.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&sink, &loop](QAudio::State state) {
        if (state == QAudio::StoppedState && sink.error() != QAudio::NoError)
            loop.quit();
    });
    deadline.start(int(image->durationMs()) + kSoundTailMs);
    {
        TimerHold hold;
        // Input waits in the window system's queue and is served after the sound.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    sink.stop();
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
