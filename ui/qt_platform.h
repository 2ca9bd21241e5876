#pragma once

#include "core/platform.h"

#include <QRandomGenerator>

namespace qx {

// The real outside world: Qt's dialogs, the desktop's default actions, the clipboard, fonts.
class QtPlatform : public Platform {
public:
    QtPlatform();

    Answer messageBox(Message kind, const QString &text) override;
    bool inputBox(const QString &prompt, const QString &defaultText, QString *text) override;
    void playSound(const QByteArray &wav) override;
    bool openFile(const QString &path) override;
    bool openUrl(const QString &url) override;
    bool startProgram(const QString &executable, const QStringList &arguments) override;
    void exitProcess(int code) override;
    void aboutBox(const QString &applicationName, const QString &text) override;
    void beep() override;
    QString clipboardText() override;
    void clearClipboard() override;
    void setClipboardText(const QString &text) override;
    QTime currentTime() override;
    double random() override;
    QString resolvedFontFamily(const QString &family) override;

private:
    QRandomGenerator m_random;
};

}  // namespace qx
