#pragma once

#include "ui/screen.h"

#include <array>

class QLineEdit;

namespace qx {

class Label;
class Picture;
class Shape;

// What a character typed into the phrase box becomes: 0 drops it, a small letter of the game's
// alphabet becomes its capital, anything else allowed (digits, capitals, Backspace, and a blank
// once the box holds something) goes in unchanged.
char16_t eCheck_Key(char16_t code, bool boxHasText);

// The classic phrase entry: a second person types the phrase of the next classic game and an
// optional topic as a hint, while the player looks away. The game screen takes no input while
// this screen is loaded.
class FrmWord1 : public Screen {
    Q_OBJECT
public:
    FrmWord1(WindowHost &host, SharedState &state, Platform &platform);
    ~FrmWord1() override;

    void formLoad() override;
    void beforeUnload() override;

    // Checks the phrase, hands phrase and topic to the game, starts it and closes this screen;
    // a character that is not allowed (only a paste can bring one) is reported instead.
    void lblOk_Click();

    // The placeholder shown in the topic box when no topic is given.
    QString noTopic();

    Picture *imgBack = nullptr;
    Shape *shpFond = nullptr;
    std::array<Label *, 2> lblSelect{};
    QLineEdit *txtWord = nullptr;
    QLineEdit *txtTheme = nullptr;
    Shape *shpOk = nullptr;
    std::array<Label *, 2> lblOk{};

protected:
    bool formKeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void buildOkButton();
    QLineEdit *makeTextBox(const QString &name, int top, int maxLength);
    bool phraseKey(QKeyEvent *event);
    void txtWord_Change();
    void txtTheme_Change();
    void txtTheme_GotFocus();
    void txtTheme_LostFocus();

    QMetaObject::Connection m_focusWatch;
};

}  // namespace qx
