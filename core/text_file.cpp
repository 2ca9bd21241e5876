#include "core/text_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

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

bool writeTextLines(const QString &path, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = encodeWindows1252(text);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace qx
