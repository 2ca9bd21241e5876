#include "app/program.h"

#include "app/net_session.h"

#include "app/player_folder.h"
#include "core/language_switch.h"
#include "core/save_leftovers.h"
#include "core/topic_watcher.h"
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
    m_topicWatcher = std::make_unique<TopicWatcher>(m_state, platform, [this] { return storeBusy(); });
}

bool Program::storeBusy() const
{
    // A game in play, a phrase being chosen or typed, the host's rounds drawn from the topics,
    // or the start-up that fills the store: the topics stay as they are until these are over.
    static constexpr ScreenId kUsers[] = {ScreenId::Start, ScreenId::Word1, ScreenId::Word2, ScreenId::NetHost};
    return m_state.gState == 1 || std::any_of(std::begin(kUsers), std::end(kUsers), [this](ScreenId id) { return isOpen(id); });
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
    // The menu follows every start-up (and restart): the store is loaded, its folder known.
    if (id == ScreenId::Menu)
        m_topicWatcher->watch();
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

void Program::switchLanguage()
{
    const bool kept = qx::switchLanguage(m_state, m_platform);
    m_topicWatcher->watch();
    // In the order they were opened, so that a window over another stays over it.
    QList<ScreenId> open;
    for (const QPointer<Screen> &created : std::as_const(m_created)) {
        if (created && screen(created->id()) == created.data())
            open.append(created->id());
    }
    Screen *active = nullptr;
    for (const ScreenId id : std::as_const(open)) {
        const bool wasActive = screen(id)->isActiveWindow();
        Screen *made = remake(id);
        if (made && wasActive)
            active = made;
    }
    if (active)
        active->activateWindow();
    if (!kept)
        m_platform.messageBox(Platform::Message::Information,
                              m_state.eLang(QStringLiteral("La carpeta del juego no se puede escribir: el juego sigue en "
                                                           "español, pero volverá a empezar en inglés."),
                                            QStringLiteral("The game's folder cannot be written: the game goes on in "
                                                           "English, but it will start in Spanish again.")));
}

Screen *Program::remake(ScreenId id)
{
    Screen *old = screen(id);
    const QPixmap picture = old->backgroundPicture();
    const QPoint place = old->pos();
    const bool shown = old->isVisible();
    // Out of its slot first: the new one is made beside it, and the old one's closing is then
    // no "last window closed".
    m_screens[static_cast<int>(id)].clear();
    Screen *made = load(id);
    if (made) {
        made->setBackgroundPicture(picture);
        if (shown) {
            made->show();
            made->move(place);
        }
    }
    old->unload();
    return made;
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
