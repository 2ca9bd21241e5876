#pragma once

#include "core/game_record.h"
#include "ui/screen.h"

#include <array>

namespace qx {

class Label;
class Shape;
class StatsKeeper;

// The statistics window: the figures of the record (games, wins, win %, streaks, best score),
// the strikes each win took as a bar chart with the last game's bar marked, and a table of
// topics. Opened over the game screen (F4) or the main menu (T); Esc closes it. Every figure
// has a name a screen reader reads, the chart a sentence of its own.
class FrmStats : public Screen {
    Q_OBJECT
public:
    static constexpr int kTopicRows = 10;

    FrmStats(WindowHost &host, SharedState &state, Platform &platform, StatsKeeper &records);

    void formLoad() override;

    // Reads the figures again and shows them.
    void showFigures();
    // Asks, keeps a copy of the record and empties it.
    void lblClear_Click();

    // What is shown, for tests: the six figures, the bars' counts, the marked bar (-1: none)
    // and the table's rows as "topic|games|wins|best".
    QStringList figures() const;
    std::array<int, kMostStrikesOfAWin + 1> barCounts() const;
    int markedBar();
    QStringList topicRows() const;
    QString chartText() const;

protected:
    bool formKeyDown(QKeyEvent *event) override;
    // Shown again on every activation: a game may have ended behind the window.
    bool event(QEvent *event) override;

private:
    void buildFigures();
    void buildChart();
    void buildTable();
    void buildButtons();
    void showSummary(const StatsSummary &summary);
    void showChart(const StatsSummary &summary);
    void showTopics(const QVector<TopicFigures> &topics);

    StatsKeeper &m_records;
    StatsSummary m_summary;
    Label *lblTitle = nullptr;
    std::array<Shape *, 6> shpFigure{};
    std::array<Label *, 6> lblFigure{};
    std::array<Label *, 6> lblFigureName{};
    Label *lblChart = nullptr;
    Shape *frmeChart = nullptr;  // the chart's ground, which carries its sentence
    std::array<Label *, kMostStrikesOfAWin + 1> lblBarStrikes{};
    std::array<Shape *, kMostStrikesOfAWin + 1> shpBar{};
    std::array<Label *, kMostStrikesOfAWin + 1> lblBarCount{};
    std::array<Label *, 4> lblTopicHead{};
    std::array<std::array<Label *, 4>, kTopicRows> lblTopicCell{};
    Shape *shpClear = nullptr;
    Label *lblClear = nullptr;
    Shape *shpClose = nullptr;
    Label *lblClose = nullptr;
};

}  // namespace qx
