#include "app/program.h"

#include "app/net_session.h"

#include "app/player_folder.h"
#include "core/save_leftovers.h"
#include "core/text_utils.h"
#include "records/stats_keeper.h"
#include "ui/screen.h"

#include <algorithm>

namespace qx {

Program::Program(Platform &platform, const QString &folder, const QString &executable, const QStringList &restartArguments)
    : m_platform(platform), m_executable(executable), m_restartArguments(restartArguments)
{
    m_state.programFolder = folder;
    m_records = std::make_unique<StatsKeeper>(folder, platform, m_state);
}

Program::~Program()
{
    m_destroying = true;
    // The network session reaches the screens through this Program: it goes first.
    delete m_net;
    m_net = nullptr;
    // Also the screens that were unloaded but whose deferred deletion has not run yet: they
    // must not outlive the Program they report to.
    for (QPointer<Screen> &screen : m_created)
        delete screen.data();
}

void Program::start()
{
    // Said once per run, before the windows, in the language the start-up screen will choose.
    const bool english = eFileExists(m_state.path(QStringLiteral("English.txt")));
    const QString notice = unwritableFolderNotice(m_state.programFolder, english);
    if (!notice.isEmpty()) {
        m_platform.setLanguage(english);  // the box's own button too
        m_platform.messageBox(Platform::Message::Information, notice);
    }
    showScreen(ScreenId::Start);
    // Once per run, before anything is saved: what a save cut short in an earlier run left.
    // After the start-up window is shown (its load steps, which save, wait for its first
    // paint), so that the window does not wait for a listing of the topic folders. The
    // start-up's own topic folder is cleaned from the listing its topics are loaded from.
    removeSaveLeftovers(m_state.programFolder, english ? QStringLiteral("Topics") : QStringLiteral("Temas"));
}

Screen *Program::screen(ScreenId id) const
{
    return m_screens[static_cast<int>(id)].data();
}

Screen *Program::load(ScreenId id)
{
    if (Screen *open = screen(id))
        return open;
    Screen *created = create(id);
    if (!created)
        return nullptr;
    m_screens[static_cast<int>(id)] = created;
    m_created.removeAll(nullptr);
    m_created.append(created);
    created->formLoad();
    return created;
}

void Program::showScreen(ScreenId id)
{
    if (Screen *s = load(id))
        s->show();
}

void Program::closeScreen(ScreenId id)
{
    if (Screen *s = screen(id))
        s->unload();
}

bool Program::isOpen(ScreenId id) const
{
    return screen(id) != nullptr;
}

void Program::forget(Screen *s)
{
    bool forgotten = false;
    for (QPointer<Screen> &slot : m_screens) {
        if (slot.data() == s) {
            slot.clear();
            forgotten = true;
        }
    }
    // Every hand-over shows the next screen before closing the current one, so no open
    // screen left means the player closed the last window.
    const bool noneOpen = std::all_of(m_screens.begin(), m_screens.end(), [](const QPointer<Screen> &p) { return p.isNull(); });
    if (forgotten && noneOpen && !m_destroying)
        Q_EMIT lastScreenClosed();
}

}  // namespace qx
