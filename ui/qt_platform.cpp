#include "ui/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QFontInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#include <unistd.h>

namespace qx {

namespace {

const QString kProgramName = QStringLiteral("Quorvix");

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
    // Real playback arrives with the game's sounds; until then every sound is skipped, which
    // is also the behaviour on a machine without an audio device.
    Q_UNUSED(wav);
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
