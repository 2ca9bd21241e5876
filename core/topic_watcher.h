#pragma once

#include "core/shared_state.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <functional>

// Topic files added, changed or removed while the game runs (an import from the command line,
// a file copied in, an editor) are read into the store between games, as the in-game import
// reads its own: the topic indexes stay on their files, the score and the rest of the state are
// left alone. Never while a game is played, so a file removed mid-game breaks nothing.

namespace qx {

class Platform;

class TopicWatcher : public QObject {
    Q_OBJECT
public:
    // busy: true while the store must not change (a game in play, a phrase being chosen, the
    // start-up still loading); the reload waits until it turns false.
    TopicWatcher(SharedState &state, Platform &platform, std::function<bool()> busy, QObject *parent = nullptr);

    // Watches the current language's topic folder and its files (again, after the language or
    // the folder changed); the program folder is watched for a topic folder made later.
    void watch();

    // A change seen and not read yet.
    bool pending() const { return m_pending; }

    // How long a burst of changes (an import writes a file per topic) is let settle, and how
    // often a busy store is asked again.
    static constexpr int kSettleMs = 250;
    static constexpr int kRetryMs = 1000;
    // Past this many topic files only the folder is watched (files renamed in, added or
    // removed), not each file's own changes: inotify watches are a per-user resource.
    static constexpr int kMostWatchedFiles = 1000;

Q_SIGNALS:
    // The store was read again.
    void reloaded();

private:
    void changed(const QString &path);
    void settle();
    QString topicFolder() const;

    SharedState &m_state;
    Platform &m_platform;
    std::function<bool()> m_busy;
    QFileSystemWatcher m_watcher;
    QTimer m_timer;
    bool m_pending = false;
};

}  // namespace qx
