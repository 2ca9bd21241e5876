/*
 * Shows the game record as six number tiles, a bar chart of wins by mistakes and a table of
 * topics, with buttons to clear the record or close the window. The constructor only builds
 * controls holding placeholder text; the numbers come through showFigures, which reads the store
 * and hands the results to showSummary, showChart and showTopics. It runs on load, on window
 * activation and after an attempt to clear. The show methods write into control arrays by index,
 * so the build methods must have run first. The methods that report what is shown read it back
 * from captions, colours and accessible names.
 */
#include "screens/frm_stats.h"

#include "core/platform.h"
#include "core/spoken.h"
#include "core/stats_report.h"
#include "records/stats_keeper.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/make_controls.h"

#include <QKeyEvent>
#include <algorithm>

namespace qx {

namespace {

// The window in twips: the figures and the chart on the left, the topics on the right, the
// two buttons under them.
constexpr int kWidth = 9000, kHeight = 5280;
constexpr int kLeft = 120, kColumn = 4320, kRight = 4560;
// Three tiles and their two gaps fill the left column exactly: 3 * 1400 + 2 * 60 = 4320, which is
// kColumn. Change one and the others must follow.
constexpr int kTileWidth = 1400, kTileGap = 60, kTileHeight = 660;
constexpr int kFigureTops[2] = {720, 1440};
constexpr int kChartTop = 2220, kBarTop = 2520, kBarStep = 300, kBarHeight = 240;
// The bars start 360 into the column to leave room for the strike number, and the longest one
// stops 60 short of the column's end: 4320 - 360 - 60 = 3900.
constexpr int kBarLeft = kLeft + 360, kBarRoom = kColumn - 360 - 60;
constexpr int kTableTop = 720, kRowStep = 300;
// Left edge and width of each table column. Each begins where the one before ends, and the last
// ends at 4560 + 3660 + 660 = 8880, the window's width less the margin.
constexpr int kColumns[4][2] = {{kRight, 1800}, {kRight + 1800, 900}, {kRight + 2700, 960}, {kRight + 3660, 660}};
constexpr int kButtonTop = 4560, kButtonHeight = 480, kButtonWidth = 2100;

// Same order as the values in showSummary and the spoken lines it asks for; the three are matched
// by index alone.
const char *const kFigureNames[6] = {"PARTIDAS", "VICTORIAS", "% VICTORIAS", "RACHA ACTUAL", "MEJOR RACHA",
                                     "MEJOR PUNTUACIÓN"};
const char *const kTopicHeads[4] = {"TEMA", "PARTIDAS", "VICTORIAS", "MEJOR"};

TextLook inkLook(double points, Long ink, Qt::Alignment alignment = Qt::AlignCenter)
{
    TextLook look;
    look.points = points;
    look.ink = ink;
    look.alignment = alignment;
    look.oneLine = true;
    return look;
}

}  // namespace

// Keeps a reference to the records, so the keeper must outlive the window. The order of the build
// calls matters twice: Qt stacks later siblings above earlier ones, so a shape is made before the
// label lying on it, and the default Tab order follows creation, giving figures, chart, topics,
// then buttons.
FrmStats::FrmStats(WindowHost &host, SharedState &state, Platform &platform, StatsKeeper &records)
    : Screen(host, state, platform, ScreenId::Stats), m_records(records)
{
    setWindowTitle(QStringLiteral("Quorvix | Estadísticas"));
    setWindowTwipsSize(this, kWidth, kHeight);
    setBackColor(rgb(255, 255, 255));
    makeShape(this, QStringLiteral("shpTitle"), -1, Shape::RoundedRectangle, {kLeft, 120, kWidth - 2 * kLeft, 480},
              state.gColorBase);
    lblTitle = makeLabel(this, QStringLiteral("lblTitle"), -1, QStringLiteral("ESTADÍSTICAS"),
                         {kLeft, 150, kWidth - 2 * kLeft, 420}, inkLook(15.75, rgb(255, 255, 255)));
    buildFigures();
    buildChart();
    buildTable();
    buildButtons();
}

void FrmStats::buildFigures()
{
    for (int i = 0; i < 6; ++i) {
        // Fills two rows of three: tile 4 has column 4 % 3 = 1 and row 4 / 3 = 1, so it sits at
        // left 120 + 1460 = 1580, top 1440.
        const int left = kLeft + (i % 3) * (kTileWidth + kTileGap), top = kFigureTops[i / 3];
        shpFigure[i] = makeShape(this, QStringLiteral("shpFigure"), i, Shape::RoundedRectangle,
                                 {left, top, kTileWidth, kTileHeight}, state().gColorBase);
        lblFigure[i] = makeLabel(this, QStringLiteral("lblFigure"), i, QStringLiteral("0"),
                                 {left, top + 30, kTileWidth, 390}, inkLook(15.75, rgb(255, 255, 255)));
        lblFigureName[i] = makeLabel(this, QStringLiteral("lblFigureName"), i, QString::fromUtf8(kFigureNames[i]),
                                     {left + 45, top + 405, kTileWidth - 90, 225}, inkLook(7.5, rgb(255, 255, 255)));
        // The number is read with its name; the name alone would be said twice. Each figure is
        // a Tab stop before the buttons, so a screen reader's player reads them one by one.
        setAccessibleRole(lblFigureName[i], AccessibleRole::Decoration);
        lblFigure[i]->setFocusPolicy(Qt::TabFocus);
    }
}

void FrmStats::buildChart()
{
    lblChart = makeLabel(this, QStringLiteral("lblChart"), -1, QStringLiteral("ERRORES DE CADA VICTORIA"),
                         {kLeft, kChartTop, kColumn, 270}, inkLook(9.75, state().gColorInk, Qt::AlignLeft | Qt::AlignVCenter));
    frmeChart = makeShape(this, QStringLiteral("frmeChart"), -1, Shape::Rectangle,
                          {kLeft, kBarTop - 60, kColumn, kBarStep * 6 + 60}, rgb(250, 250, 250));
    setAccessibleRole(frmeChart, AccessibleRole::Text);
    // The ground takes the focus for the whole chart, so one Tab stop covers it and the bars add
    // none of their own.
    frmeChart->setFocusPolicy(Qt::TabFocus);
    for (int i = 0; i <= kMostStrikesOfAWin; ++i) {
        const int top = kBarTop + i * kBarStep;
        lblBarStrikes[i] = makeLabel(this, QStringLiteral("lblBarStrikes"), i, QString::number(i),
                                     {kLeft, top, 300, kBarHeight}, inkLook(9.75, state().gColorInk));
        // The width of 240 is only a placeholder; showChart sets the real one for the bar and its
        // count together.
        shpBar[i] = makeShape(this, QStringLiteral("shpBar"), i, Shape::Rectangle, {kBarLeft, top, 240, kBarHeight},
                              state().gColorBase);
        lblBarCount[i] = makeLabel(this, QStringLiteral("lblBarCount"), i, QStringLiteral("0"),
                                   {kBarLeft, top, 240, kBarHeight},
                                   inkLook(8.25, rgb(255, 255, 255), Qt::AlignRight | Qt::AlignVCenter));
        // The chart is read as one sentence (frmeChart).
        for (QWidget *w : std::initializer_list<QWidget *>{lblBarStrikes[i], lblBarCount[i]})
            setAccessibleRole(w, AccessibleRole::Decoration);
    }
}

void FrmStats::buildTable()
{
    // Columns are the outer loop, yet Tab still goes down the rows, because only first-column
    // cells ever take the focus and those are created from top to bottom.
    for (int c = 0; c < 4; ++c) {
        const Qt::Alignment alignment = c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
        lblTopicHead[c] = makeLabel(this, QStringLiteral("lblTopicHead"), c, QString::fromUtf8(kTopicHeads[c]),
                                    {kColumns[c][0], kTableTop, kColumns[c][1], 270},
                                    inkLook(8.25, state().gColorBase, alignment));
        for (int r = 0; r < kTopicRows; ++r) {
            // The control index counts cells row by row, r * 4 + c, so row 2, column 3 is 11. The
            // heading occupies kTableTop itself, hence r + 1 in the position.
            Label *cell = makeLabel(this, QStringLiteral("lblTopicCell"), r * 4 + c, QString(),
                                    {kColumns[c][0], kTableTop + (r + 1) * kRowStep, kColumns[c][1], 270},
                                    inkLook(8.25, state().gColorInk, alignment));
            // A row is read as one sentence, from its first cell.
            if (c > 0)
                setAccessibleRole(cell, AccessibleRole::Decoration);
            lblTopicCell[r][c] = cell;
        }
    }
}

void FrmStats::buildButtons()
{
    // The two buttons fill the right column with a gap between them: this one spans 4560 to 6660,
    // and the other starts at 9000 - 120 - 2100 = 6780. Each label is inset by 60 on all sides of
    // its shape.
    const QRect clear(kRight, kButtonTop, kButtonWidth, kButtonHeight);
    const QRect close(kWidth - kLeft - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
    shpClear = makeShape(this, QStringLiteral("shpClear"), -1, Shape::RoundedRectangle, clear, state().gColorRed);
    lblClear = makeLabel(this, QStringLiteral("lblClear"), -1, QStringLiteral("&BORRAR ESTADÍSTICAS"),
                         clear.adjusted(60, 60, -60, -60), inkLook(9.75, rgb(255, 255, 255)));
    shpClose = makeShape(this, QStringLiteral("shpClose"), -1, Shape::RoundedRectangle, close, state().gColorBase);
    lblClose = makeLabel(this, QStringLiteral("lblClose"), -1, QStringLiteral("CERRAR (Esc)"),
                         close.adjusted(60, 60, -60, -60), inkLook(9.75, rgb(255, 255, 255)));
    makeAccessibleButton(lblClear, lblClear);
    makeAccessibleButton(lblClose, lblClose);
    connect(lblClear, &Control::clicked, this, &FrmStats::lblClear_Click);
    connect(lblClose, &Control::clicked, this, &Screen::unload);
}

void FrmStats::formLoad()
{
    // The figures are written after this call, so the texts that showFigures picks for the current
    // language are the last ones set.
    applyEnglishCaptions();
    showFigures();
}

void FrmStats::showFigures()
{
    StatsStore *store = m_records.store();
    StatsStore::Problem problem = StatsStore::Problem::None;
    // With no store the window still opens, showing a default summary and an empty table.
    m_summary = store ? store->summary(&problem) : StatsSummary{};
    const QVector<TopicFigures> topics = store ? store->topics(&problem) : QVector<TopicFigures>{};
    showSummary(m_summary);
    showChart(m_summary);
    showTopics(topics);
}

void FrmStats::showSummary(const StatsSummary &s)
{
    const QString none = QStringLiteral("-");
    // A negative best score means there is none yet and shows as a dash, while a real score of 0
    // shows as 0.
    const QString values[6] = {QString::number(s.games),
                               QString::number(s.wins),
                               QString::number(winPercent(s.wins, s.games)),
                               QString::number(s.streaks.current),
                               QString::number(s.streaks.best),
                               s.bestScore < 0 ? none : QString::number(s.bestScore)};
    const QStringList spoken = summaryLines(s, state().gEnglish);
    for (int i = 0; i < 6; ++i) {
        lblFigure[i]->setCaption(values[i]);
        // value(i) gives an empty string if there are fewer lines than tiles, where indexing would
        // go out of range.
        lblFigure[i]->setAccessibleName(spoken.value(i));
        accessibleNameChanged(lblFigure[i]);
    }
}

void FrmStats::showChart(const StatsSummary &s)
{
    // The floor of 1 keeps the division below defined when there are no wins. Lengths are scaled
    // to the largest count, multiplying before dividing so that the integer result keeps its
    // fraction: with a largest count of 5, a count of 2 gives 3900 * 2 / 5 = 1560, and a count of
    // 0 gets the minimum of 300.
    const int most = std::max(1, *std::max_element(s.distribution.begin(), s.distribution.end()));
    for (int i = 0; i <= kMostStrikesOfAWin; ++i) {
        // The smallest bar still holds its count; the others grow with theirs.
        const int width = std::max(300, kBarRoom * s.distribution[i] / most);
        const int top = kBarTop + i * kBarStep;
        shpBar[i]->setTwipsGeometry(kBarLeft, top, width, kBarHeight);
        // The count is right-aligned in a label 60 narrower than the bar, which keeps the digits
        // just inside the bar's end.
        lblBarCount[i]->setTwipsGeometry(kBarLeft, top, width - 60, kBarHeight);
        lblBarCount[i]->setCaption(QString::number(s.distribution[i]));
        // The last game's bar in the victory's green.
        const Long colour = i == s.lastWinStrikes ? state().gColorGreen : state().gColorBase;
        // markedBar finds the last win by this fill, so the green must differ from the base
        // colour. A strike count outside the chart's range matches no bar and leaves none marked.
        shpBar[i]->setFillColor(colour);
        shpBar[i]->setBorderColor(colour);
    }
    frmeChart->setAccessibleName(state().eLang(QStringLiteral("Errores de cada victoria. "),
                                               QStringLiteral("Mistakes of each win. "))
                                 + distributionText(s, state().gEnglish));
    accessibleNameChanged(frmeChart);
}

void FrmStats::showTopics(const QVector<TopicFigures> &topics)
{
    const bool english = state().gEnglish;
    for (int r = 0; r < kTopicRows; ++r) {
        // Starting from four empty cells means an unused row is blanked too, so topics from an
        // earlier reading don't linger after a clear.
        QStringList cells{QString(), QString(), QString(), QString()};
        QString spoken;
        // The last row turns into a remainder line only when the topics don't all fit. Ten topics
        // fill the ten rows; with 12, nine are listed and the last row reports 12 - 9 = 3 more.
        // The remainder is at least 2, so the plural wording holds.
        const bool more = r == kTopicRows - 1 && topics.size() > kTopicRows;
        if (more) {
            cells[0] = state().eLang(QStringLiteral("y %1 temas más"), QStringLiteral("and %1 more topics"))
                           .arg(topics.size() - (kTopicRows - 1));
            spoken = cells[0];
        } else if (r < topics.size()) {
            const TopicFigures &t = topics[r];
            cells = {shownTopic(t.topic, english), QString::number(t.games), QString::number(t.wins),
                     QString::number(t.best)};
            const QString games = english ? spokenCount(t.games, QStringLiteral("game"), QStringLiteral("games"))
                                          : spokenCount(t.games, QStringLiteral("partida"), QStringLiteral("partidas"));
            const QString wins = english ? spokenCount(t.wins, QStringLiteral("win"), QStringLiteral("wins"))
                                         : spokenCount(t.wins, QStringLiteral("victoria"), QStringLiteral("victorias"));
            // Passing all four strings to one arg call replaces the markers in a single pass, so a
            // topic whose name contains something like %2 is not itself substituted, as it would
            // be with chained calls.
            spoken = state().eLang(QStringLiteral("%1: %2, %3, mejor %4"), QStringLiteral("%1: %2, %3, best %4"))
                         .arg(cells[0], games, wins, cells[3]);
        }
        for (int c = 0; c < 4; ++c)
            lblTopicCell[r][c]->setCaption(cells[c]);
        lblTopicCell[r][0]->setAccessibleName(spoken);
        // A row with a topic is a Tab stop, read whole; an empty one is passed over.
        lblTopicCell[r][0]->setFocusPolicy(spoken.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
    }
}

// Reached from the button and from the keyboard. Anything but a Yes returns before the record is
// touched.
void FrmStats::lblClear_Click()
{
    const SharedState &s = state();
    if (platform().messageBox(Platform::Message::Question,
                              s.eLang(QStringLiteral("¿Borrar todas las estadísticas? Se guardará una copia del "
                                                     "registro actual."),
                                      QStringLiteral("Clear all the statistics? A copy of the present record will "
                                                     "be kept.")))
        != Platform::Answer::Yes)
        return;
    QString copy;
    if (m_records.clearStatistics(&copy))
        platform().messageBox(Platform::Message::Information,
                              s.eLang(QStringLiteral("Estadísticas borradas. La copia se guardó como \"%1\"."),
                                      QStringLiteral("Statistics cleared. The copy was kept as \"%1\"."))
                                  .arg(copy));
    else
        platform().messageBox(Platform::Message::Information,
                              s.eLang(QStringLiteral("No se pudieron borrar las estadísticas."),
                                      QStringLiteral("The statistics could not be cleared.")));
    // Runs after success and failure alike, so the window shows what the store holds now rather
    // than what the clear was expected to leave.
    showFigures();
}

QStringList FrmStats::figures() const
{
    QStringList shown;
    for (const Label *figure : lblFigure)
        shown << figure->caption();
    return shown;
}

// The captions were written with QString::number, so toInt gives the counts back; before the first
// showFigures they are the placeholder zeros.
std::array<int, kMostStrikesOfAWin + 1> FrmStats::barCounts() const
{
    std::array<int, kMostStrikesOfAWin + 1> counts{};
    for (int i = 0; i <= kMostStrikesOfAWin; ++i)
        counts[i] = lblBarCount[i]->caption().toInt();
    return counts;
}

int FrmStats::markedBar()
{
    for (int i = 0; i <= kMostStrikesOfAWin; ++i) {
        if (shpBar[i]->fillColor() == state().gColorGreen)
            return i;
    }
    return -1;
}

// Rows with no topic caption are skipped, so the list can be shorter than kTopicRows. The
// remainder line is included with its three empty cells, as in "y 3 temas más|||".
QStringList FrmStats::topicRows() const
{
    QStringList rows;
    for (const auto &row : lblTopicCell) {
        if (row[0]->caption().isEmpty())
            continue;
        QStringList cells;
        for (const Label *cell : row)
            cells << cell->caption();
        rows << cells.join(u'|');
    }
    return rows;
}

QString FrmStats::chartText() const
{
    return frmeChart->accessibleName();
}

bool FrmStats::event(QEvent *event)
{
    // Only refreshes the figures; the event still goes on to Screen, whose own handling of
    // activation must not be cut off.
    if (event->type() == QEvent::WindowActivate)
        showFigures();
    return Screen::event(event);
}

// Returns true when the key was used here and false when it was not.
bool FrmStats::formKeyDown(QKeyEvent *event)
{
    const bool english = state().gEnglish;
    // Tested before the modifiers, so Escape closes the window even with Ctrl or Alt held. Nothing
    // of the window is used after unload.
    if (event->key() == Qt::Key_Escape) {
        unload();
        return true;
    }
    // Keeps combinations such as Ctrl+C from being taken for the plain letter that clears the
    // record. Shift is not in the mask, so a capital letter works as well.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // The letter follows the language: B for the Spanish caption, C in English. The other
    // language's letter does nothing and is reported as unused.
    if ((event->key() == Qt::Key_B && !english) || (event->key() == Qt::Key_C && english)) {
        lblClear_Click();
        return true;
    }
    return false;
}

}  // namespace qx
