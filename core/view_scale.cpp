#include "core/view_scale.h"

#include "core/text_file.h"

#include <QtGlobal>
#include <cmath>
#include <cstdlib>

namespace qx {

namespace {

// A scale within this of a step counts as the step: a fitted scale computed from pixels is
// never exact, and 0.6699 must not hide the 67 % step from the step below it.
constexpr double kStepSlack = 0.0005;

double scaleOf(int percent)
{
    return percent / 100.0;
}

}  // namespace

double fitScale(QSize design, QSize room)
{
    if (design.width() <= 0 || design.height() <= 0 || room.width() <= 0 || room.height() <= 0)
        return kMinimumFitScale;
    const double scale = qMin(double(room.width()) / design.width(), double(room.height()) / design.height());
    return qMax(kMinimumFitScale, scale);
}

int stepAtOrBelow(double scale)
{
    int best = kViewSteps[0];
    for (const int step : kViewSteps)
        if (scaleOf(step) <= scale + kStepSlack)
            best = step;
    return best;
}

int stepAbove(double scale)
{
    for (const int step : kViewSteps)
        if (scaleOf(step) > scale + kStepSlack)
            return step;
    return 0;
}

int stepBelow(double scale)
{
    int below = 0;
    for (const int step : kViewSteps)
        if (scaleOf(step) < scale - kStepSlack)
            below = step;
    return below;
}

int parseViewScale(const QStringList &lines)
{
    if (lines.isEmpty())
        return kDefaultViewPercent;
    QString text = lines.first().trimmed();
    if (text.endsWith(QLatin1Char('%')))
        text = text.chopped(1).trimmed();
    bool ok = false;
    const int percent = text.toInt(&ok);
    if (!ok || percent < kViewSteps[0] || percent > kViewSteps[kViewStepCount - 1])
        return kDefaultViewPercent;
    int nearest = kViewSteps[0];
    for (const int step : kViewSteps)
        if (std::abs(step - percent) < std::abs(nearest - percent))
            nearest = step;
    return nearest;
}

QStringList viewScaleLines(int percent)
{
    return {QString::number(percent)};
}

int readViewScale(const QString &path)
{
    // One line is all the file holds; a huge file is not read further.
    const std::optional<TextLines> read = readTextLines(path, 1);
    return read ? parseViewScale(read->lines) : kDefaultViewPercent;
}

bool writeViewScale(const QString &path, int percent)
{
    return writeTextLines(path, viewScaleLines(percent));
}

}  // namespace qx
