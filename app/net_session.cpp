#include "app/net_session.h"

#include "app/program.h"
#include "game/frm_game.h"

namespace qx {

NetSession::NetSession(Program &program) : m_program(program)
{
    connect(&m_client, &NetClient::joined, this, &NetSession::joined);
    connect(&m_client, &NetClient::refused, this, &NetSession::refused);
    connect(&m_client, &NetClient::left, this, &NetSession::left);
    connect(&m_client, &NetClient::roundStarted, this, [this] {
        if (FrmGame *g = game())
            g->playRemoteRound(m_client.topic(), m_client.board(), m_client.seconds());
    });
    connect(&m_client, &NetClient::boardChanged, this, [this] {
        if (FrmGame *g = game())
            g->showRemoteBoard(m_client.board(), m_client.judgedKey());
    });
    connect(&m_client, &NetClient::roundEnded, this, [this] {
        if (FrmGame *g = game())
            g->endRemoteRound(m_client.phrase(), m_client.board());
    });
}

NetSession::~NetSession()
{
    if (FrmGame *g = game())
        g->setRemoteJudge(nullptr);
}

FrmGame *NetSession::game()
{
    // The player may close the game screen: the rounds then have nowhere to go.
    Screen *g = m_program.screen(ScreenId::Game);
    return g ? static_cast<FrmGame *>(g) : nullptr;
}

void NetSession::join(const QString &address, quint16 port, const QString &name)
{
    m_client.join(QHostAddress(address), port, name);
}

void NetSession::joined()
{
    SharedState &s = m_program.state();
    s.gClassicMode = true;  // read by the game screen's load
    const QPixmap paper = m_program.screen(ScreenId::NetPlay) ? m_program.screen(ScreenId::NetPlay)->backgroundPicture()
                                                               : QPixmap();
    m_program.showScreen(ScreenId::Game);
    if (FrmGame *g = game()) {
        g->setRemoteJudge(this);
        if (!paper.isNull())
            g->setBackgroundPicture(paper);
        // A player who closes the game screen has left the game: the host's table says so.
        connect(g, &QObject::destroyed, &m_client, [this] { m_client.leave(); });
    }
    m_program.closeScreen(ScreenId::NetPlay);
}

void NetSession::refused(RefusedReason reason)
{
    SharedState &s = m_program.state();
    QString why;
    switch (reason) {
    case RefusedReason::Version:
        why = s.eLang(QStringLiteral("El anfitrión juega otra versión del juego."),
                      QStringLiteral("The host plays another version of the game."));
        break;
    case RefusedReason::Full:
        why = s.eLang(QStringLiteral("El juego del anfitrión está lleno."), QStringLiteral("The host's game is full."));
        break;
    case RefusedReason::Name:
        why = s.eLang(QStringLiteral("Ese nombre ya juega o no vale; elige otro."),
                      QStringLiteral("That name is playing already or is not allowed; choose another."));
        break;
    case RefusedReason::Protocol:
        why = s.eLang(QStringLiteral("El anfitrión no aceptó la conexión."), QStringLiteral("The host refused the connection."));
        break;
    }
    m_program.platform().messageBox(Platform::Message::Information, why);
}

void NetSession::left()
{
    if (FrmGame *g = game()) {
        g->loseRemoteRound();
        g->setRemoteJudge(nullptr);
    }
    SharedState &s = m_program.state();
    m_program.platform().messageBox(Platform::Message::Information,
                                    s.eLang(QStringLiteral("No hay conexión con el anfitrión."),
                                            QStringLiteral("There is no connection with the host.")));
}

}  // namespace qx
