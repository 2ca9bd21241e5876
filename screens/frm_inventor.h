#pragma once

#include "core/hints.h"
#include "ui/screen.h"

#include <array>

class QLineEdit;
class QListWidget;

namespace qx {

class BoardPreviewWindow;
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

    // ---- changing an existing topic (inventor_edit.cpp) ----
    // Ctrl+O: a topic of the game's language chosen from a list, its name and phrases put in
    // the boxes; the save then writes back to its own file.
    void openTopic();
    // Ctrl+Shift+S: the boxes written as a topic of their own, the file named after the name.
    void saveAsNewTopic();
    // Ctrl+Del: the opened topic's file moved to the desktop's trash after a question.
    void deleteTopic();
    // F2 in the list: the chosen phrase into the phrase box, where "+" puts it back changed.
    void changeChosenPhrase();
    // Alt+Up / Alt+Down in the list: the chosen phrase one place up or down.
    void moveChosenPhrase(int step);
    // F7 in the list: the chosen phrase's hint written or changed (empty: none).
    void editChosenHint();
    // The file being changed ("ANIMALES.txt"); empty while a new topic is written.
    QString editedFile() const { return m_editedFile; }
    BoardPreviewWindow *preview() const { return m_preview; }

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
    void closeEvent(QCloseEvent *event) override;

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
    bool writeTopicFile(const QString &fileName);
    void clearForNextTopic();
    // inventor_edit.cpp
    bool editKeyDown(QKeyEvent *event);
    void saveEditedTopic();
    bool tooManyToSave();  // more phrases than a topic plays: said, and nothing written
    void showPreview();
    void updatePreview();
    void markPhrase(int row);
    void fillFromTopic(const QString &fileName, const QStringList &phrases, const QString &name);
    void notice(const QString &spanish, const QString &english);
    // The file's lines as the boxes would write them now, and as they were last opened or saved:
    // a topic about to be replaced by another one is asked about only when they differ.
    QStringList currentLines();
    // Asks before unsaved work is left (the question names what follows: another topic, or
    // leaving); true when the player keeps it.
    enum class Leaving { ForAnotherTopic, TheInventor };
    bool keepUnsavedChanges(Leaving leaving);
    // Every way out of the inventor (Esc, Backspace at the start of the name, the back button,
    // the window's close) comes here: false when the player keeps unsaved work.
    bool mayLeave();
    void leave();
    // Ctrl+S and Ctrl+Shift+S onto the opened file: true when it may be written, asked first
    // when another program changed it since it was opened or saved.
    bool mayReplaceEditedFile();
    // The message after a save with the new edit keys: a topic the game cannot play yet says so.
    void savedNotice(const QString &fileName);
    // inventor_hints.cpp: a hint for each phrase of the list, F7 to write it.
    void showHintsInList();
    void setPhraseHint(int row, const QString &hint);
    QString phraseHint(int row) const;
    QList<PhraseHint> currentHints() const;
    void loadHints(const QString &topicPath);
    bool writeHintsBeside(const QString &topicPath);  // false (and said) when they could not be
    QStringList m_savedLines;
    QByteArray m_editedDigest;  // the edited file's bytes as last opened or saved
    QString m_editedFile;
    int m_changingRow = -1;
    BoardPreviewWindow *m_preview = nullptr;
};

}  // namespace qx
