#include "records/stats_keeper.h"

#include "core/platform.h"
#include "core/shared_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qx {

namespace {

QString text(bool english, const char *spanish, const char *englishText)
{
    return QString::fromUtf8(english ? englishText : spanish);
}

}  // namespace

QString statsReasonText(StatsStore::Problem problem, bool english)
{
    switch (problem) {
    case StatsStore::Problem::Damaged: return text(english, "está dañado", "it is damaged");
    case StatsStore::Problem::Foreign:
        return text(english, "contiene órdenes SQL que el juego no escribió",
                    "it holds SQL commands the game did not write");
    case StatsStore::Problem::Busy:
        return text(english, "otro programa lo tiene ocupado, o tarda demasiado en leerse",
                    "another program is holding it, or it takes too long to read");
    case StatsStore::Problem::WriteFailed:
        return text(english, "falló la escritura", "writing it failed");
    case StatsStore::Problem::DanglingLink:
        return text(english, "es un enlace a un archivo que no existe", "it is a link to a file that does not exist");
    case StatsStore::Problem::NewerSchema:
        return text(english, "es de una versión más nueva del juego", "it is from a newer version of the game");
    case StatsStore::Problem::ReadOnly: return text(english, "no se puede escribir", "it cannot be written");
    case StatsStore::Problem::DiskFull: return text(english, "el disco está lleno", "the disk is full");
    default: return text(english, "no se puede abrir", "it cannot be opened");
    }
}

QString statsProblemText(StatsStore::Problem problem, const QString &keptAs, bool english)
{
    QString said = text(english, "El registro de partidas (%1) no se puede usar: %2. ",
                        "The record of games (%1) cannot be used: %2. ")
                       .arg(kStatsFile, statsReasonText(problem, english));
    // What passes (space, a lock, a failed write) costs this game only.
    const bool passing = problem == StatsStore::Problem::DiskFull || problem == StatsStore::Problem::Busy
        || problem == StatsStore::Problem::WriteFailed;
    if (passing)
        return said + text(english, "Esta partida no quedó registrada; el juego sigue.",
                           "This game was not recorded; the game goes on.");
    if (!keptAs.isEmpty())
        return said + text(english, "Se guardó como \"%1\" y se empieza un registro nuevo.",
                           "It was kept as \"%1\" and a new record is started.")
                          .arg(QFileInfo(keptAs).fileName());
    return said + text(english, "Las partidas no se registrarán hasta que se pueda.",
                       "Games will not be recorded until it can be.");
}

// Builds a free name beside the record: games.sqlite put aside as damaged becomes games.damaged-,
// then the day and time, then .sqlite.
QString asideName(const QString &path, const QString &why, const QDateTime &when)
{
    const QFileInfo file(path);
    const QString stem = file.dir().filePath(file.completeBaseName() + u'.' + why + u'-'
                                             + when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString name = stem + QStringLiteral(".sqlite");
    // Two calls within the same second would collide, so -2, -3 and so on are tried. A leftover
    // -wal also makes a name taken, because SQLite would treat it as the journal of the file put
    // there.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + QStringLiteral("-wal")); ++n)
        name = stem + QStringLiteral("-%1.sqlite").arg(n);
    return name;
}

bool setsAside(StatsStore::Problem problem)
{
    return problem == StatsStore::Problem::Damaged || problem == StatsStore::Problem::Foreign;
}

StatsKeeper::StatsKeeper(const QString &folder, Platform &platform, const SharedState &state,
                         std::chrono::milliseconds budget)
    : m_folder(folder), m_platform(platform), m_state(state), m_budget(budget)
{
    StatsStore::removeInterruptedCreations(path());
}

StatsKeeper::~StatsKeeper() = default;

QString StatsKeeper::path() const
{
    return QDir(m_folder).filePath(kStatsFile);
}

void StatsKeeper::tellOnce(const QString &said)
{
    if (m_told)
        return;
    // Set before the box is shown, so a call arriving while it is open does not bring up a second
    // one.
    m_told = true;
    m_platform.messageBox(Platform::Message::Information, said);
}

QString StatsKeeper::setAside(const QString &why)
{
    const QString name = asideName(path(), why, QDateTime::currentDateTime());
    // The record itself moves first: if that fails the journal stays with it, and the empty result
    // tells the caller that the path is still occupied.
    if (!QFile::rename(path(), name))
        return QString();
    // The journal belongs to the file: it goes with it, under the matching name.
    for (const char *part : {"-wal", "-shm"}) {
        const QString journal = path() + QLatin1String(part);
        if (QFileInfo::exists(journal))
            QFile::rename(journal, name + QLatin1String(part));
    }
    return name;
}

bool StatsKeeper::ensureOpen()
{
    if (m_store && m_store->isOpen())
        return true;
    if (!m_store)
        m_store = std::make_unique<StatsStore>(path(), m_budget);
    const StatsStore::Problem problem = m_store->open();
    if (problem == StatsStore::Problem::None)
        return true;
    // Nothing to keep: a folder the game cannot write to, which start-up has said already.
    if (!QFileInfo::exists(path()) && !QFileInfo::exists(path() + QStringLiteral("-wal"))
        && problem != StatsStore::Problem::DanglingLink)
        return false;
    // Only a damaged file, or one holding SQL of someone else's, is set aside. A healthy record
    // that cannot be used now (a full disk, another program's lock, a newer game's file, a
    // folder in its place) stays where it is, with its games: this game goes unrecorded and
    // the next one tries again.
    if (!setsAside(problem) || !QFileInfo(path()).isFile()) {
        tellOnce(statsProblemText(problem, QString(), m_state.gEnglish));
        return false;
    }
    const QString keptAs = setAside(problem == StatsStore::Problem::Foreign ? QStringLiteral("foreign")
                                                                            : QStringLiteral("damaged"));
    tellOnce(statsProblemText(problem, keptAs, m_state.gEnglish));
    return !keptAs.isEmpty() && m_store->open() == StatsStore::Problem::None;
}

void StatsKeeper::record(const FinishedGame &game)
{
    if (!ensureOpen())
        return;
    StatsStore::Problem problem = m_store->record(game);
    if (problem == StatsStore::Problem::Damaged) {
        // Damage the opening's check does not see (rowids out of order within a page), or done
        // since (another program, the disk): kept aside like any other.
        m_store->close();
        // Renamed only after the close above: SQLite must not have the file open while it and its
        // journal change names.
        const QString keptAs = setAside(QStringLiteral("damaged"));
        tellOnce(statsProblemText(problem, keptAs, m_state.gEnglish));
        if (keptAs.isEmpty() || m_store->open() != StatsStore::Problem::None)
            return;
        // The game that brought the damage to light goes into the new record instead of being
        // lost. There is one retry and no more.
        problem = m_store->record(game);
    }
    // Reached with the result of the retry or with any other problem of the first attempt; after a
    // retry the message has been used up, so nothing more is shown.
    if (problem != StatsStore::Problem::None)
        tellOnce(statsProblemText(problem, QString(), m_state.gEnglish));
}

StatsStore *StatsKeeper::store()
{
    // The keeper still owns the store; the caller gets null when it cannot be opened.
    return ensureOpen() ? m_store.get() : nullptr;
}

bool StatsKeeper::clearStatistics(QString *copy)
{
    if (!ensureOpen())
        return false;
    // A name nothing holds yet: whatever is found there after a failure is this clearing's own.
    const QString name = asideName(path(), QStringLiteral("cleared"), QDateTime::currentDateTime());
    if (!m_store->copyTo(name) || !m_store->removeAllGames()) {
        // Nothing was cleared: a "cleared" copy of the unchanged record, or what a cut copy
        // left, would tell a later look at the folder otherwise.
        QFile::remove(name);
        return false;
    }
    if (copy)
        *copy = name;
    return true;
}

}  // namespace qx
