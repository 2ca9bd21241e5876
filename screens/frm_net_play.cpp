/*
 * Builds the network play window and turns what the player types or picks into a request to join a
 * game. The finder starts in formLoad; its changed signal rebuilds the host list, and selecting an
 * entry copies that host's address and port into the address box. joinGame reads the two text
 * boxes, never the list, so picked and typed hosts take the same path. Only when both the name and
 * the address pass their checks does it hand them to the window host.
 */
#include "screens/frm_net_play.h"

#include "core/net_message.h"
#include "core/platform.h"
#include "core/spoken.h"
#include "screens/net_parts.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/make_controls.h"

#include <QHostAddress>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace qx {

namespace {
// Window size in twips, 1440 to the inch: at 96 dpi 15 twips make a pixel, so 7200 by 5640 is 480
// by 376 pixels. The join bar ends at 4980 + 615 = 5595, which leaves 45 below it.
constexpr int kWidth = 7200;
constexpr int kHeight = 5640;
}  // namespace

FrmNetPlay::FrmNetPlay(WindowHost &host, SharedState &state, Platform &platform, const NetworkPlaces &places)
    : Screen(host, state, platform, ScreenId::NetPlay), m_places(places)
{
    setObjectName(QStringLiteral("frmNetPlay"));
    setWindowTitle(say("Quorvix | Jugar en red", "Quorvix | Network play"));
    setWindowTwipsSize(this, kWidth, kHeight);
    setBackColor(rgb(255, 255, 255));
    // Made before the other controls because later siblings stack above earlier ones; created
    // last, it would cover them.
    imgBack = new Picture(this);
    imgBack->setObjectName(QStringLiteral("imgBack"));
    imgBack->setTwipsGeometry(0, 0, kWidth, kHeight);

    TextLook title;
    title.points = 20.25;
    title.ink = state.gColorBase;
    makeShape(this, QStringLiteral("shpFond"), -1, Shape::Rectangle, {240, 1560, 6720, 3360}, state.gColorBase);
    makeLabel(this, QStringLiteral("lblTitle"), -1, say("JUGAR EN RED", "NETWORK PLAY"), {240, 240, 6720, 495}, title);
    makeBarButton(this, QStringLiteral("Host"), say("SER &ANFITRIÓN", "&HOST A GAME"),
                  say(" Poner la frase y ver los tableros de todos ", " Set the phrase and watch everybody's board "),
                  {240, 840, 6720, 615}, [this] { hostGame(); });

    makeLabel(this, QStringLiteral("lblName"), -1, say("NOMBRE", "NAME"), {360, 1740, 1680, 375});
    txtName = makeNetTextBox(this, QStringLiteral("txtName"), say(" Tu nombre ", " Your name "), {2160, 1740, 4680, 375},
                             kMaxPlayerName);
    makeLabel(this, QStringLiteral("lblFound"), -1, say("ANFITRIONES EN LA RED", "HOSTS ON THE NETWORK"),
              {360, 2220, 6480, 375});
    lstHosts = new QListWidget(this);
    lstHosts->setObjectName(QStringLiteral("lstHosts"));
    lstHosts->setToolTip(say(" Anfitriones encontrados ", " Hosts found "));
    lstHosts->setFont(screenFont(kRoundedFamily, 12));
    placeTwips(lstHosts, {360, 2640, 6480, 1080});
    // The row indexes the finder's hosts directly, which holds because showHosts adds one entry
    // per host in the same order. Clearing the list reports row -1; the range check ignores it, so
    // the address box keeps its text during a rebuild.
    connect(lstHosts, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < m_finder.hosts().size()) {
            const FoundHost &h = m_finder.hosts()[row];
            txtAddress->setText(QStringLiteral("%1:%2").arg(h.address.toString()).arg(h.port));
        }
    });
    connect(lstHosts, &QListWidget::itemActivated, this, [this] { joinGame(); });
    makeLabel(this, QStringLiteral("lblAddress"), -1, say("DIRECCIÓN", "ADDRESS"), {360, 3900, 1680, 375});
    txtAddress = makeNetTextBox(this, QStringLiteral("txtAddress"),
                                say(" Dirección del anfitrión, como 192.168.1.10:47475 ",
                                    " The host's address, as 192.168.1.10:47475 "),
                                {2160, 3900, 4680, 375}, 64);
    makeBarButton(this, QStringLiteral("Join"), say("&UNIRSE", "&JOIN"), say(" Unirse a ese juego ", " Join that game "),
                  {240, 4980, 6720, 615}, [this] { joinGame(); });
    // Stays hidden until joinGame has something to report.
    lblStatus = makeLabel(this, QStringLiteral("lblStatus"), -1, QString(), {240, 4440, 6720, 375}, TextLook{9.75});
    lblStatus->hide();
    connect(&m_finder, &HostFinder::changed, this, &FrmNetPlay::showHosts);
    connect(txtName, &QLineEdit::returnPressed, this, [this] { txtAddress->setFocus(); });
    connect(txtAddress, &QLineEdit::returnPressed, this, &FrmNetPlay::joinGame);
    txtName->setFocus();
}

QString FrmNetPlay::say(const char *spanish, const char *english) const
{
    // The cast is there only to reach state() from a const method. The literals hold accented
    // letters, hence fromUtf8.
    return const_cast<FrmNetPlay *>(this)->state().eLang(QString::fromUtf8(spanish), QString::fromUtf8(english));
}

void FrmNetPlay::formLoad()
{
    applyEnglishCaptions();
    // Listening for announcements only while this screen is open.
    m_finder.setDnsSd(m_places.dnsSd);
    m_finder.start(m_places.findOn, m_places.discoveryPort);
}

void FrmNetPlay::setBackgroundPicture(const QPixmap &picture)
{
    imgBack->setPicture(picture);
}

QPixmap FrmNetPlay::backgroundPicture() const
{
    return imgBack->picture();
}

// Rebuilds the whole list at each change and restores the selection by its text. An entry whose
// name, address or port changed no longer matches, so nothing is selected then.
void FrmNetPlay::showHosts()
{
    // Copied before clear(), which deletes the items.
    const QString chosen = lstHosts->currentItem() ? lstHosts->currentItem()->text() : QString();
    lstHosts->clear();
    for (const FoundHost &h : m_finder.hosts()) {
        // Passing the list as parent appends the item and makes the list its owner.
        auto *entry = new QListWidgetItem(QStringLiteral("%1 — %2:%3").arg(h.name, h.address.toString()).arg(h.port), lstHosts);
        // Said without the dash, which a reader names.
        entry->setData(Qt::AccessibleTextRole, spokenText(entry->text(), state().gEnglish));
    }
    // With no earlier selection the text is empty and matches no entry, since each contains at
    // least the dash.
    const QList<QListWidgetItem *> again = lstHosts->findItems(chosen, Qt::MatchExactly);
    if (!again.isEmpty())
        lstHosts->setCurrentItem(again.first());
}

void FrmNetPlay::hostGame()
{
    handOverTo(ScreenId::NetHost);
}

// Checks the name first, then the address; the first failure shows its message, focuses the box to
// correct and returns before anything is sent.
void FrmNetPlay::joinGame()
{
    const QString name = txtName->text().trimmed();
    if (!validPlayerName(name)) {
        platform().messageBox(Platform::Message::Information,
                              say("Escribe tu nombre: hasta 20 letras, números, espacios, - . o _.",
                                  "Type your name: up to 20 letters, digits, blanks, - . or _."));
        txtName->setFocus();
        return;
    }
    QString address;
    quint16 port = 0;
    // The address and port are used only once this has returned true.
    if (!parseHostAddress(txtAddress->text(), &address, &port)) {
        platform().messageBox(Platform::Message::Information,
                              say("Esa dirección no vale; escribe una como 192.168.1.10:47475.",
                                  "That address is not valid; type one as 192.168.1.10:47475."));
        txtAddress->setFocus();
        return;
    }
    lblStatus->setCaption(say("Uniéndose…", "Joining…"));
    lblStatus->show();
    announce(this, lblStatus->caption());
    host().joinNetworkGame(address, port, name);
}

bool FrmNetPlay::formKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        handOverTo(ScreenId::Menu);
        return true;
    }
    // Alt and the bar's marked letter presses it.
    if (event->modifiers() == Qt::AltModifier) {
        const bool english = state().gEnglish;
        // These letters must follow the & marks in the constructor's captions: H and J in English,
        // A and U in Spanish.
        if (event->key() == (english ? Qt::Key_H : Qt::Key_A)) {
            hostGame();
            return true;
        }
        if (event->key() == (english ? Qt::Key_J : Qt::Key_U)) {
            joinGame();
            return true;
        }
    }
    return false;
}

}  // namespace qx
