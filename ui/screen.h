#pragma once

#include "core/screens.h"
#include "core/shared_state.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QInputMethodEvent;

namespace qx {

class Platform;
class Screen;

// What a screen needs of its owner besides the ScreenHost: the other open windows, seen as
// screens only (a background picture is handed on between them; a phrase screen disables the
// game screen it sits on), and the word that a screen is gone.
class WindowHost : public ScreenHost {
public:
    // The open screen, or nullptr.
    virtual Screen *screen(ScreenId id) const = 0;
    // Called by a screen that is being destroyed or closed by its window.
    virtual void forget(Screen *screen) = 0;
};

// Base of the seven screens: a window that sees keys before its controls (formKeyDown /
// formKeyPress, as the screens' key handlers expect), reaches the other screens only through
// its host, and tells the host when it closes so that the next use loads it afresh. Its view scale is the game's one zoom:
// Ctrl++, Ctrl+- and Ctrl+0 (or a resize by hand) change it for every open screen, and it is
// remembered in a file of its own in the player's folder.
class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(WindowHost &host, SharedState &state, Platform &platform, ScreenId id);
    ~Screen() override;

    ScreenId id() const { return m_id; }
    WindowHost &host() { return m_host; }
    SharedState &state() { return m_state; }
    Platform &platform() { return m_platform; }

    // The screen's load step; the host calls it once, right after creating the screen.
    virtual void formLoad() {}

    // Unloads the screen: the host forgets it and destroys it once the current event is over.
    // Its timers stop at once, so no tick runs on a screen that is already closed.
    void unload();

    // Opens another screen in this one's place and hands it the background picture; when that
    // screen cannot be had this one stays, so the player is never left without a window.
    bool handOverTo(ScreenId id);

    // Runs once when unload() starts, before the window goes (a screen's Form_Unload).
    virtual void beforeUnload() {}

    // The background picture a screen shows (the menu hands it on to the screen it opens and
    // takes it back); screens without one ignore it.
    virtual void setBackgroundPicture(const QPixmap &) {}
    virtual QPixmap backgroundPicture() const;

    // Turns the screen's input off while holder asks something about it (a phrase screen over
    // the game), and on again with nullptr. Unlike a disabled window it keeps its look and its
    // timers run; the mouse, the keys and a screen reader's presses are ignored, and activating
    // it activates the holder while that is shown, so that what is typed reaches the holder.
    void setInputHolder(QWidget *holder);
    bool acceptsInput() const { return !m_inputHolder; }

protected:
    // Key handlers; return true when the key was used and must not reach the focused control.
    virtual bool formKeyDown(QKeyEvent *event);
    virtual bool formKeyPress(QKeyEvent *event);
    // Applies this screen's English caption rows (does nothing in Spanish), then names its text
    // and list boxes for screen readers by their tooltips.
    void applyEnglishCaptions();
    // Tab moves between the screen's text and list boxes only, as on the screens where the
    // player types: its label-buttons leave the focus chain (a focused button would swallow the
    // letters typed next) and stay pressable by a screen reader's press action and the mouse.
    // While a screen reader is on, Tab reaches the buttons too: a player who hears where the
    // focus is has no other way to them (OK, the selection way's arrows).
    void tabBetweenInputsOnly();
    // The window's own background colour, behind every control.
    void setBackColor(Long colour);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Paints the margins of a window larger than its design with its background picture.
    void paintEvent(QPaintEvent *event) override;

private:
    double initialZoom();
    bool zoomKey(const QKeyEvent *key);
    // Gives every open screen of this program the zoom and remembers it.
    void shareZoom(double zoom);
    // The label-buttons in Tab's chain or out of it.
    void setButtonsInTabChain(bool in);

    WindowHost &m_host;
    SharedState &m_state;
    Platform &m_platform;
    ScreenId m_id;
    bool m_unloading = false;
    bool m_inputsOnly = false;  // tabBetweenInputsOnly() was asked for
    QPointer<QWidget> m_inputHolder;
    // The background picture's design part mirrored around itself, made once per picture
    // and size for the margins.
    QPixmap m_marginTile;
    qint64 m_marginKey = 0;

    // True for the events the input holder keeps from this window.
    bool heldInput(QObject *watched, const QEvent *event);
    // Types each character an input method committed as the key press it stands for.
    bool typeCommittedText(QWidget *target, const QInputMethodEvent *event);
};

}  // namespace qx
