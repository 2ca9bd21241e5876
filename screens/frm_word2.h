#pragma once

#include "ui/screen.h"

#include <array>

class QListWidget;

namespace qx {

class Label;
class Picture;
class Shape;

// The topic selection: the player picks the topic of the next arcade game and may switch the
// selection way for the games after it. The automatic ways use the same choice routine on a
// topic the game screen picked, with this screen loaded but never shown.
class FrmWord2 : public Screen {
    Q_OBJECT
public:
    FrmWord2(WindowHost &host, SharedState &state, Platform &platform);

    void formLoad() override;
    void beforeUnload() override;

    // Checks the topic, draws a phrase, starts the game and closes this screen; on a failure
    // it tells the player and starts nothing.
    void eChoiceTopic(Integer topic);
    // Moves the way switch one step (+1 or -1) round manual, repeat and tour.
    void eChangeMode(int step);

    // The events of the table, public so that tests can press the buttons exactly.
    void lblOk_Click();
    void lblChng_Click(int index);
    void lstTopics_Click();

    // The way shown on the switch; it reaches the game only with a confirmed topic.
    Integer fWay = 0;

    Picture *imgBack = nullptr;
    QListWidget *lstTopics = nullptr;
    Shape *shpFond = nullptr;
    Label *lblSelect = nullptr;
    std::array<Shape *, 3> shpChng{};
    std::array<Label *, 2> lblChng{};
    Label *lblOpt = nullptr;
    Shape *shpOk = nullptr;
    std::array<Label *, 2> lblOk{};

protected:
    bool formKeyDown(QKeyEvent *event) override;

private:
    void buildControls();
    void buildWaySwitch();
    void buildOkButton();
    void fillTopics();
    void describeTopicList();
    // The entry the player has selected, -1 when none is.
    int selectedTopic() const;
    // A failed choice: the screen stays open for another choice, unless the game asked for
    // the choice itself, when the screen closes so that the game screen works again.
    void failChoice(const QString &spanish, const QString &english, bool critical);
};

}  // namespace qx
