/*
 * Runs the host's side of network play: it listens for players, announces the game on the network,
 * serves a page for browsers and shows the state of the rounds. m_host holds the players and the
 * rounds; its signals drive refresh and refreshRounds, which copy that state into the tables and
 * the status line. m_announcer and m_gate depend on the port m_host obtained, so
 * listenOnChosenAddress starts them after it, and beforeUnload stops all three. A round starts
 * from a typed phrase or, failing that, from the next row of the chosen topic.
 */
#include "screens/frm_net_host.h"

#include "core/new_topic.h"
#include "core/platform.h"
#include "core/screen_limits.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/topic_choice.h"
#include "net/net_results.h"
#include "screens/net_parts.h"
#include "screens/qr_code.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/make_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QSpinBox>
#include <QSysInfo>
#include <QTableWidget>

namespace qx {

namespace {
constexpr int kWidth = 14880;  // the table's 12000 and the browser panel beside it
constexpr int kHeight = 8640;
const QString kCsvName = QStringLiteral("Resultados en red.csv");

// Creates the cell on first use and afterwards writes only a text that differs. refresh runs on
// every clock tick, so rewriting equal texts would make the table do work for nothing. The table
// owns the item once setItem has taken it.
void setCell(QTableWidget *table, int row, int column, const QString &text)
{
    QTableWidgetItem *item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table->setItem(row, column, item);
    }
    if (item->text() != text)
        item->setText(text);
}

// The board as the watch window shows it: a found letter as itself, a hidden one as _.
QString boardText(const BoardView &v)
{
    QString shown = v.board;
    // Bounded by both lengths, so a mask longer than the board cannot write past its end. With the
    // board CASA and only position 1 hidden, the result is C_SA.
    for (qsizetype i = 0; i < v.hidden.size() && i < shown.size(); ++i) {
        if (v.hidden.at(i))
            shown[i] = u'_';
    }
    return shown;
}
}  // namespace

// Reduces typed text to the characters a phrase may hold. Each one is tested as typed, before the
// upper-casing, and spaces are let through separately. The result can be empty, which startRound
// treats as no phrase typed.
QString hostPhraseText(const QString &typed)
{
    const QString allowed = eValidChars(true);
    QString kept;
    for (const QChar c : typed) {
        if (allowed.contains(c) || c == u' ')
            kept += c;
    }
    // Trimmed after the filter, since dropping a character at either end can leave a blank there.
    return trimBlanks(kept).toUpper();
}

// The widgets are built before the signals are connected, because refresh and refreshRounds write
// to the tables and labels without checking that they exist.
FrmNetHost::FrmNetHost(WindowHost &host, SharedState &state, Platform &platform, const NetworkPlaces &places)
    : Screen(host, state, platform, ScreenId::NetHost), m_places(places),
      m_announcer(places.announceTo, places.discoveryPort)
{
    m_announcer.setDnsSd(places.dnsSd);
    buildControls();
    buildTables();
    buildJoinPanel();
    connect(&m_host, &NetHost::changed, this, [this] {
        refresh();
        refreshRounds();
    });
    // A tick changes only times and the countdown, so the round table is left alone; rebuilding it
    // goes through the whole CSV text.
    connect(&m_host, &NetHost::clockTicked, this, &FrmNetHost::refresh);
    connect(&m_host, &NetHost::roundEnded, this, &FrmNetHost::refreshRounds);
    connect(&m_host, &NetHost::roundEnded, this, [this] {
        announce(window(), say("La ronda %1 terminó.", "Round %1 is over.").arg(m_host.roundNumber()));
    });
    connect(&m_host, &NetHost::playerJoined, this, [this](const QString &name, bool returning) {
        announce(window(), (returning ? say("%1 volvió.", "%1 is back.") : say("%1 entró.", "%1 joined.")).arg(name));
    });
    connect(&m_host, &NetHost::playerLeft, this,
            [this](const QString &name) { announce(window(), say("%1 se fue.", "%1 left.").arg(name)); });
    connect(&m_host, &NetHost::playerFinished, this, [this](const QString &name, RoundState result) {
        announce(window(), (result == RoundState::Won ? say("%1 ganó.", "%1 won.") : say("%1 perdió.", "%1 lost."))
                               .arg(name));
    });
}

FrmNetHost::~FrmNetHost()
{
    // m_host is a member and is destroyed after this body but before the QObject base drops its
    // connections. A signal sent in between would run the lambdas above on a form that is already
    // partly gone.
    m_host.disconnect(this);
}

// Chooses the text for the language in force at the moment of the call, so a caption set while
// building keeps that language until it is set again. The cast is there because state() is not
// const; nothing is changed through it.
QString FrmNetHost::say(const char *spanish, const char *english) const
{
    return const_cast<FrmNetHost *>(this)->state().eLang(QString::fromUtf8(spanish), QString::fromUtf8(english));
}

void FrmNetHost::buildControls()
{
    setObjectName(QStringLiteral("frmNetHost"));
    setWindowTitle(say("Quorvix | Anfitrión", "Quorvix | Host"));
    setWindowTwipsSize(this, kWidth, kHeight);
    setBackColor(rgb(255, 255, 255));
    imgBack = new Picture(this);
    imgBack->setObjectName(QStringLiteral("imgBack"));
    imgBack->setTwipsGeometry(0, 0, kWidth, kHeight);
    // Siblings made later lie on top in Qt, so the coloured band has to come after the picture and
    // before the fields placed on it.
    makeShape(this, QStringLiteral("shpFond"), -1, Shape::Rectangle, {240, 840, 11520, 1500}, state().gColorBase);
    TextLook title;
    title.points = 20.25;
    title.ink = state().gColorBase;
    makeLabel(this, QStringLiteral("lblTitle"), -1, say("ANFITRIÓN", "HOST"), {240, 240, 5400, 495}, title);
    // The name players see in their join list, and the port the game listens on.
    TextLook onPaper{12};
    onPaper.ink = state().gColorBase;  // on the window's paper, not on the coloured band
    makeLabel(this, QStringLiteral("lblHostName"), -1, say("NOMBRE", "NAME"), {5760, 300, 1320, 375}, onPaper);
    txtHostName = makeNetTextBox(this, QStringLiteral("txtHostName"),
                                 say(" Nombre del juego en la lista de los jugadores ", " The game's name in the players' list "),
                                 {7080, 300, 2880, 375}, kMaxPlayerName);
    spnPort = new QSpinBox(this);
    spnPort->setObjectName(QStringLiteral("spnPort"));
    // 0 is kept out of the range because listenOnChosenAddress uses it to ask for any free port.
    spnPort->setRange(1, 65535);
    spnPort->setToolTip(say(" Puerto en el que escuchar ", " Port to listen on "));
    placeTwips(spnPort, {10080, 300, 1680, 375});

    makeLabel(this, QStringLiteral("lblAddress"), -1, say("DIRECCIÓN", "ADDRESS"), {360, 960, 1680, 375});
    cmbAddress = new QComboBox(this);
    cmbAddress->setObjectName(QStringLiteral("cmbAddress"));
    cmbAddress->setToolTip(say(" Dirección en la que escuchar ", " Address to listen on "));
    placeTwips(cmbAddress, {2160, 960, 3600, 375});
    lblListen = makeLabel(this, QStringLiteral("lblListen"), -1, QString(), {5880, 960, 5760, 375}, TextLook{12});

    makeLabel(this, QStringLiteral("lblPhrase"), -1, say("FRASE", "PHRASE"), {360, 1440, 1680, 375});
    txtPhrase = makeNetTextBox(this, QStringLiteral("txtPhrase"), say(" Frase a jugar ", " Phrase to play "),
                               {2160, 1440, 5400, 375}, kPhraseLength);
    makeLabel(this, QStringLiteral("lblTopic"), -1, say("TEMA", "TOPIC"), {7680, 1440, 960, 375});
    txtTopic = makeNetTextBox(this, QStringLiteral("txtTopic"), say(" Tema ", " Topic "), {8640, 1440, 3000, 375},
                              kTopicNameLength);
    makeLabel(this, QStringLiteral("lblFile"), -1, say("O TEMA", "OR TOPIC"), {360, 1920, 1680, 375});
    cmbTopics = new QComboBox(this);
    cmbTopics->setObjectName(QStringLiteral("cmbTopics"));
    cmbTopics->setToolTip(say(" Sin frase escrita, la ronda toma la siguiente de este tema ",
                              " With no phrase typed, the round takes the next one of this topic "));
    placeTwips(cmbTopics, {2160, 1920, 5400, 375});
    // The counter belongs to the chosen topic: a newly chosen one starts again from its first
    // phrase.
    connect(cmbTopics, &QComboBox::currentIndexChanged, this, [this] { m_topicRow = 0; });
    makeLabel(this, QStringLiteral("lblSeconds"), -1, say("SEGUNDOS", "SECONDS"), {7680, 1920, 1560, 375},
              TextLook{12});
    spnSeconds = new QSpinBox(this);
    spnSeconds->setObjectName(QStringLiteral("spnSeconds"));
    spnSeconds->setRange(0, 3600);
    // QSpinBox shows this text in place of its minimum, here 0. The 0 itself goes to startRound,
    // and refresh shows a countdown only for rounds longer than that.
    spnSeconds->setSpecialValueText(say("sin reloj", "no clock"));
    spnSeconds->setToolTip(say(" Tiempo de la ronda (0: sin reloj) ", " Time of the round (0: no clock) "));
    placeTwips(spnSeconds, {9360, 1920, 2280, 375});

    // The letters marked with & on these three buttons are handled in formKeyDown, by language.
    // Saving uses V in English because S already starts a round; a change here needs the same
    // change there.
    makeBarButton(this, QStringLiteral("Start"), say("&EMPEZAR RONDA", "&START ROUND"),
                  say(" Empezar una ronda con esta frase ", " Start a round with this phrase "), {240, 2460, 3720, 555},
                  [this] { startRound(); });
    makeBarButton(this, QStringLiteral("End"), say("&TERMINAR RONDA", "&END ROUND"),
                  say(" Terminar la ronda para todos ", " End the round for everybody "), {4140, 2460, 3720, 555},
                  [this] { endRound(); });
    makeBarButton(this, QStringLiteral("Save"), say("&GUARDAR CSV", "SA&VE CSV"),
                  say(" Guardar la tabla de rondas ", " Save the round table "), {8040, 2460, 3720, 555},
                  [this] { saveCsv(state().path(kCsvName)); });
    TextLook status{12};
    status.ink = state().gColorBase;
    lblRound = makeLabel(this, QStringLiteral("lblRound"), -1, QString(), {240, 3120, 11520, 375}, status);
}

void FrmNetHost::buildTables()
{
    // Shared set-up of both tables: read-only, without row numbers, with the last column filling
    // the spare width. The tip doubles as the accessible name once its padding blanks are trimmed
    // off.
    const auto makeTable = [this](const QString &name, const QString &tip, const QRect &twips) {
        auto *table = new QTableWidget(this);
        table->setObjectName(name);
        table->setToolTip(tip);
        table->setAccessibleName(tip.trimmed());
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        table->setFont(screenFont(kRoundedFamily, 11.25));
        placeTwips(table, twips);
        return table;
    };
    tblPlayers = makeTable(QStringLiteral("tblPlayers"), say(" Jugadores de la ronda ", " Players of the round "),
                           {240, 3600, 11520, 2880});
    tblPlayers->setColumnCount(5);
    tblPlayers->setHorizontalHeaderLabels({say("Jugador", "Player"), say("Tablero", "Board"), say("Fallos", "Misses"),
                                           say("Tiempo", "Time"), say("Resultado", "Result")});
    // Every column as wide as what it holds and the board the rest, at any zoom: fixed widths
    // pushed the result out of sight behind a scroll bar. The widths are fitted once per
    // refresh (fitPlayerColumns): fitted on every cell's change, each change measured every
    // row again, and a table of 40 cost more than the whole host.
    QHeaderView *header = tblPlayers->horizontalHeader();
    // Undoes what makeTable set, or the result column would take the spare width too, and here
    // that belongs to the board.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Has to follow the call for all sections, which would otherwise overwrite it, and needs the
    // column count set beforehand, since the section must exist.
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    tblRounds = makeTable(QStringLiteral("tblRounds"), say(" Tabla de rondas ", " Round table "), {240, 6600, 11520, 1800});
}

// Fills the strip to the right of the tables: the panel runs from 12000 to 14640, which leaves a
// margin of 240 in the window's 14880. The address, QR code and room code stay empty until
// listenForBrowsers fills them.
void FrmNetHost::buildJoinPanel()
{
    makeShape(this, QStringLiteral("shpWeb"), -1, Shape::Rectangle, {12000, 840, 2640, 7560}, state().gColorBase);
    makeLabel(this, QStringLiteral("lblWeb"), -1, say("DESDE UN NAVEGADOR", "FROM A BROWSER"), {12060, 960, 2520, 375},
              TextLook{11.25});
    qrJoin = new QrCode(this);
    qrJoin->setObjectName(QStringLiteral("qrJoin"));
    qrJoin->setAccessibleName(say("Código QR de la dirección", "QR code of the address"));
    placeTwips(qrJoin, {12120, 1440, 2400, 2400});
    TextLook address{11.25};
    address.oneLine = true;
    lblWebAddress = makeLabel(this, QStringLiteral("lblWebAddress"), -1, QString(), {12060, 3960, 2520, 375}, address);
    makeLabel(this, QStringLiteral("lblRoomTitle"), -1, say("CÓDIGO DE SALA", "ROOM CODE"), {12060, 4560, 2520, 375},
              TextLook{11.25});
    lblRoomCode = makeLabel(this, QStringLiteral("lblRoomCode"), -1, QString(), {12060, 4980, 2520, 735}, TextLook{30});
    chkBrowserLanguage = new QCheckBox(say("Página en el idioma\nde cada navegador", "Page in each\nbrowser's language"), this);
    chkBrowserLanguage->setObjectName(QStringLiteral("chkBrowserLanguage"));
    chkBrowserLanguage->setToolTip(say(" La página en español o inglés según el navegador, no en el idioma del anfitrión ",
                                       " The page in Spanish or English as each browser asks, not in the host's language "));
    placeTwips(chkBrowserLanguage, {12120, 5880, 2400, 600});
    QPalette onBase = chkBrowserLanguage->palette();  // white on the panel's blue, as its labels
    // Changes one role in a copy of the box's own palette, so its other colours stay as they were.
    onBase.setColor(QPalette::WindowText, Qt::white);
    chkBrowserLanguage->setPalette(onBase);
    // Pages loaded from now on; a page already open keeps its language.
    connect(chkBrowserLanguage, &QCheckBox::toggled, this, [this] { m_gate.setLanguage(pageLanguage()); });
}

// Gives the language code for the browser page. With the box ticked it returns an empty string,
// meaning no fixed language, so that each browser's own preference decides.
QString FrmNetHost::pageLanguage() const
{
    if (chkBrowserLanguage->isChecked())
        return QString();
    return const_cast<FrmNetHost *>(this)->state().gEnglish ? QStringLiteral("en") : QStringLiteral("es");
}

// Needs m_host to be listening already, since the page's port is derived from the game's. A
// failure here leaves the game itself running: only the panel shows the error and loses its QR
// code and room code.
void FrmNetHost::listenForBrowsers(const QHostAddress &address)
{
    m_gate.setLanguage(pageLanguage());
    // Beside the game's port when it is free, so the address a class learns stays the same.
    const quint16 wanted = m_host.port() < 65535 ? quint16(m_host.port() + 1) : 0;
    // The second attempt runs only when the first fails, and takes whatever port is free. When
    // m_places.gamePort is 0, the first attempt already asks for that.
    if (!m_gate.listen(address, m_places.gamePort ? wanted : 0) && !m_gate.listen(address, 0)) {
        lblWebAddress->setCaption(say("Sin página: ", "No page: ") + m_gate.errorString());
        qrJoin->setText({});
        lblRoomCode->setCaption(QString());
        return;
    }
    const QString page = QStringLiteral("http://%1:%2/").arg(address.toString()).arg(m_gate.port());
    lblWebAddress->setCaption(page);
    // The label shows the plain address, short enough to type, with the room code below it; the QR
    // code carries the gate's own join address instead.
    qrJoin->setText(m_gate.joinAddress());
    lblRoomCode->setCaption(m_gate.roomCode());
}

void FrmNetHost::formLoad()
{
    applyEnglishCaptions();
    fillAddresses();
    fillTopics();
    txtHostName->setText(defaultHostName(qEnvironmentVariable("USER"), QSysInfo::machineHostName()));
    spnPort->setValue(m_places.gamePort ? m_places.gamePort : kDefaultGamePort);
    // Moves the game to another address or port only before the first round. After that, changes
    // in these two fields leave the running game where it is.
    const auto relisten = [this] {
        if (m_host.roundNumber() == 0)
            listenOnChosenAddress();
    };
    // Connected only now, after fillAddresses: adding the first item to an empty combo box already
    // emits currentIndexChanged, which would start listening before the port is set.
    connect(cmbAddress, &QComboBox::currentIndexChanged, this, relisten);
    // editingFinished comes with Enter or loss of focus, not with each digit, so typing 5000 does
    // not try ports 5, 50 and 500 on the way.
    connect(spnPort, &QSpinBox::editingFinished, this, relisten);
    // A new name only restarts the announcement; the port and the players already connected are
    // not touched.
    connect(txtHostName, &QLineEdit::editingFinished, this, [this] {
        if (m_host.isListening())
            m_announcer.start(announcedName(), m_host.port());
    });
    listenOnChosenAddress();
    refresh();
    refreshRounds();
    txtPhrase->setFocus();
}

void FrmNetHost::fillAddresses()
{
    // A fixed address from the places is the only choice offered, and the machine's own are not
    // looked up.
    if (!m_places.hostOn.isNull()) {
        cmbAddress->addItem(m_places.hostOn.toString());
        return;
    }
    // The machine's own addresses on its networks, the local network's first.
    QStringList addresses;
    for (const QHostAddress &a : QNetworkInterface::allAddresses()) {
        // Only IPv4 addresses are offered. Loopback is skipped here because it is added once after
        // the loop.
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            addresses << a.toString();
    }
    // Added last, so the list has an entry even on a machine without a network, while a real
    // network address, if there is one, stays the preselected first item.
    addresses << QHostAddress(QHostAddress::LocalHost).toString();
    cmbAddress->addItems(addresses);
}

void FrmNetHost::fillTopics()
{
    const SharedState &s = state();
    // This entry shifts the list by one: topic t sits at index t + 1, and nextTopicPhrase
    // subtracts it again.
    cmbTopics->addItem(say("(ninguno)", "(none)"));
    for (int t = 0; t < s.gTopics.size(); ++t)
        cmbTopics->addItem(shownTopicName(s, s.gTopics[t][0]));
}

// Starts or restarts everything that listens. The announcer and the page are stopped first, as
// both give out a port that may be about to change. If m_host cannot listen, they stay stopped and
// the reason is shown beside the address.
bool FrmNetHost::listenOnChosenAddress()
{
    m_announcer.stop();
    m_gate.stop();
    const QHostAddress address(cmbAddress->currentText());
    // The tests' places ask for any free port (0); otherwise the one in the window.
    const quint16 port = m_places.gamePort ? quint16(spnPort->value()) : 0;
    bool ok = m_host.listen(address, port);
    // Port 0 already meant any free port, so a second attempt would only repeat the first.
    if (!ok && port != 0)
        ok = m_host.listen(address, 0);  // that port is taken: any free one
    if (!ok) {
        lblListen->setCaption(say("No se puede escuchar: ", "Cannot listen: ") + m_host.errorString());
        return false;
    }
    // Shows m_host.port() and not the port asked for, because the fallback above may have picked
    // another.
    lblListen->setCaption(say("Escuchando en %1:%2", "Listening on %1:%2").arg(address.toString()).arg(m_host.port()));
    m_announcer.start(announcedName(), m_host.port());
    listenForBrowsers(address);
    return true;
}

// A name that fails validPlayerName is replaced in the announcement only; the text box keeps what
// was typed.
QString FrmNetHost::announcedName() const
{
    const QString typed = txtHostName->text().trimmed();
    return validPlayerName(typed) ? typed : defaultHostName(qEnvironmentVariable("USER"), QSysInfo::machineHostName());
}

// Takes the next phrase that is not blank from the chosen topic and writes the topic's name to
// *topic. Row 0 of a topic is its name, so phrases start at row 1. The position is kept in
// m_topicRow, so successive rounds walk through the topic.
QString FrmNetHost::nextTopicPhrase(QString *topic)
{
    const SharedState &s = state();
    // "(none)" gives -1 here, so hasTopic has to be asked before gTopics is indexed.
    const int t = cmbTopics->currentIndex() - 1;
    if (!s.hasTopic(t))
        return {};
    *topic = shownTopicName(s, s.gTopics[t][0]);
    // One try per phrase row, so a topic with nothing but blank rows ends the loop with an empty
    // phrase.
    for (int tries = 0; tries < kTopicRows - 1; ++tries) {
        // Runs through rows 1 to kTopicRows - 1 and wraps round. If kTopicRows were 4, the counter
        // values 0, 1, 2, 3 would give rows 1, 2, 3, 1, never the name in row 0.
        const int row = 1 + (m_topicRow++ % (kTopicRows - 1));
        const QString phrase = trimBlanks(s.gTopics[t][row]);
        if (!phrase.isEmpty())
            return phrase;
    }
    return {};
}

void FrmNetHost::startRound()
{
    QString topic = trimBlanks(txtTopic->text()).toUpper();
    QString phrase = hostPhraseText(txtPhrase->text());
    // A typed phrase wins over the chosen topic. Only when the phrase comes from the list does the
    // list's topic name replace the typed one.
    if (phrase.isEmpty())
        phrase = nextTopicPhrase(&topic);
    if (phrase.isEmpty()) {
        platform().messageBox(Platform::Message::Information,
                              say("Escribe una frase o elige un tema.", "Type a phrase or choose a topic."));
        return;
    }
    // Set by prepareRoundPhrase when it had to shorten the phrase. The round still starts with
    // what is left; the host is just told about it.
    bool cut = false;
    const RoundPhrase prepared = prepareRoundPhrase(phrase, topic, &cut);
    if (cut) {
        platform().messageBox(Platform::Message::Information,
                              say("¡Hasta al tope! La frase ha sido muy larga y fue recortada.",
                                  "Up to the top! The phrase has been very long and was cut."));
    }
    m_host.startRound(prepared, spnSeconds->value());
    announce(window(), say("Empieza la ronda %1.", "Round %1 starts.").arg(m_host.roundNumber()));
    // Emptied so that the next start does not repeat this phrase but falls through to the topic
    // list, unless a new one is typed.
    txtPhrase->clear();
    refreshRounds();
}

void FrmNetHost::endRound()
{
    m_host.endRound();
}

// Copies the state of m_host into the player table and the status line; row i is players()[i].
// Players who left keep their row, marked as gone, and the board column stays empty until the
// first round.
void FrmNetHost::refresh()
{
    const bool english = state().gEnglish;
    const auto &players = m_host.players();
    // Set first, so that rows beyond the current number of players disappear and setCell finds a
    // row for each player.
    tblPlayers->setRowCount(int(players.size()));
    for (int i = 0; i < int(players.size()); ++i) {
        const PlayerRecord &p = players[i];
        const BoardView v = p.round.view();
        setCell(tblPlayers, i, 0, p.connected ? p.name : p.name + say(" (se fue)", " (left)"));
        setCell(tblPlayers, i, 1, m_host.roundNumber() ? boardText(v) : QString());
        setCell(tblPlayers, i, 2, QStringLiteral("%1/6 %2").arg(v.mistakes).arg(v.strikes));
        setCell(tblPlayers, i, 3, secondsText(p.usedMs) + QStringLiteral(" s"));
        setCell(tblPlayers, i, 4, p.results.isEmpty() ? QString() : resultCell(p.results.last(), english));
    }
    fitPlayerColumns();
    // Whole seconds passed are subtracted: in a 60-second round, 12700 ms count as 12 and 48 are
    // left. The lower bound of 0 keeps a late tick from showing a negative time.
    const QString clock = m_host.roundSeconds() > 0
        ? say(" — quedan %1 s", " — %1 s left").arg(qMax<qint64>(0, m_host.roundSeconds() - m_host.roundElapsedMs() / 1000))
        : QString();
    if (m_host.roundNumber() == 0) {
        lblRound->setCaption(say("Antes de la primera ronda — %1 jugadores", "Before the first round — %1 players")
                                 .arg(m_host.connectedCount()));
    } else {
        lblRound->setCaption(say("Ronda %1 %2 — %3 jugadores%4", "Round %1 %2 — %3 players%4")
                                 .arg(m_host.roundNumber())
                                 .arg(m_host.roundOpen() ? say("en juego", "playing") : say("terminada", "over"))
                                 .arg(m_host.connectedCount())
                                 .arg(clock));
    }
}

void FrmNetHost::fitPlayerColumns()
{
    // A column is measured again only when its longest text changed length: the times tick
    // every second without getting wider, and measuring is what the table costs.
    for (int column : {0, 2, 3, 4}) {
        qsizetype longest = 0;
        for (int row = 0; row < tblPlayers->rowCount(); ++row) {
            if (const QTableWidgetItem *item = tblPlayers->item(row, column))
                longest = qMax(longest, item->text().size());
        }
        // Text length stands in for width: a longest entry going from 5 to 6 characters, or back,
        // is measured again, while a change that keeps it at 5 is not.
        if (longest != m_fitted[column]) {
            m_fitted[column] = longest;
            tblPlayers->resizeColumnToContents(column);
        }
    }
}

// Rebuilds the round table from the same lines saveCsv writes, so table and file cannot show
// different results. It relies on each field being quoted and on the first line being the header.
void FrmNetHost::refreshRounds()
{
    const QStringList csv = resultsCsv(m_host.allRows(), m_host.roundNumber(), state().gEnglish);
    // The table shows what the CSV holds, without its quotes.
    const auto cells = [](const QString &line) {
        // Strips the outer quotes and splits at the quote-comma-quote between fields: "Ana","3"
        // becomes Ana and 3. A comma inside a field therefore does not split it.
        QStringList fields = line.mid(1, line.size() - 2).split(QStringLiteral("\",\""));
        for (QString &f : fields)
            f.replace(QLatin1String("\"\""), QLatin1String("\""));
        return fields;
    };
    const QStringList header = cells(csv.first());
    tblRounds->setColumnCount(int(header.size()));
    tblRounds->setHorizontalHeaderLabels(header);
    // One less than the lines, since the header is not a row; for the same reason line r goes to
    // row r - 1 below.
    tblRounds->setRowCount(int(csv.size()) - 1);
    for (int r = 1; r < csv.size(); ++r) {
        const QStringList row = cells(csv[r]);
        for (int c = 0; c < row.size(); ++c)
            setCell(tblRounds, r - 1, c, row[c]);
    }
}

// Writes the round table to path, tells the host how it went and returns whether the writing
// succeeded. The table on screen is refreshed first, so it matches the file.
bool FrmNetHost::saveCsv(const QString &path)
{
    refreshRounds();
    std::unique_ptr<SaveFile> file = platform().saveFile(path);
    const bool saved = writeTextLines(*file, resultsCsv(m_host.allRows(), m_host.roundNumber(), state().gEnglish));
    platform().messageBox(Platform::Message::Information,
                          saved ? say("Tabla guardada en %1", "Table saved in %1").arg(QDir::toNativeSeparators(path))
                                : say("No se pudo guardar %1", "Could not save %1").arg(QDir::toNativeSeparators(path)));
    return saved;
}

// The announcer goes first, so the game is no longer advertised while the page and the game itself
// are being stopped.
void FrmNetHost::beforeUnload()
{
    // Nothing listens once the host's window is gone.
    m_announcer.stop();
    m_gate.stop();
    m_host.stop();
}

void FrmNetHost::setBackgroundPicture(const QPixmap &picture)
{
    imgBack->setPicture(picture);
}

QPixmap FrmNetHost::backgroundPicture() const
{
    return imgBack->picture();
}

bool FrmNetHost::formKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        handOverTo(ScreenId::Menu);
        return true;
    }
    // Only Alt on its own is accepted, because plain letters are needed for typing the phrase.
    // Escape is handled before this test and so works with or without modifiers.
    if (event->modifiers() != Qt::AltModifier)
        return false;
    const bool english = state().gEnglish;
    const int key = event->key();
    // The letters follow the button captions, so one key can change its meaning: Alt+E starts a
    // round in Spanish and ends it in English.
    if (key == (english ? Qt::Key_S : Qt::Key_E))
        startRound();
    else if (key == (english ? Qt::Key_E : Qt::Key_T))
        endRound();
    else if (key == (english ? Qt::Key_V : Qt::Key_G))
        saveCsv(state().path(kCsvName));
    else
        return false;
    return true;
}

}  // namespace qx
