#pragma once

#include "core/platform.h"
#include "core/screens.h"
#include "core/shared_state.h"
#include "net/net_discovery.h"
#include "ui/screen.h"

#include <QObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

namespace qx {

class Screen;
class FrmStart;
class FrmMenu;
class FrmGame;
class FrmWord1;
class FrmWord2;
class FrmInventor;
class FrmOptions;
class NetSession;
class FrmStats;
class StatsKeeper;
class TopicWatcher;

// Owns the shared state, the platform and the seven screens of one run of the game. Each
// screen exists at most once: created and loaded on first use, destroyed when closed, created
// and loaded again on the next use.
class Program : public QObject, public WindowHost {
    Q_OBJECT
public:
    // folder: where the game keeps its files; executable and restartArguments: what the font
    // panel's restart starts again (restartArguments keeps --folder when it was given).
    Program(Platform &platform, const QString &folder, const QString &executable, const QStringList &restartArguments);
    ~Program() override;

    SharedState &state() { return m_state; }
    Platform &platform() { return m_platform; }
    const QString &executable() const { return m_executable; }
    const QStringList &restartArguments() const { return m_restartArguments; }

    // Where the files that ship with the game are (the help manual); empty when unknown.
    const QString &dataFolder() const { return m_dataFolder; }
    // The record of games in the player's folder (opened at its first use, not here).
    StatsKeeper &records() { return *m_records; }
    void setDataFolder(const QString &folder) { m_dataFolder = folder; }

    // Where network play listens and announces (tests: the loopback, free ports).
    void setNetworkPlaces(const NetworkPlaces &places) { m_places = places; }

    // Shows the start-up screen.
    void start();

    // The screen, created and loaded when it is not open (without showing it).
    FrmStart &frmStart();
    FrmMenu &frmMenu();
    FrmGame &frmGame();
    FrmWord1 &frmWord1();
    FrmWord2 &frmWord2();
    FrmInventor &frmInventor();
    FrmOptions &frmOptions();
    FrmStats &frmStats();

    // Screens not built yet are neither shown nor counted as open.
    void showScreen(ScreenId id) override;
    void closeScreen(ScreenId id) override;
    bool isOpen(ScreenId id) const override;
    void playPhrase(const ChosenPhrase &chosen) override;
    void chooseTopicAutomatically(Integer topic) override;
    void joinNetworkGame(const QString &address, quint16 port, const QString &name) override;
    Screen *screen(ScreenId id) const override;
    void forget(Screen *screen) override;
    void switchLanguage() override;

Q_SIGNALS:
    // The last open screen has closed: the run is over (main quits the application on it).
    void lastScreenClosed();

private:
    Screen *load(ScreenId id);
    Screen *create(ScreenId id);
    // The open screen made anew (its captions in the language now in force) where it was, with
    // its picture; the old one goes without the player ever being left without a window.
    Screen *remake(ScreenId id);

    Platform &m_platform;
    SharedState m_state;
    QString m_executable;
    QStringList m_restartArguments;
    QString m_dataFolder;
    std::unique_ptr<StatsKeeper> m_records;
    // Topic files changed while the game runs, read between games (watched from the first menu,
    // once the start-up has loaded the store).
    std::unique_ptr<TopicWatcher> m_topicWatcher;
    bool storeBusy() const;
    std::array<QPointer<Screen>, kScreenSlots> m_screens;
    NetSession *m_net = nullptr;
    NetworkPlaces m_places = localNetworkPlaces();  // the player's side of a game across computers, once joined
    QList<QPointer<Screen>> m_created;  // every screen not yet destroyed, open or unloading
    bool m_destroying = false;
};

}  // namespace qx
