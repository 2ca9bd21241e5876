#pragma once

#include "core/platform.h"
#include "support/faulty_save_file.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>
#include <optional>

namespace qx {

// Records every request the game makes of the outside world and answers from a script.
// Unscripted questions answer Yes, unscripted input boxes Cancel, unscripted random numbers 0.
class FakePlatform : public Platform {
public:
    struct MessageCall {
        Message kind;
        QString text;
    };

    // What was asked, in order.
    QList<MessageCall> messages;
    QStringList inputPrompts;
    QList<QByteArray> sounds;
    QStringList openedFiles, openedUrls;
    QList<QStringList> startedPrograms;  // executable first, then its arguments
    QList<int> exitCodes;
    QStringList aboutBoxes;  // "name|text"
    int beeps = 0;
    // The speech setting as the game last set it, and every text handed to be said aloud
    // while it was on ("es|text", "en|text").
    bool speechOn = false;
    QStringList spoken;
    QList<bool> languages;  // each setLanguage: true for English
    int closedQuestions = 0;  // question and input boxes closed by closeQuestions()

    // Scripted answers, taken from the front.
    QQueue<Answer> questionAnswers;
    QQueue<std::optional<QString>> inputAnswers;  // nullopt = Cancel
    // Runs while an input box is open, before it answers: what the program's timers may do
    // behind a modal box.
    std::function<void()> whileInputOpen;
    // The same for a message box, before it answers.
    std::function<void()> whileMessageOpen;
    QQueue<double> randomNumbers;
    // The list choices (nullopt = Cancel) and file choices (empty = Cancel), with what was offered.
    QQueue<std::optional<int>> itemAnswers;
    QList<QStringList> offeredItems;
    QQueue<QStringList> fileAnswers;
    QStringList fileFolders;  // the folder each file chooser opened in

    // State the fake keeps as the real thing would.
    QString clipboard;
    QTime time{12, 0, 0};
    QStringList installedFonts;
    bool openSucceeds = true;
    // Every save the game makes fails at this step (see InjectedWriteFault).
    WriteFault writeFault = WriteFault::None;

    void setLanguage(bool english) override;
    Answer messageBox(Message kind, const QString &text) override;
    bool inputBox(const QString &prompt, const QString &defaultText, QString *text) override;
    bool chooseItem(const QString &prompt, const QStringList &items, int *index) override;
    QStringList chooseFiles(const QString &title, const QString &folder, const QStringList &filters) override;
    // An open question or input box (one runs while whileMessageOpen or whileInputOpen does)
    // is closed: it answers No or Cancel, and its scripted answer is used up unread.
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
    std::unique_ptr<SaveFile> saveFile(const QString &path) override;
    void setSpeechOn(bool on) override { speechOn = on; }
    void speak(const QString &text, bool english) override
    {
        if (speechOn)
            spoken << (english ? QStringLiteral("en|") : QStringLiteral("es|")) + text;
    }

private:
    // One entry per question or input box open now, innermost last: whether it was closed.
    QList<bool> m_openClosed;
    // Runs while a question or input box is open; true when closeQuestions() closed it.
    bool closedWhileOpen(const std::function<void()> &whileOpen);

public:
    // Message texts only, for compact comparisons.
    QStringList messageTexts() const;
};

// While one lives, every save the game makes through the platform fails at the given step.
class InjectedWriteFault {
public:
    InjectedWriteFault(FakePlatform &platform, WriteFault step) : m_platform(platform), m_previous(platform.writeFault)
    {
        platform.writeFault = step;
    }
    ~InjectedWriteFault() { m_platform.writeFault = m_previous; }
    InjectedWriteFault(const InjectedWriteFault &) = delete;
    InjectedWriteFault &operator=(const InjectedWriteFault &) = delete;

private:
    FakePlatform &m_platform;
    WriteFault m_previous;
};

}  // namespace qx
