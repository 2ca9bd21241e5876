#pragma once

#include "core/board_plan.h"
#include "core/shared_state.h"

#include <QWidget>

class QLabel;

namespace qx {

// The game's board of 3 x 14 slots drawn from a BoardPlan, as a phrase will sit on it when a
// game starts: letters to find on their underlines (shown pale, as the author knows them),
// marks shown from the start in ink, blanks empty. It reads to a screen reader as the game's
// board does at the start of a game.
class BoardPreview : public QWidget {
    Q_OBJECT
public:
    explicit BoardPreview(QWidget *parent, bool english);

    void setPlan(const BoardPlan &plan);
    const BoardPlan &plan() const { return m_plan; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BoardPlan m_plan;
    bool m_english = false;
};

// The preview's own window beside the topic inventor: the board, the warning of a phrase that
// cannot be played as it is, and the inventor's editing keys. It belongs to the inventor's
// window and never takes the focus from it.
class BoardPreviewWindow : public QWidget {
    Q_OBJECT
public:
    BoardPreviewWindow(QWidget *owner, const SharedState &state);

    // Shows the phrase (in capitals) as the board would lay it out.
    void showPhrase(const QString &phrase);
    // Places the window beside its owner: at its right where the screen has room, else below.
    void placeBesideOwner();

    BoardPreview *board() const { return m_board; }
    QLabel *warning() const { return m_warning; }

protected:
    // The owner zoomed or moved: the preview takes its scale and stays beside it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyScale();
    void setScale(double scale);
    double m_scale = 0;
    BoardPreview *m_board = nullptr;
    QLabel *m_warning = nullptr;
    QLabel *m_keys = nullptr;
    bool m_english = false;
};

}  // namespace qx
