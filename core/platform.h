#pragma once

#include "core/text_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTime>

namespace qx {

// Everything that leaves the process or waits for a person. The game's rules talk to this
// interface only, so tests can script every answer (FakePlatform) and the program can use
// real dialogs, sound and the desktop (QtPlatform).
class Platform {
public:
    enum class Message { Information, Question, Critical };
    enum class Answer { Ok, Yes, No };

    virtual ~Platform() = default;

    // The language of the interface, decided at start-up: the toolkit's own texts (the boxes'
    // standard buttons, a text box's context menu) follow it. The default speaks none.
    virtual void setLanguage(bool /*english*/) {}

    // The file a save of the game's writes through: the disk's own, unless a test hands out
    // one that fails at a step.
    virtual std::unique_ptr<SaveFile> saveFile(const QString &path) { return saveFileAt(path); }

    // A modal box titled with the program's name. Information and Critical answer Ok;
    // Question answers Yes or No.
    virtual Answer messageBox(Message kind, const QString &text) = 0;

    // A modal input box with OK and Cancel. Returns false on Cancel; on OK, *text holds what
    // was typed (it starts as defaultText).
    virtual bool inputBox(const QString &prompt, const QString &defaultText, QString *text) = 0;

    // A modal list to pick one entry from, with OK and Cancel (the inventor's topic to
    // change). False on Cancel or with no items; on OK, *index is the chosen entry.
    virtual bool chooseItem(const QString & /*prompt*/, const QStringList & /*items*/, int * /*index*/)
    {
        return false;
    }

    // A modal chooser of existing files, several at once, opened in folder and offering
    // filters ("Vocabulary (*.kvtml)" per entry). Empty on Cancel.
    virtual QStringList chooseFiles(const QString & /*title*/, const QString & /*folder*/,
                                    const QStringList & /*filters*/)
    {
        return {};
    }

    // Closes every question and input box that is open, as No and Cancel, without reading what
    // was typed: the game they asked about has ended behind them (its clock ran out). Notices
    // stay open.
    virtual void closeQuestions() = 0;

    // Plays an in-memory WAV image to its end before returning. With no audio device the
    // sound is skipped at once and silently.
    virtual void playSound(const QByteArray &wav) = 0;

    // The desktop's default action for a local file or a URL. False when nothing could be
    // started; callers ignore failures as the game does.
    virtual bool openFile(const QString &path) = 0;
    virtual bool openUrl(const QString &url) = 0;

    // Starts a program from an argument list (never through a shell).
    virtual bool startProgram(const QString &executable, const QStringList &arguments) = 0;

    // Ends this process at once, without running the event loop again.
    virtual void exitProcess(int code) = 0;

    // The standard About box: application name, an extra text, the active window's icon.
    virtual void aboutBox(const QString &applicationName, const QString &text) = 0;

    virtual void beep() = 0;

    // Plain-text clipboard. An empty string when it holds no text.
    virtual QString clipboardText() = 0;
    virtual void clearClipboard() = 0;
    virtual void setClipboardText(const QString &text) = 0;

    virtual QTime currentTime() = 0;

    // A random number in [0, 1), from a generator seeded from the clock.
    virtual double random() = 0;

    // The family the toolkit actually gives a text asking for `family` (equal to it exactly
    // when that font is installed).
    virtual QString resolvedFontFamily(const QString &family) = 0;

    // Speech for a player without a screen reader: while on (the game menu's setting, off
    // until then), the game's announcements are also said aloud in a voice of the game's
    // language; each new one cuts the one being said, as a screen reader does. A real speaker
    // stays silent while a screen reader is active, which says them already.
    virtual void setSpeechOn(bool /*on*/) {}
    virtual void speak(const QString & /*text*/, bool /*english*/) {}
};

}  // namespace qx
