#include "app/program.h"

#include "app/net_session.h"

#include "game/frm_game.h"
#include "records/stats_keeper.h"
#include "screens/frm_inventor.h"
#include "screens/frm_menu.h"
#include "screens/frm_net_host.h"
#include "screens/frm_net_play.h"
#include "screens/frm_options.h"
#include "screens/frm_start.h"
#include "screens/frm_stats.h"
#include "screens/frm_word1.h"
#include "screens/frm_word2.h"
#include "ui/screen.h"

// Which screens exist and what each is given: one line per screen. A screen not listed is
// simply not opened. This is the one file that knows every screen's class.

namespace qx {

Screen *Program::create(ScreenId id)
{
    switch (id) {
    case ScreenId::Start: return new FrmStart(*this, m_state, m_platform, {m_executable, m_restartArguments});
    case ScreenId::Menu: return new FrmMenu(*this, m_state, m_platform);
    case ScreenId::Game: return new FrmGame(*this, m_state, m_platform, m_dataFolder, m_records.get());
    case ScreenId::Word1: return new FrmWord1(*this, m_state, m_platform);
    case ScreenId::Word2: return new FrmWord2(*this, m_state, m_platform);
    case ScreenId::Inventor: return new FrmInventor(*this, m_state, m_platform);
    case ScreenId::Options: return new FrmOptions(*this, m_state, m_platform);
    case ScreenId::NetPlay: return new FrmNetPlay(*this, m_state, m_platform, m_places);
    case ScreenId::NetHost: return new FrmNetHost(*this, m_state, m_platform, m_places);
    case ScreenId::Stats: return new FrmStats(*this, m_state, m_platform, *m_records);
    default:
        return nullptr;
    }
}

// The screens' accessors, defined beside their screens' case above as each screen arrives.
FrmStart &Program::frmStart() { return static_cast<FrmStart &>(*load(ScreenId::Start)); }
FrmMenu &Program::frmMenu() { return static_cast<FrmMenu &>(*load(ScreenId::Menu)); }
FrmGame &Program::frmGame() { return static_cast<FrmGame &>(*load(ScreenId::Game)); }
FrmWord1 &Program::frmWord1() { return static_cast<FrmWord1 &>(*load(ScreenId::Word1)); }
FrmWord2 &Program::frmWord2() { return static_cast<FrmWord2 &>(*load(ScreenId::Word2)); }
FrmInventor &Program::frmInventor() { return static_cast<FrmInventor &>(*load(ScreenId::Inventor)); }
FrmOptions &Program::frmOptions() { return static_cast<FrmOptions &>(*load(ScreenId::Options)); }
FrmStats &Program::frmStats() { return static_cast<FrmStats &>(*load(ScreenId::Stats)); }

// The phrase screens hand their phrase over here, so that neither knows the game screen.
void Program::playPhrase(const ChosenPhrase &chosen)
{
    frmGame().playChosenPhrase(chosen);
}

void Program::chooseTopicAutomatically(Integer topic)
{
    frmWord2().eChoiceTopic(topic);
}

void Program::joinNetworkGame(const QString &address, quint16 port, const QString &name)
{
    if (!m_net)
        m_net = new NetSession(*this);
    m_net->setParent(this);
    m_net->join(address, port, name);
}

}  // namespace qx
