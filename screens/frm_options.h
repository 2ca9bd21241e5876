#pragma once

#include "core/settings.h"
#include "ui/screen.h"

#include <array>

namespace qx {

class Label;
class Line;
class Picture;
class Shape;
class SymbolLabel;

// The settings screen: the letter design, previewed on a sample word, and four options (web
// lookup through Wikipedia, hard score, infinite score, against the clock). Every change is
// written to the settings file at once; there is nothing to confirm when leaving.
class FrmOptions : public Screen {
    Q_OBJECT
public:
    FrmOptions(WindowHost &host, SharedState &state, Platform &platform);

    void formLoad() override;
    void beforeUnload() override;  // hands the picture back to the menu
    void setBackgroundPicture(const QPixmap &picture) override;
    QPixmap backgroundPicture() const override;

    void eLoadData();
    // Takes the four options from the check marks and writes the settings file.
    void eSaveData();
    // Toggles the check mark of row 1-4 and saves; row 0 (the design row) has none.
    void ePressCheck(Integer row);
    // Chooses design 0-3 and saves.
    void lblDs_Click(int design);
    void lblBack_Click();

    Picture *imgBack = nullptr;
    std::array<Label *, 7> lblLetter{};
    std::array<Line *, 7> lnLetter{};
    Line *lnSplit = nullptr;  // lnSplit(0)
    std::array<Shape *, 5> shpCheck{};
    std::array<SymbolLabel *, 5> lblCheck{};
    std::array<Label *, 5> lblOpts{};
    std::array<Shape *, 4> shpDs{};
    std::array<Label *, 4> lblDs{};
    Shape *shpBack = nullptr;
    SymbolLabel *lblBackArrow = nullptr;  // lblBack(0)
    std::array<Label *, 2> lblBack{};     // lblBack[0] == lblBackArrow

protected:
    bool formKeyDown(QKeyEvent *event) override;

private:
    void buildSample();
    void buildRows();
    void buildDesignButtons();
    void buildBackButton();
    // The look of design d on the squares and the sample word, without saving.
    void showDesign(int design);
    void showChecks();
    SettingsChecks checks() const;
    bool isChecked(int row) const;
    // Takes line 11 of the file as the topic to carry through the rewrites.
    void keepSavedTopic();
    // Screen readers: the sample word as one text, the shortcuts, the order shown.
    void nameForScreenReaders();
    // A shortcut key's press of a row or a design, said when the focus is elsewhere (a press
    // of the focused control is said by the screen reader itself).
    void sayKeyChoice(QWidget *control, const QString &change);
    void pressCheckByKey(Integer row);
    // A design chosen by the player (a click, a press, its key), said with its look.
    void chooseDesignSaid(int design);
};

}  // namespace qx
