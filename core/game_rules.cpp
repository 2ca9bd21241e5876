#include "core/game_rules.h"

#include "core/text_utils.h"

#include <QUrl>
#include <cmath>

namespace qx {

QString gameTitle(const TitleInputs &in)
{
    const QString mode = in.modeCaption.left(1) + in.modeCaption.mid(1).toLower();
    QString title = QStringLiteral("Quorvix | ") + mode;
    if (!in.classic) {
        if (in.gamesPlayed > 0)
            title += QStringLiteral(" [%1]").arg(in.gamesPlayed);
        if (in.hardScore)
            title += in.english ? QStringLiteral(" [Hard]") : QStringLiteral(" [Difícil]");
    }
    if (in.againstClock)
        title += in.english ? QStringLiteral(" [Time]") : QStringLiteral(" [Tiempo]");
    if (in.selection == 2 && !in.classic)
        title += QStringLiteral(" [") + in.tourPosition + QStringLiteral("]");
    return title;
}

// Positions are whole twips; a half goes to the even neighbour, as the game's
// positions have always been rounded.
static int toTwips(double value)
{
    return int(std::nearbyint(value));
}

int centredFrameLeft(const TwipsRect &limit, int frameWidth)
{
    return toTwips((limit.width / 2.0 - frameWidth / 2.0) * 0.8 + limit.left - 120);
}

int centredFrameTop(const TwipsRect &limit, int frameHeight)
{
    return toTwips(limit.height / 2.0 - frameHeight / 2.0 + limit.top);
}

QString fitToBoard(const QString &boardText)
{
    return boardText.left(kSlots);
}

bool isGuessable(QChar boardCharacter)
{
    // Plain letters and digits, most of every phrase, are answered without a string: the
    // import judges every character of every entry of a list through here.
    const char16_t c = boardCharacter.unicode();
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
        return true;
    if (c < 0x80)
        return false;
    QString folded(boardCharacter);
    eFoldAccents(folded);
    if (folded.size() != 1)
        return false;
    const char16_t u = folded.at(0).unicode();
    return (u >= u'A' && u <= u'Z') || u == u'Ñ' || (u >= u'0' && u <= u'9');
}

Long darkShade(Long colour)
{
    return colour - eColorFloor(colour);
}

bool tooLight(Long r, Long g, Long b)
{
    return (r > 120 && g > 120 && b > 120) || (r > 60 && g > 60 && b > 180) || (r > 180 && g > 60 && b > 60)
        || (r > 60 && g > 180 && b > 60);
}

void driftStep(Drift &drift, int k)
{
    auto &c = drift.rgb;
    if (c[k] >= 240 || tooLight(c[0], c[1], c[2]))
        drift.down[k] = true;
    else if (c[k] <= 60)
        drift.down[k] = false;
    c[k] += drift.down[k] ? -3 : 3;
}

Long driftColour(const Drift &drift)
{
    // Components stay in 0..255 for any start the game can give (the drift turns at 60 and
    // 240), but a packed colour must never carry one component into the next.
    auto clamp = [](Long v) { return int(qBound<Long>(0, v, 255)); };
    return rgb(clamp(drift.rgb[0]), clamp(drift.rgb[1]), clamp(drift.rgb[2]));
}

int driftComponent(double r)
{
    return qBound(0, int(std::floor(3 * r)), 2);
}

KeyFaces keyFaces(int k, const SharedState &s)
{
    const Long light = s.gColorPressed + rgb(30, 30, 30);
    switch (k) {
    case 1: case 5: case 9: case 16: case 22: case 28:
        return {light, s.gColorRed};
    case 38: case 39: case 40:
        return {light, s.gColorBase};
    default:
        return {s.gColorButton, s.gColorBase};
    }
}

QString nextBlink(const QString &caption, bool english)
{
    const QString word = english ? QStringLiteral("PLAYING") : QStringLiteral("JUGANDO");
    const QString cycle[] = {word, ". " + word + " .", ".. " + word + " ..", "... " + word + " ..."};
    for (int i = 0; i < 4; ++i)
        if (caption == cycle[i])
            return cycle[(i + 1) % 4];
    return caption;
}

QString lookupUrl(const QString &phrase, bool useWikipedia)
{
    const QString text = phrase.toLower();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    if (useWikipedia) {
        url.setHost(kWikipediaHost);
        // Percent-encode the page name ourselves: a "/", "?" or "#" in a phrase stays part of it.
        url.setPath(QStringLiteral("/wiki/") + QString::fromLatin1(QUrl::toPercentEncoding(text)), QUrl::StrictMode);
    } else {
        url.setHost(kSearchHost);
        url.setPath(QStringLiteral("/search"));
        url.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(text)), QUrl::StrictMode);
    }
    return url.toString(QUrl::FullyEncoded);
}

}  // namespace qx
