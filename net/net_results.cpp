/*
 * Turns the host's player records into text, cell by cell or as whole CSV lines. resultsCsv()
 * fills its rows from resultCell() and playerTotal() and passes each field through csvField(), the
 * one place where quoting is done. The lines are returned without line ends.
 */
#include "net/net_results.h"

namespace qx {

namespace {
// The order matters: inner quotes are doubled before the outer pair is added, which must stay
// single. The text =1+1 comes out as "'=1+1".
QString csvField(QString text)
{
    // A lone mark is no formula: "-" is the table's own empty cell.
    if (text.size() > 1 && QStringLiteral("=+-@").contains(text.front()))
        text.prepend(u'\'');
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + text + u'"';
}
}  // namespace

QString secondsText(qint64 ms)
{
    // QString::number() ignores the locale, so the decimal mark is a point: 12345 ms gives 12.3.
    return QString::number(double(ms) / 1000.0, 'f', 1);
}

QString resultCell(const RoundResult &r, bool english)
{
    // A result still at its defaults: the round began before this player had a row.
    if (r.letters == 0 && r.state == RoundState::Playing)
        return QStringLiteral("-");
    switch (r.state) {
    case RoundState::Won:
        return (english ? QStringLiteral("won %1 s") : QStringLiteral("ganó %1 s")).arg(secondsText(r.usedMs));
    case RoundState::Lost:
        return (english ? QStringLiteral("lost %1/%2") : QStringLiteral("perdió %1/%2")).arg(r.found).arg(r.letters);
    case RoundState::Playing:
        return (english ? QStringLiteral("playing %1/%2") : QStringLiteral("jugando %1/%2")).arg(r.found).arg(r.letters);
    }
    return {};
}

PlayerTotal playerTotal(const PlayerRecord &player)
{
    PlayerTotal t;
    for (const RoundResult &r : player.results) {
        // Lost rounds add no time: one won in 12 s and one lost after 30 s total 1 and 12000 ms.
        if (r.state == RoundState::Won) {
            ++t.won;
            t.usedMs += r.usedMs;
        }
    }
    return t;
}

QStringList resultsCsv(const std::vector<PlayerRecord> &players, int rounds, bool english)
{
    QStringList header{csvField(english ? QStringLiteral("Player") : QStringLiteral("Jugador"))};
    for (int r = 1; r <= rounds; ++r)
        header << csvField((english ? QStringLiteral("Round %1") : QStringLiteral("Ronda %1")).arg(r));
    header << csvField(english ? QStringLiteral("Won") : QStringLiteral("Ganadas"))
           << csvField(english ? QStringLiteral("Seconds") : QStringLiteral("Segundos"));
    QStringList lines{header.join(u',')};
    for (const PlayerRecord &p : players) {
        QStringList row{csvField(p.name)};
        // Missing rounds are filled with "-", so each row has as many fields as the header: three
        // rounds make six.
        for (int r = 0; r < rounds; ++r)
            row << csvField(r < p.results.size() ? resultCell(p.results[r], english) : QStringLiteral("-"));
        const PlayerTotal t = playerTotal(p);
        row << csvField(QString::number(t.won)) << csvField(secondsText(t.usedMs));
        lines << row.join(u',');
    }
    return lines;
}

}  // namespace qx
