/*
 * Connects the network client to the game screen on the player's side of a shared game. The
 * constructor wires the client's signals once; join() starts a connection, and the outcome comes
 * back through those signals. A successful join opens the game screen and installs this object as
 * its judge, after which boards flow from the client to the screen and guesses flow back. The
 * player can close the screen at any time, so handlers look it up through game() on each use and
 * do without it when it is gone. Losing the link or destroying the session takes the judge away
 * again.
 */
#include "app/net_session.h"

#include "app/program.h"
#include "game/frm_game.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/fonts.h"

#include <QLabel>

namespace qx {

NetSession::NetSession(Program &program) : m_program(program)
{
    connect(&m_client, &NetClient::joined, this, &NetSession::joined);
    connect(&m_client, &NetClient::refused, this, &NetSession::refused);
    connect(&m_client, &NetClient::left, this, &NetSession::left);
    connect(&m_client, &NetClient::unsentGivenBack, this, &NetSession::givenBack);
    connect(&m_client, &NetClient::reconnecting, this,
            [this] { tell(QStringLiteral("reconectando…"), QStringLiteral("reconnecting…"), true); });
    connect(&m_client, &NetClient::reconnected, this,
            [this] { tell(QStringLiteral("conectado de nuevo"), QStringLiteral("connected again"), false); });
    // One timer serves all passing messages: the line disappears 4000 ms after the latest one.
    m_statusHide.setSingleShot(true);
    m_statusHide.setInterval(4000);
    connect(&m_statusHide, &QTimer::timeout, this, [this] {
        if (m_status)
            m_status->hide();
    });
    // The signal carries no data, so the round is read from the client when it arrives. The status
    // line is hidden because its waiting message no longer holds, except during a reconnection,
    // whose notice has to stay visible.
    connect(&m_client, &NetClient::roundStarted, this, [this] {
        if (FrmGame *g = game())
            g->playRemoteRound(m_client.topic(), m_client.board(), m_client.seconds());
        if (m_status && !m_client.isReconnecting())
            m_status->hide();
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
    // The screen holds a plain pointer to this object and may outlive it, so a later key would
    // otherwise reach a destroyed judge. Program must still be able to look up its screens at this
    // point.
    if (FrmGame *g = game())
        g->setRemoteJudge(nullptr);
}

FrmGame *NetSession::game()
{
    // The player may close the game screen: the rounds then have nowhere to go.
    Screen *g = m_program.screen(ScreenId::Game);
    // The cast is unchecked: it relies on Program putting nothing but a FrmGame under
    // ScreenId::Game.
    return g ? static_cast<FrmGame *>(g) : nullptr;
}

void NetSession::join(const QString &address, quint16 port, const QString &name)
{
    // QHostAddress reads numeric addresses only and does no name lookup; a host name would give a
    // null address.
    m_client.join(QHostAddress(address), port, name);
}

void NetSession::joined()
{
    SharedState &s = m_program.state();
    s.gClassicMode = true;  // read by the game screen's load
    // The picture is taken while the join screen is still open, since that screen is closed below.
    // If it is not open the pixmap is null and the game keeps its own background.
    const QPixmap paper = m_program.screen(ScreenId::NetPlay) ? m_program.screen(ScreenId::NetPlay)->backgroundPicture()
                                                               : QPixmap();
    m_program.showScreen(ScreenId::Game);
    // The destroyed connection made here has the client as its context, so it ends with the client
    // and cannot call leave() on one that is gone.
    if (FrmGame *g = game()) {
        g->setRemoteJudge(this);
        if (!paper.isNull())
            g->setBackgroundPicture(paper);
        // A player who closes the game screen has left the game: the host's table says so.
        connect(g, &QObject::destroyed, &m_client, [this] { m_client.leave(); });
    }
    // Closed only after the game screen is up: closing it first could leave no screen open, and
    // Program's lastScreenClosed ends the run.
    m_program.closeScreen(ScreenId::NetPlay);
    if (!m_client.roundOpen())
        tell(QStringLiteral("conectado, esperando la ronda del anfitrión"),
             QStringLiteral("connected, waiting for the host's round"), true);
}

void NetSession::tell(const QString &es, const QString &en, bool stays)
{
    FrmGame *g = game();
    if (!g)
        return;
    const QString text = m_program.state().eLang(es, en);
    // The label belongs to the game screen and m_status turns null when that screen is destroyed,
    // so a new screen gets a new label here.
    if (!m_status) {
        m_status = new QLabel(g);
        m_status->setAlignment(Qt::AlignCenter);
        m_status->setMargin(6);
        m_status->setFocusPolicy(Qt::NoFocus);
        // In the game's own look: its rounded font, white on the player's colour.
        m_status->setFont(screenFont(kRoundedFamily, 12, true));
        m_status->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: 4px; }")
                                    .arg(toQColor(m_program.state().gColorBase).name()));
    }
    m_status->setText(text);
    // The size has to follow the new text before centring. On a game screen of 800 by 600, a label
    // 200 wide goes to x = 300, y = 50.
    m_status->adjustSize();
    m_status->move((g->width() - m_status->width()) / 2, g->height() / 12);
    m_status->show();
    m_status->raise();
    announce(g->window(), text);
    // A lasting message must cancel the countdown left by an earlier passing one, or it would
    // vanish early. Starting a running timer again gives the new message its full time.
    if (stays)
        m_statusHide.stop();
    else
        m_statusHide.start();
}

void NetSession::givenBack(const QStringList &unsent)
{
    // Said, not swallowed: the player knows those keys never reached the host.
    tell(QStringLiteral("No se enviaron: ") + unsent.join(QStringLiteral(", ")),
         QStringLiteral("Not sent: ") + unsent.join(QStringLiteral(", ")), true);
}

void NetSession::refused(RefusedReason reason)
{
    SharedState &s = m_program.state();
    QString why;
    // There is no default case, so a compiler can warn when RefusedReason gains a value that has
    // no text here.
    switch (reason) {
    case RefusedReason::Version:
        why = s.eLang(QStringLiteral("El anfitrión juega otra versión del juego."),
                      QStringLiteral("The host plays another version of the game."));
        break;
    case RefusedReason::Full:
        why = s.eLang(QStringLiteral("El juego del anfitrión está lleno."), QStringLiteral("The host's game is full."));
        break;
    case RefusedReason::Name:
        why = s.eLang(QStringLiteral("Ese nombre no vale; elige otro."),
                      QStringLiteral("That name is not allowed; choose another."));
        break;
    case RefusedReason::NameTaken:
        why = s.eLang(QStringLiteral("Otro jugador ya tiene ese nombre; elige otro."),
                      QStringLiteral("Another player has that name already; choose another."));
        break;
    case RefusedReason::SeatGone:
        why = s.eLang(QStringLiteral("El anfitrión ya no guarda tu puesto."),
                      QStringLiteral("The host no longer keeps your seat."));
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
        // The screen is released before the message box, so that keys handled while the box is
        // open are not sent to a client without a host.
        g->loseRemoteRound();
        g->setRemoteJudge(nullptr);
    }
    SharedState &s = m_program.state();
    m_program.platform().messageBox(Platform::Message::Information,
                                    s.eLang(QStringLiteral("No hay conexión con el anfitrión."),
                                            QStringLiteral("There is no connection with the host.")));
}

}  // namespace qx
