#include "core/new_topic.h"

#include <QRegularExpression>

namespace qx {

QString inventorFileName(const QString &topicName)
{
    QString name = topicName.toUpper();
    // One kind after the other, as the file name box always did.
    for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
        name.remove(c);
    // NUL and the other control characters too: a NUL cut the name where the system reads it
    // ("AB" without ".txt", never loaded), and the others make names no file manager shows.
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    // A surrogate without its pair is no character, and in a file name it stands for a byte
    // that is not UTF-8 (how names made on other systems are carried): a pasted one would
    // name the file by such a byte, which no other program shows.
    for (qsizetype i = 0; i < name.size();) {
        const bool paired = i + 1 < name.size() && name.at(i).isHighSurrogate() && name.at(i + 1).isLowSurrogate();
        if (paired)
            i += 2;
        else if (name.at(i).isSurrogate())
            name.remove(i, 1);
        else
            ++i;
    }
    qsizetype dots = 0;
    while (dots < name.size() && name.at(dots) == QLatin1Char('.'))
        ++dots;
    return name.mid(dots);
}

bool isUsableFileName(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    // Windows takes "CON .txt" and "CON..txt" for the device as well: compare without the
    // trailing blanks and dots.
    QString stem = fileName;
    while (!stem.isEmpty() && (stem.endsWith(QLatin1Char(' ')) || stem.endsWith(QLatin1Char('.'))))
        stem.chop(1);
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return !device.match(stem).hasMatch();
}

QString trimBlanks(const QString &text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString oneLine(const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QString inventorListEntry(const QString &phrase)
{
    return QLatin1Char(' ') + trimBlanks(phrase).toUpper();
}

QStringList inventorTopicLines(const QString &topicName, const QStringList &entries, bool english)
{
    QStringList lines{topicName.toUpper() + (english ? QString() : QStringLiteral(" [español]"))};
    for (const QString &entry : entries)
        lines.append(trimBlanks(entry).toLower());
    return lines;
}

}  // namespace qx
