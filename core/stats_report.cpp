#include "core/stats_report.h"

#include <algorithm>

namespace qx {

namespace {

// The flag picks the second text when true, although Spanish comes first in the arguments. The
// literals are read as UTF-8, which the accented Spanish needs.
QString tr2(bool english, const char *spanish, const char *englishText)
{
    return QString::fromUtf8(english ? englishText : spanish);
}

// The text fields of a record: topic and phrase come from files and people.
constexpr int kTopicField = 3, kPhraseField = 4;

// What a spreadsheet would take for a formula, and the apostrophe that marks one; a field that
// begins with an apostrophe is marked too, so that reading takes exactly one off.
bool needsMark(const QString &field)
{
    // "=A1" is written as "'=A1" and "'tis" as "''tis". Without the second case, a phrase that
    // really began with "'=" would lose its apostrophe on reading.
    return !field.isEmpty() && QStringLiteral("=+-@\t\r'").contains(field.at(0));
}

QString csvEscaped(const QString &field)
{
    // A field with a comma, quote or line break is wrapped in quotes and its inner quotes doubled:
    // a "b", c becomes "a ""b"", c".
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r'))
        return field;
    QString quoted = field;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

bool flag(const QString &text, bool *value)
{
    // Anything but "0" or "1" is refused, and the target then keeps its value.
    if (text != QLatin1String("0") && text != QLatin1String("1"))
        return false;
    *value = text == QLatin1String("1");
    return true;
}

bool number(const QString &text, int *value)
{
    // On failure toInt gives 0 and that is stored as well, so callers must not use the target
    // after false.
    bool ok = false;
    *value = text.toInt(&ok);
    return ok;
}

}  // namespace

QStringList summaryLines(const StatsSummary &s, bool english)
{
    const QString none = QStringLiteral("-");
    // In the percentage line the "%" before the colon has no digit after it, so arg leaves it
    // alone and fills "%1". A negative best score means there is none and shows as "-".
    return {
        tr2(english, "Partidas: %1", "Games: %1").arg(s.games),
        tr2(english, "Victorias: %1", "Wins: %1").arg(s.wins),
        tr2(english, "Victorias en %: %1", "Win %: %1").arg(winPercent(s.wins, s.games)),
        tr2(english, "Racha actual: %1", "Current streak: %1").arg(s.streaks.current),
        tr2(english, "Mejor racha: %1", "Best streak: %1").arg(s.streaks.best),
        tr2(english, "Mejor puntuación: %1", "Best score: %1").arg(s.bestScore < 0 ? none : QString::number(s.bestScore)),
    };
}

QString distributionText(const StatsSummary &s, bool english)
{
    QStringList parts;
    // The count goes in last in both cases. For one strike and two wins, "with %1: %2" first
    // becomes "with 1: %2" and then "with 1: 2"; the zero text has just "%1", which takes the
    // count directly.
    for (int strikes = 0; strikes <= kMostStrikesOfAWin; ++strikes)
        parts << (strikes == 0 ? tr2(english, "Victorias con 0 errores: %1", "Wins with 0 mistakes: %1")
                               : tr2(english, "con %1: %2", "with %1: %2").arg(strikes))
                     .arg(s.distribution[strikes]);
    QString text = parts.join(QStringLiteral("; "));
    // A negative value means there is no such win to point out, and the remark is left off.
    if (s.lastWinStrikes >= 0)
        text += tr2(english, " (la última partida, con %1)", " (the last game, with %1)").arg(s.lastWinStrikes);
    return text + u'.';
}

QStringList topicTableLines(const QVector<TopicFigures> &topics, bool english)
{
    const QString topicHeading = tr2(english, "Tema", "Topic");
    // The first column fits the longest name as shown in the chosen language, and is at least as
    // wide as its heading.
    int width = int(topicHeading.size());
    for (const TopicFigures &t : topics)
        width = std::max(width, int(shownTopic(t.topic, english).size()));
    // Names are padded on the right and figures on the left so digits line up. The widths are
    // minimums: a longer value is not cut, it pushes its row out of line.
    const auto row = [width](const QString &name, const QString &games, const QString &wins, const QString &best) {
        return name.leftJustified(width) + QStringLiteral("  ") + games.rightJustified(8) + wins.rightJustified(10)
            + best.rightJustified(8);
    };
    QStringList lines{row(topicHeading, tr2(english, "Partidas", "Games"), tr2(english, "Victorias", "Wins"),
                          tr2(english, "Mejor", "Best"))};
    for (const TopicFigures &t : topics)
        lines << row(shownTopic(t.topic, english), QString::number(t.games), QString::number(t.wins),
                     QString::number(t.best));
    return lines;
}

QString statsReport(const StatsSummary &summary, const QVector<TopicFigures> &topics, bool english)
{
    QStringList lines = summaryLines(summary, english);
    // The empty string becomes the blank line between the figures and the table.
    lines << distributionText(summary, english) << QString();
    if (topics.isEmpty())
        lines << tr2(english, "Aún no hay partidas registradas.", "No game recorded yet.");
    else
        lines << topicTableLines(topics, english);
    return lines.join(u'\n') + u'\n';
}

// This order is the format. csvFields lists its values in it, gameFromCsvFields reads by index and
// takes the field count from here, and kTopicField and kPhraseField are positions in it.
QStringList csvHeader()
{
    return {QStringLiteral("when"),    QStringLiteral("language"), QStringLiteral("mode"),
            QStringLiteral("topic"),   QStringLiteral("phrase"),   QStringLiteral("result"),
            QStringLiteral("strikes"), QStringLiteral("points"),   QStringLiteral("score"),
            QStringLiteral("seconds"), QStringLiteral("hard"),     QStringLiteral("infinite"),
            QStringLiteral("clock"),   QStringLiteral("hidden_letters"), QStringLiteral("first_letter")};
}

QStringList csvFields(const FinishedGame &g)
{
    const auto bit = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    return {g.when.toUTC().toString(Qt::ISODate),
            g.english ? QStringLiteral("en") : QStringLiteral("es"),
            modeCode(g),
            g.topic,
            g.phrase,
            resultCode(g.result),
            QString::number(g.strikes),
            QString::number(g.points),
            g.score < 0 ? QString() : QString::number(g.score),
            QString::number(g.seconds),
            bit(g.hard),
            bit(g.infinite),
            bit(g.clock),
            bit(g.hiddenLetters),
            bit(g.firstLetter)};
}

QString csvLine(const QStringList &fields)
{
    QStringList escaped;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QString field = fields.at(i);
        // Marking goes by column, so points such as "-300" stay plain numbers. It comes before the
        // escaping, which puts the apostrophe inside any quotes.
        if ((i == kTopicField || i == kPhraseField) && needsMark(field))
            field.prepend(u'\'');
        escaped << csvEscaped(field);
    }
    return escaped.join(u',') + QStringLiteral("\r\n");
}

// Reads character by character in two states, inside and outside quotes. Malformed text is not
// reported here: an unclosed quote takes the rest of the text into its field, and an empty line
// gives a record of one empty field.
QVector<QStringList> parseCsv(const QString &text)
{
    QVector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false, fieldStarted = false;
    const auto endField = [&] {
        record << field;
        field.clear();
        fieldStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // A doubled quote stands for one quote and must be tested before the closing one, or
            // the field would end in its middle.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && !fieldStarted) {
            // A quote opens a quoted field only at its start; in a"b it is an ordinary character.
            // Setting fieldStarted also makes a final "" count as a field.
            quoted = fieldStarted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            // CR LF is taken as one line end; otherwise each record would be followed by an empty
            // one.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            endField();
            records << record;
            record.clear();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Keeps a last record without a line end. After "a," the record already holds one field, so
    // the empty second one is added; after a line end nothing is pending.
    if (fieldStarted || !record.isEmpty()) {
        endField();
        records << record;
    }
    return records;
}

bool gameFromCsvFields(const QStringList &f, FinishedGame *game)
{
    if (f.size() != csvHeader().size())
        return false;
    FinishedGame g;
    g.when = QDateTime::fromString(f[0], Qt::ISODate);
    if (!g.when.isValid() || (f[1] != QLatin1String("es") && f[1] != QLatin1String("en")) || !fromModeCode(f[2], &g))
        return false;
    g.english = f[1] == QLatin1String("en");
    const auto text = [](QString field) {
        // The apostrophe csvLine put before what looked like a formula.
        if (field.startsWith(u'\'') && needsMark(field.mid(1)))
            field.remove(0, 1);
        return field;
    };
    g.topic = text(f[3]);
    g.phrase = text(f[4]);
    if (!fromResultCode(f[5], &g.result) || !number(f[6], &g.strikes) || !number(f[7], &g.points)
        || !number(f[9], &g.seconds))
        return false;
    if (f[8].isEmpty())
        g.score = -1;
    else if (!number(f[8], &g.score))
        return false;
    if (!flag(f[10], &g.hard) || !flag(f[11], &g.infinite) || !flag(f[12], &g.clock) || !flag(f[13], &g.hiddenLetters)
        || !flag(f[14], &g.firstLetter))
        return false;
    *game = g;
    return true;
}

}  // namespace qx
