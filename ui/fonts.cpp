/*
 * Picks the installed font for a design's family name and gives it a size. screenFont asks
 * substituteFamily for the family and sets a pixel size from the points. scaledFont resizes a
 * finished font for a view scale, leaving its family alone.
 */
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <cmath>

namespace qx {

QString substituteFamily(const QString &family)
{
    // Metric-compatible where one exists (Carlito for Calibri, Liberation Sans for Arial),
    // otherwise the nearest in spirit: rounded for rounded, handwritten for handwritten.
    static const QHash<QString, QString> substitutes = {
        {kRoundedFamily, kRoundedStandIn},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Calibri"), QStringLiteral("Carlito")},
        {QStringLiteral("Calibri Light"), QStringLiteral("Carlito")},
        {QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Segoe Print"), QStringLiteral("Comic Neue")},
        {QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")},
    };
    static QHash<QString, QString> resolved;  // font lookups are slow; the answer never changes
    auto it = resolved.constFind(family);
    if (it != resolved.constEnd())
        return *it;
    QString result = family;
    if (!QFontDatabase::hasFamily(family)) {
        const QString substitute = substitutes.value(family);
        if (!substitute.isEmpty() && QFontDatabase::hasFamily(substitute))
            result = substitute;
    }
    // A family without an installed substitute is stored as itself, leaving the match to Qt.
    resolved.insert(family, result);
    return result;
}

QFont screenFont(const QString &family, double points, bool bold)
{
    QFont font(substituteFamily(family));
    // 15.75 points become 15.75 * 96 / 72 = 21 pixels.
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold || family == kRoundedFamily);
    return font;
}

QFont scaledFont(const QFont &design, double scale)
{
    if (scale == 1.0)
        return design;
    QFont font = design;
    // pixelSize() is -1 for a font sized in points. 21 pixels at scale 1.5 give 31.5, rounded to
    // 32.
    if (design.pixelSize() > 0)
        font.setPixelSize(qMax(1, int(std::lround(design.pixelSize() * scale))));
    else if (design.pointSizeF() > 0)
        font.setPointSizeF(design.pointSizeF() * scale);
    return font;
}

}  // namespace qx
