#include "core/text_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace qx {

namespace {

constexpr const char *kCodePage = "windows-1252";
constexpr qint64 kChunk = 64 * 1024;

// Splits decoded text into lines as they arrive, so a huge file is read only as far as needed.
class LineSplitter {
public:
    explicit LineSplitter(int maxLines) : m_max(maxLines) {}

    // Feeds more text; returns false once maxLines lines are complete and more text follows.
    bool feed(const QString &text)
    {
        qsizetype at = 0;
        const qsizetype size = text.size();
        while (at < size) {
            if (m_afterCr) {
                m_afterCr = false;
                if (text.at(at) == u'\n' && ++at == size)
                    break;
            }
            if (full()) {
                m_overflow = true;
                return false;
            }
            const qsizetype cr = text.indexOf(u'\r', at);
            if (cr < 0) {
                m_current.append(QStringView(text).mid(at));
                break;
            }
            m_current.append(QStringView(text).mid(at, cr - at));
            m_lines.append(m_current);
            m_current.clear();
            m_afterCr = true;
            at = cr + 1;
        }
        return true;
    }

    TextLines finish()
    {
        if (!m_current.isEmpty() && !m_overflow) {
            if (full())
                m_overflow = true;
            else
                m_lines.append(m_current);
        }
        return {m_lines, !m_overflow};
    }

private:
    bool full() const { return m_max >= 0 && m_lines.size() >= m_max; }

    int m_max;
    QStringList m_lines;
    QString m_current;
    bool m_afterCr = false;
    bool m_overflow = false;
};

}  // namespace

QString decodeWindows1252(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder.decode(bytes);
}

QByteArray encodeWindows1252(const QString &text)
{
    QStringEncoder encoder(kCodePage);
    QByteArray bytes = encoder.encode(text);
    return bytes;
}

std::optional<TextLines> readTextLines(const QString &path, int maxLines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringDecoder decoder(kCodePage);
    LineSplitter splitter(maxLines);
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            return std::nullopt;
        if (chunk.isEmpty())
            break;
        if (!splitter.feed(decoder.decode(chunk)))
            break;
    }
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return splitter.finish();
}

namespace {

WriteFault g_injectedFault = WriteFault::None;

bool faultAt(WriteFault step)
{
    return g_injectedFault == step;
}

// Every byte handed to the file; an injected fault writes half and stops, as a disk that
// fills up in the middle would.
bool writeAll(QSaveFile &file, const QByteArray &bytes)
{
    if (faultAt(WriteFault::Write)) {
        file.write(bytes.left(bytes.size() / 2));
        return false;
    }
    return file.write(bytes) == bytes.size();
}

// The buffered bytes reach the file, and the file system has taken them. A full disk shows
// here at the latest: writes only filled QSaveFile's buffer.
bool flushed(QSaveFile &file)
{
    if (faultAt(WriteFault::Flush) || !file.flush())
        return false;
#ifdef Q_OS_UNIX
    // Some file systems (network ones) report a lack of space only when the data is synced;
    // one that cannot sync at all is no failure. The commit syncs again but ignores errors;
    // after this sync that costs it nothing.
#ifdef Q_OS_LINUX
    const int synced = ::fdatasync(file.handle());
#else
    const int synced = ::fsync(file.handle());
#endif
    if (synced != 0 && errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    return true;
}

}  // namespace

InjectedWriteFault::InjectedWriteFault(WriteFault step) : m_previous(g_injectedFault)
{
    g_injectedFault = step;
}

InjectedWriteFault::~InjectedWriteFault()
{
    g_injectedFault = m_previous;
}

bool writeTextLines(const QString &path, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    const QByteArray bytes = encodeWindows1252(text);
    QSaveFile file(path);
    if (faultAt(WriteFault::Open) || !file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile's commit() flushes its buffer itself, but (Qt 6.4) renames the temporary file
    // over the old one even when that flush failed: a full disk left an empty file and a
    // report of success. So every step is checked here first, and the first that fails
    // cancels the save: the old file stays whole.
    if (!writeAll(file, bytes) || !flushed(file) || faultAt(WriteFault::Commit)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace qx
