#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// The view scale's rules, as values: the player's zoom steps, the scale at which a design fits
// a given room, and the small file that remembers the player's choice. The windows that apply
// a scale live in ui/view_scale.h.

namespace qx {

// The player's zoom steps, in percent. Zooming moves from step to step, and a window resized
// by hand takes the largest step that fits it, so the fonts keep a few well-drawn sizes.
constexpr int kViewSteps[] = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
constexpr int kViewStepCount = int(sizeof kViewSteps / sizeof kViewSteps[0]);
constexpr int kDefaultViewPercent = 100;

// No window is drawn below this, however small its screen: the captions would be unreadable.
constexpr double kMinimumFitScale = 0.25;

// The largest scale at which a design of `design` pixels fits inside `room`, never below
// kMinimumFitScale (also for an empty room or design).
double fitScale(QSize design, QSize room);

// The largest step not above `scale`, in percent (the smallest step when every step is above).
int stepAtOrBelow(double scale);
// The next step above or below `scale` (a step or a fitted scale between steps), in percent;
// 0 when there is none.
int stepAbove(double scale);
int stepBelow(double scale);

// ---- the remembered scale: one line, the percent ("150"), in a file of its own ----
inline const QString kViewScaleFile = QStringLiteral("QX-View.ini");

// The step a file's lines name: the first line's whole number of percent (blanks and a
// trailing "%" allowed), taken to the nearest step when it lies within the steps' range;
// anything else, the default 100.
int parseViewScale(const QStringList &lines);
QStringList viewScaleLines(int percent);

// Reads the file at `path` (100 when it is missing or unreadable) and writes it through the
// game's one text writer (false on failure, the old file left whole).
int readViewScale(const QString &path);
bool writeViewScale(const QString &path, int percent);

}  // namespace qx
