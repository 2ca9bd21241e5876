#pragma once

// What the two settings fuzz targets share: a platform that only counts beeps, and the round
// trip of the settings through the file.

#include "core/platform.h"
#include "core/settings.h"
#include "core/text_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace qx::fuzz {

// The settings only ever beep; nothing else of the platform may be asked for.
class QuietPlatform : public Platform {
public:
    int beeps = 0;
    void beep() override { ++beeps; }

    Answer messageBox(Message, const QString &) override { std::abort(); }
    bool inputBox(const QString &, const QString &, QString *) override { std::abort(); }
    void closeQuestions() override { std::abort(); }
    void playSound(const QByteArray &) override { std::abort(); }
    bool openFile(const QString &) override { std::abort(); }
    bool openUrl(const QString &) override { std::abort(); }
    bool startProgram(const QString &, const QStringList &) override { std::abort(); }
    void exitProcess(int) override { std::abort(); }
    void aboutBox(const QString &, const QString &) override { std::abort(); }
    QString clipboardText() override { std::abort(); }
    void clearClipboard() override { std::abort(); }
    void setClipboardText(const QString &) override { std::abort(); }
    QTime currentTime() override { std::abort(); }
    double random() override { std::abort(); }
    QString resolvedFontFamily(const QString &) override { std::abort(); }
};

inline QStringList fileLines(const SharedState &s)
{
    const std::optional<TextLines> read = readTextLines(s.path(QStringLiteral("QX-Config.ini")));
    return read ? read->lines : QStringList{QStringLiteral("unreadable")};
}

// The settings in memory, written and read again by the game screen's reader (which takes
// every line), come back the same, with no beep.
inline void checkRoundTrip(const SharedState &s, QuietPlatform &platform)
{
    SharedState written = s;
    QX_FUZZ_CHECK(eSaveConfig(written, platform));
    QX_FUZZ_CHECK(fileLines(written) == settingsLines(written));
    SharedState read;
    read.programFolder = s.programFolder;
    read.gOptionsOpened = true;
    read.gTopicCount = std::numeric_limits<Integer>::max();
    const int beeps = platform.beeps;
    eLoadDataGame(read, platform);
    QX_FUZZ_CHECK(platform.beeps == beeps);
    QX_FUZZ_CHECK(settingsLines(read) == settingsLines(written));
}

}  // namespace qx::fuzz
