#pragma once

#include "ui/screen.h"

#include <array>

namespace qx {

class Label;
class Picture;
class Shape;

// The hub: four coloured bars (arcade, classic, inventor, settings). Choosing one opens its
// screen, hands it the background picture and closes the menu.
class FrmMenu : public Screen {
    Q_OBJECT
public:
    FrmMenu(WindowHost &host, SharedState &state, Platform &platform);

    void formLoad() override;
    void setBackgroundPicture(const QPixmap &picture) override;
    QPixmap backgroundPicture() const override;

    void eFallColor();
    void eLoadPaper();

    // Handlers of the option labels, index 0-3 (captions) or 4-7 (hit areas of the same bars);
    // public so that tests can drive them exactly.
    void lblOption_Click(int index);
    void lblOption_MouseMove(int index);
    void lblOption_MouseDown(int index);
    void lblOption_MouseUp(int index);
    void imgBack_MouseMove();
    // Key R or its caption: the network play screen.
    void openNetworkPlay();
    // Key L or its caption: the game in the other language at once (Program remakes this menu).
    void switchLanguage();

protected:
    bool formKeyDown(QKeyEvent *event) override;

private:
    static constexpr int kNoBar = 8;

    Long restingColour(int bar);
    Label *addHeaderLink(const QString &name, const QString &caption, const QString &toolTip, int left,
                         Qt::Alignment alignment);
    Label *addOptionLabel(int index, const QString &caption, const QString &toolTip, int left, int top, int width,
                          int height);

    bool fPressed = false;
    int fHoverIndex = kNoBar;

    Picture *imgBack = nullptr;
    Label *lblWelcome = nullptr;
    Label *lblNetwork = nullptr;
    Label *lblStats = nullptr;  // the statistics window (T), small, left of the heading
    Label *lblLanguage = nullptr;  // the other language (L), small, under the bars
    std::array<Shape *, 8> shpOption{};  // bars 4-7, indexed as their hit areas
    std::array<Label *, 8> lblOption{};
};

}  // namespace qx
