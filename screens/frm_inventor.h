#pragma once

#include "ui/screen.h"

#include <array>

class QLineEdit;
class QListWidget;

namespace qx {

class Label;
class Picture;
class Shape;

// The topic inventor: the player names a new topic, lists its phrases and writes the topic
// file into the current language's topic folder. Topics are loaded only at start-up, so after
// a save the screen offers to restart the game.
class FrmInventor : public Screen {
    Q_OBJECT
public:
    FrmInventor(WindowHost &host, SharedState &state, Platform &platform);

    void formLoad() override;
    void beforeUnload() override;
    void setBackgroundPicture(const QPixmap &picture) override;
    QPixmap backgroundPicture() const override;

    // Shows the counter and lets the save button work only with a list and a file name.
    void eRefreshButton();
    // The typed character when a phrase may hold it, 0 otherwise.
    static int eCheck_Key(int keyAscii);

    // The buttons' events, public so that tests can press them exactly.
    void lblOk_Click();
    void lblDel_Click();
    void lblSave_Click();
    void lblHelp_Click();
    void lblBack_Click();

    // The clipboard commands of the phrase box (Ctrl+C, Ctrl+X, Ctrl+V).
    void copyPhraseSelection();
    void cutPhraseSelection();
    void pastePhrase();

    // Set when the player accepts the restart: the closing screen must not open the menu.
    bool fRestarting = false;

    Picture *imgBack = nullptr;
    std::array<Label *, 5> lblLabel{};
    Shape *shpBack = nullptr;
    std::array<Label *, 2> lblBack{};
    Shape *shpHelp = nullptr;
    std::array<Label *, 2> lblHelp{};
    Shape *shpFond = nullptr;
    QLineEdit *txtTheme = nullptr;
    QLineEdit *txtFile = nullptr;
    Label *lblCont = nullptr;
    Shape *shpTheme = nullptr;
    QLineEdit *txtWord = nullptr;
    Shape *shpOk = nullptr;
    Label *lblOk = nullptr;
    Shape *shpDel = nullptr;
    Label *lblDel = nullptr;
    QListWidget *lstTopics = nullptr;
    Shape *shpSave = nullptr;
    std::array<Label *, 2> lblSave{};

protected:
    bool formKeyDown(QKeyEvent *event) override;
    bool formKeyPress(QKeyEvent *event) override;

private:
    void buildHeading();
    void buildNameBand();
    void buildPhraseRow();
    void buildListAndSave();
    Label *addButtonLabel(const QString &name, int index, const QString &caption, const QRect &twips,
                          const QString &toolTip);
    void txtTheme_Change();
    bool themeKeyDown(QKeyEvent *event);
    bool wordKeyDown(QKeyEvent *event);
    bool listKeyDown(QKeyEvent *event);
    // Where a paste or cut acts from: the start of the selection, or the caret.
    int phraseCaret() const;
    // Writes the topic file; false when it could not be written.
    bool writeTopicFile();
    void clearForNextTopic();
};

}  // namespace qx
