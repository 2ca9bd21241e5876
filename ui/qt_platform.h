#pragma once

#include "core/platform.h"
#include "ui/speaker.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTranslator>

#include <memory>

namespace qx {

// The real outside world: Qt's dialogs, sound, the desktop's default actions, the clipboard,
// fonts.
class QtPlatform : public Platform {
public:
    QtPlatform();

    // Spanish: Qt's own Spanish texts (Debian's qt6-translations-l10n) are installed and the
    // boxes' buttons read Aceptar, Cancelar, Sí, No; English: none, OK, Cancel, Yes, No.
    void setLanguage(bool english) override;

    // The environment of every program the game starts (the text viewer, the browser, the
    // game restarted); by default the game's own.
    void setChildEnvironment(const QProcessEnvironment &environment) { m_children = environment; }

    Answer messageBox(Message kind, const QString &text) override;
    bool inputBox(const QString &prompt, const QString &defaultText, QString *text) override;
    bool chooseItem(const QString &prompt, const QStringList &items, int *index) override;
    QStringList chooseFiles(const QString &title, const QString &folder, const QStringList &filters) override;
    void closeQuestions() override;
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
    void setSpeechOn(bool on) override { m_speaker.setOn(on); }
    void speak(const QString &text, bool english) override { m_speaker.say(text, english); }

private:
    // The text of the interface's language, as the screens choose theirs.
    QString eLang(const QString &spanish, const QString &english) const { return m_english ? english : spanish; }
    QString okText() const { return eLang(QStringLiteral("Aceptar"), QStringLiteral("OK")); }

    // The question and input boxes open now, innermost last.
    QList<QPointer<QDialog>> m_questions;
    // Runs box as an open question: closeQuestions() can end it.
    int askQuestion(QDialog &box);

    QRandomGenerator m_random;
    bool m_english = false;
    QProcessEnvironment m_children = QProcessEnvironment::systemEnvironment();
    std::unique_ptr<QTranslator> m_qtTexts;  // installed while the interface is Spanish
    Speaker m_speaker;
};

}  // namespace qx
