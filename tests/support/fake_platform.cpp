/*
 * Carries out the game's platform requests without touching the desktop: calls are noted in public
 * lists, and replies come from queues or plain fields that a test sets beforehand. Questions and
 * input boxes also run a test's callback while they count as open. If closeQuestions() is called
 * in that time, it marks them in m_openClosed, and closedWhileOpen() hands the mark back to the
 * box.
 */
#include "support/fake_platform.h"

namespace qx {

void FakePlatform::setLanguage(bool english)
{
    languages.append(english);
}

Platform::Answer FakePlatform::messageBox(Message kind, const QString &text)
{
    messages.append({kind, text});
    // Other kinds get no entry in m_openClosed, so closeQuestions() neither closes nor counts
    // them.
    if (kind != Message::Question) {
        if (whileMessageOpen)
            whileMessageOpen();
        return Answer::Ok;
    }
    const bool closed = closedWhileOpen(whileMessageOpen);
    const Answer answer = questionAnswers.isEmpty() ? Answer::Yes : questionAnswers.dequeue();
    return closed ? Answer::No : answer;
}

bool FakePlatform::inputBox(const QString &prompt, const QString &defaultText, QString *text)
{
    inputPrompts.append(prompt);
    const bool closed = closedWhileOpen(whileInputOpen);
    const std::optional<QString> answer = inputAnswers.isEmpty() ? std::nullopt : inputAnswers.dequeue();
    // On Cancel the caller's text is left as it was.
    if (!answer || closed)
        return false;
    Q_UNUSED(defaultText);
    *text = *answer;
    return true;
}

bool FakePlatform::chooseItem(const QString &prompt, const QStringList &items, int *index)
{
    inputPrompts.append(prompt);
    offeredItems.append(items);
    const std::optional<int> answer = itemAnswers.isEmpty() ? std::nullopt : itemAnswers.dequeue();
    // A scripted index outside the list counts as Cancel: with 3 items, -1 and 3 both give false
    // and leave the index unset.
    if (!answer || *answer < 0 || *answer >= items.size())
        return false;
    *index = *answer;
    return true;
}

QStringList FakePlatform::chooseFiles(const QString &title, const QString &folder, const QStringList &filters)
{
    Q_UNUSED(title);
    Q_UNUSED(filters);
    fileFolders.append(folder);
    return fileAnswers.isEmpty() ? QStringList() : fileAnswers.dequeue();
}

bool FakePlatform::closedWhileOpen(const std::function<void()> &whileOpen)
{
    // The entry is added before the callback runs. A box opened inside the callback adds and
    // removes its own, so the last entry is this box's again afterwards.
    m_openClosed.append(false);
    if (whileOpen)
        whileOpen();
    return m_openClosed.takeLast();
}

void FakePlatform::closeQuestions()
{
    // Marks all the open boxes, not just the innermost. With two nested boxes a first call adds 2
    // to closedQuestions and a second call adds nothing.
    for (bool &closed : m_openClosed) {
        if (!closed)
            ++closedQuestions;
        closed = true;
    }
}

void FakePlatform::playSound(const QByteArray &wav)
{
    sounds.append(wav);
}

bool FakePlatform::openFile(const QString &path)
{
    openedFiles.append(path);
    return openSucceeds;
}

bool FakePlatform::openUrl(const QString &url)
{
    openedUrls.append(url);
    return openSucceeds;
}

bool FakePlatform::startProgram(const QString &executable, const QStringList &arguments)
{
    startedPrograms.append(QStringList{executable} + arguments);
    return openSucceeds;
}

void FakePlatform::exitProcess(int code)
{
    // Unlike a real exit this returns, so the caller's code runs on.
    exitCodes.append(code);
}

void FakePlatform::aboutBox(const QString &applicationName, const QString &text)
{
    aboutBoxes.append(applicationName + u'|' + text);
}

void FakePlatform::beep()
{
    ++beeps;
}

QString FakePlatform::clipboardText()
{
    return clipboard;
}

void FakePlatform::clearClipboard()
{
    clipboard.clear();
}

void FakePlatform::setClipboardText(const QString &text)
{
    clipboard = text;
}

QTime FakePlatform::currentTime()
{
    return time;
}

double FakePlatform::random()
{
    return randomNumbers.isEmpty() ? 0.0 : randomNumbers.dequeue();
}

QString FakePlatform::resolvedFontFamily(const QString &family)
{
    // With installedFonts left empty, every family resolves to the fallback.
    return installedFonts.contains(family) ? family : QStringLiteral("DejaVu Sans");
}

QStringList FakePlatform::messageTexts() const
{
    QStringList texts;
    for (const MessageCall &m : messages)
        texts.append(m.text);
    return texts;
}

std::unique_ptr<SaveFile> FakePlatform::saveFile(const QString &path)
{
    return std::make_unique<FaultySaveFile>(path, writeFault);
}

}  // namespace qx
