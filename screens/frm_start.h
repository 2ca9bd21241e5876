#pragma once

#include "ui/screen.h"

#include <QStringList>
#include <QTimer>

namespace qx {

class Frame;
class Label;
class Line;
class Picture;
class Shape;

// What the font panel's restart starts: our own executable, from an argument list (it keeps
// --folder, so the new process plays on the same folder).
struct RestartCommand {
    QString executable;
    QStringList arguments;
};

// The splash window: prepares the shared state, the topics and the settings while a progress
// line fills, then opens the main menu; when the rounded font is missing it stops on a panel
// that helps to install it, restart, or (on machines that cannot have the font) go on.
class FrmStart : public Screen {
    Q_OBJECT
public:
    // restart: what the font panel's restart starts again (our own executable and its arguments).
    FrmStart(WindowHost &host, SharedState &state, Platform &platform, const RestartCommand &restart);

    void formLoad() override;
    // The load steps have still to run: the window waits for its first paint.
    bool loadPending() const { return tmrLoad.isActive(); }

    // The handlers are public so that tests can step time and press the buttons exactly.
    void tmrBar_Timer();
    void eGoForm();
    void lblAction_Click();
    void lblContinue_Click();
    void lblEsc_Click();

protected:
    bool formKeyDown(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    RestartCommand m_restart;

    void buildTitleBand();
    void buildSplash();
    void buildCloseLabel();
    void buildFontPanel();
    Label *addPanelButton(const QString &name, const QString &caption, int left, int width, Shape **highlight);

    // The load steps after the reset, in their order; a step that fails returns false and
    // the load ends there without a word.
    void loadSteps();
    void runLoadSteps();
    bool setColours();
    bool readColourFile();
    bool loadBackground();
    bool applyLooks();
    bool chooseLanguage();
    bool checkFont();
    bool ensureTopicFolder();
    bool ensureTopicFile();
    bool loadTopics();
    bool createSettings();

    void openMenu();

    bool fFontMissing = false;
    bool fSubSettled = false;
    bool fRestartArmed = false;
    bool fPainted = false;
    QString fTopicFolder;
    // The topic files as step 9 listed them, for the loader: the folder is listed once.
    QStringList fTopicFiles;

    Picture *imgBack0 = nullptr;
    Frame *frmeTitle = nullptr;
    Picture *imgBack1 = nullptr;
    Label *lblName = nullptr;
    Label *lblMarca = nullptr;
    Label *lblSub = nullptr;
    Line *lnGo = nullptr;
    Picture *Image1 = nullptr;
    Label *lblEsc = nullptr;
    Label *lblDemo = nullptr;
    Frame *frmeFont = nullptr;
    Label *lblManual = nullptr;
    Shape *shpAction = nullptr;
    Label *lblAction = nullptr;
    Shape *shpContinue = nullptr;
    Label *lblContinue = nullptr;
    QTimer tmrBar;
    QTimer tmrLoad;  // runs the load steps once the window is on screen
};

}  // namespace qx
