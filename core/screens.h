#pragma once

#include "core/shared_state.h"

#include <QString>
#include <QVector>

namespace qx {

// The screens; each value is also the screen's selector for its English caption rows.
enum class ScreenId { Start = 0, Menu = 1, Inventor = 2, Options = 3, Game = 4, Word1 = 5, Word2 = 6,
    // Stats: the statistics window, beside the seven screens of the design.
    Stats = 7,
    // Play across computers: the host-or-join choice with the join form, and the host's window.
    NetPlay = 12, NetHost = 13 };
// One past the largest ScreenId, for tables indexed by screen.
constexpr int kScreenSlots = 14;

// A phrase chosen on a phrase screen, for the game screen to play: the typed or drawn phrase
// as it stands (not yet laid out), the topic's name as the status bar shows it, and the way
// the topic selection chose it with (kClassicPhrase for the classic entry).
struct ChosenPhrase {
    static constexpr Integer kClassicPhrase = -1;
    QString phrase;
    QString topicName;
    Integer way = kClassicPhrase;
};

// What the screens need of their owner: show a screen (creating and loading it when it is not
// open), close one (destroying it), ask whether one is open, and hand a chosen phrase to the
// game screen. The owner is the only one that knows every screen; a screen reaches another only
// through these.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    virtual void showScreen(ScreenId id) = 0;
    virtual void closeScreen(ScreenId id) = 0;
    virtual bool isOpen(ScreenId id) const = 0;
    // The game screen lays the phrase out and starts a game with it.
    virtual void playPhrase(const ChosenPhrase &chosen) = 0;
    // The game's automatic way: the topic selection draws a phrase of the topic and hands it on
    // as if it had been chosen there, without being shown.
    virtual void chooseTopicAutomatically(Integer topic) = 0;
    // Joins the game a host offers at address:port under the player's name; the rounds are
    // then played on the game screen. A host without network play ignores it.
    virtual void joinNetworkGame(const QString &address, quint16 port, const QString &name)
    {
        Q_UNUSED(address);
        Q_UNUSED(port);
        Q_UNUSED(name);
    }
    // Spanish to English or back while the game runs: the language's topics in the store, and
    // every open screen made again in it. A host without it ignores it.
    virtual void switchLanguage() {}
};

// Restarts the game inside this process: the start-up screen is closed if open and shown
// again (its load resets the state and reloads the topics), then the calling screen closes.
void eRebootGame(ScreenHost &host, ScreenId caller);

// One English caption row of a screen: a literal text for a control's caption, its tooltip or
// the window title, or a tooltip copied from another control of the same screen.
struct CaptionRow {
    enum Kind { Caption, ToolTip, CopyToolTip, Title };
    Kind kind;
    QString control;  // the control's name as the screen names it, e.g. "lblOption(0)"
    QString text;     // the English text, or for CopyToolTip the source control's name
};

// What eEnglishCaptions needs of a screen.
class CaptionTarget {
public:
    virtual ~CaptionTarget() = default;
    virtual void setCaption(const QString &control, const QString &text) = 0;
    virtual void setToolTip(const QString &control, const QString &text) = 0;
    virtual QString toolTip(const QString &control) const = 0;
    virtual void setTitle(const QString &text) = 0;
};

// Each screen's English rows, in their fixed order (empty for screens not built yet).
const QVector<CaptionRow> &englishCaptionRows(ScreenId screen);

// Applies the screen's English rows when the interface is English; does nothing in Spanish.
void eEnglishCaptions(const SharedState &s, CaptionTarget &target, ScreenId screen);

}  // namespace qx
