#include "core/spoken.h"

namespace qx {

QString spokenCaption(const QString &caption)
{
    QString spoken;
    spoken.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            // "&&" shows one "&"; a single "&" only underlines the next letter.
            if (i + 1 < caption.size() && caption.at(i + 1) == u'&')
                spoken += u'&', ++i;
            continue;
        }
        spoken += caption.at(i);
    }
    // Some captions are padded with blanks for their look; a reader has no use for them.
    return spoken.trimmed();
}

namespace {

// How one shown character is said: a question mark is named, since screen readers leave
// most punctuation unspoken and the hidden-letters design shows every found letter as "?".
QString spokenSlot(const QString &shown, bool english)
{
    if (shown.isEmpty())
        return english ? QStringLiteral("hidden") : QStringLiteral("oculta");
    if (shown == QLatin1String("?"))
        return english ? QStringLiteral("question mark") : QStringLiteral("interrogación");
    return shown;
}

}  // namespace

QString boardReading(const QStringList &cells, int found, int letters, bool english)
{
    const QString space = english ? QStringLiteral("space") : QStringLiteral("espacio");
    QStringList words;
    bool breakPending = false;
    for (const QString &slot : cells) {
        if (slot == QLatin1String(" ")) {
            breakPending = !words.isEmpty();
            continue;
        }
        if (breakPending)
            words << space;
        breakPending = false;
        words << spokenSlot(slot, english);
    }
    if (words.isEmpty())
        return english ? QStringLiteral("no phrase") : QStringLiteral("sin frase");
    const QString reading = words.join(QStringLiteral(", "));
    if (letters <= 0)
        return reading;
    const QString count = english ? QStringLiteral("%1 of %2") : QStringLiteral("%1 de %2");
    return reading + QStringLiteral("; ") + count.arg(found).arg(letters);
}

QString spokenStatus(const QString &caption)
{
    QString status = caption;
    while (status.startsWith(u'.') || status.startsWith(u' '))
        status.remove(0, 1);
    while (status.endsWith(u'.') || status.endsWith(u' '))
        status.chop(1);
    return status;
}

QString strikesReading(const QStringList &strikes, bool english)
{
    QStringList letters;
    for (const QString &strike : strikes) {
        if (!strike.isEmpty())
            letters << strike;
    }
    const QString none = english ? QStringLiteral("none") : QStringLiteral("ninguna");
    return (english ? QStringLiteral("wrong letters: ") : QStringLiteral("letras falladas: "))
        + (letters.isEmpty() ? none : letters.join(QStringLiteral(", ")));
}

QString revealAnnouncement(const QString &letter, const QString &board, bool english)
{
    return (english ? QStringLiteral("Found %1: %2") : QStringLiteral("Acierto, %1: %2"))
        .arg(letter, board);
}

QString strikeAnnouncement(const QString &letter, int strikes, bool english)
{
    return (english ? QStringLiteral("No %1. Strike %2 of 6") : QStringLiteral("No hay %1. Error %2 de 6"))
        .arg(letter)
        .arg(strikes);
}

QString repeatAnnouncement(const QString &letter, bool english)
{
    return (english ? QStringLiteral("You tried %1 before") : QStringLiteral("Ya probaste %1")).arg(letter);
}

QString endAnnouncement(const QString &status, const QString &phrase, const QString &points, bool english)
{
    QString said = status + QLatin1Char(' ')
        + (english ? QStringLiteral("The phrase was: %1.") : QStringLiteral("La frase era: %1.")).arg(phrase);
    if (!points.isEmpty())
        said += QLatin1Char(' ') + (english ? QStringLiteral("%1 points") : QStringLiteral("%1 puntos")).arg(points);
    return said;
}

QString clockAnnouncement(int secondsLeft, bool english)
{
    if (secondsLeft < 1 || secondsLeft > 10)
        return {};
    if (secondsLeft == 1)
        return english ? QStringLiteral("1 second left") : QStringLiteral("queda 1 segundo");
    return (english ? QStringLiteral("%1 seconds left") : QStringLiteral("quedan %1 segundos")).arg(secondsLeft);
}

}  // namespace qx
