#include "core/topic_watcher.h"

#include "core/file_names.h"
#include "core/topic_edit.h"
#include "core/topics.h"

#include <QDir>
#include <QFileInfo>

namespace qx {

TopicWatcher::TopicWatcher(SharedState &state, Platform &platform, std::function<bool()> busy, QObject *parent)
    : QObject(parent), m_state(state), m_platform(platform), m_busy(std::move(busy))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TopicWatcher::settle);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &TopicWatcher::changed);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &TopicWatcher::changed);
}

QString TopicWatcher::topicFolder() const
{
    return QDir(m_state.path(topicFolderName(m_state))).absolutePath();
}

void TopicWatcher::watch()
{
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    QStringList paths{QDir(m_state.programFolder).absolutePath()};
    const QString folder = topicFolder();
    if (QFileInfo(folder).isDir()) {
        paths.append(folder);
        const QStringList files = m_state.loadedTopicFiles;
        for (qsizetype i = 0; i < files.size() && i < kMostWatchedFiles; ++i) {
            // Qt's watcher reaches no name that is not UTF-8 (core/file_names.h); the folder's
            // watch still sees such a file replaced, renamed or removed.
            if (!hasUndecodedBytes(files.at(i)))
                paths.append(QDir(folder).filePath(files.at(i)));
        }
    }
    m_watcher.addPaths(paths);
}

void TopicWatcher::changed(const QString &path)
{
    // The program folder changes at every save of the settings; only a topic folder that came
    // or went there is news.
    if (QDir(path).absolutePath() == QDir(m_state.programFolder).absolutePath()
        && m_watcher.directories().contains(topicFolder()) == QFileInfo(topicFolder()).isDir())
        return;
    m_pending = true;
    m_timer.start(kSettleMs);
}

void TopicWatcher::settle()
{
    if (!m_pending)
        return;
    if (m_busy && m_busy()) {
        m_timer.start(kRetryMs);
        return;
    }
    m_pending = false;
    // A copy: the reload replaces the list it is handed to map the indexes from.
    const QStringList before = m_state.loadedTopicFiles;
    reloadTopics(m_state, before);
    // A language left without a topic gets its sample again, as at a start.
    if (m_state.gTopics.isEmpty() && QFileInfo(topicFolder()).isDir()) {
        eCreateDemo(m_state, m_platform);
        reloadTopics(m_state, {});
    }
    watch();
    Q_EMIT reloaded();
}

}  // namespace qx
