#pragma once

#include "net/net_discovery.h"
#include "net/net_host.h"
#include "net/web_gate.h"
#include "ui/screen.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace qx {

class Label;
class Picture;
class QrCode;

// The host's window: it listens (on the address picked, only while it is open), sets each
// round's phrase and topic (typed as in the classic entry, or the next phrase of one of the
// host's topics), and watches every player live: board, strikes, time, result; below, the
// round table with each player's total, which can be saved as CSV. On its right, how a
// browser joins: the page's address as text and as a QR code, and the room's code.
class FrmNetHost : public Screen {
    Q_OBJECT
public:
    FrmNetHost(WindowHost &host, SharedState &state, Platform &platform,
               const NetworkPlaces &places = localNetworkPlaces());
    ~FrmNetHost() override;

    void formLoad() override;
    void beforeUnload() override;
    void setBackgroundPicture(const QPixmap &picture) override;
    QPixmap backgroundPicture() const override;

    bool listenOnChosenAddress();
    void startRound();
    void endRound();
    bool saveCsv(const QString &path);
    NetHost &netHost() { return m_host; }
    WebGate &webGate() { return m_gate; }

    QComboBox *cmbAddress = nullptr;
    QLineEdit *txtHostName = nullptr;
    QSpinBox *spnPort = nullptr;
    QLineEdit *txtPhrase = nullptr;
    QLineEdit *txtTopic = nullptr;
    QComboBox *cmbTopics = nullptr;
    QSpinBox *spnSeconds = nullptr;
    QTableWidget *tblPlayers = nullptr;
    QTableWidget *tblRounds = nullptr;
    Label *lblListen = nullptr;
    Label *lblRound = nullptr;
    Label *lblWebAddress = nullptr;  // the address browser players type
    Label *lblRoomCode = nullptr;
    QrCode *qrJoin = nullptr;
    QCheckBox *chkBrowserLanguage = nullptr;  // the page in each browser's language, not the host's

protected:
    bool formKeyDown(QKeyEvent *event) override;

private:
    void buildControls();
    void buildTables();
    void buildJoinPanel();
    void listenForBrowsers(const QHostAddress &address);
    QString pageLanguage() const;
    void fillAddresses();
    void fillTopics();
    void refresh();
    void refreshRounds();
    void fitPlayerColumns();
    QString nextTopicPhrase(QString *topic);
    QString announcedName() const;
    QString say(const char *spanish, const char *english) const;

    NetworkPlaces m_places;
    NetHost m_host;
    WebGate m_gate{m_host};  // after the host: it goes first
    HostAnnouncer m_announcer;
    Picture *imgBack = nullptr;
    int m_topicRow = 0;  // the next row of the chosen topic a round takes
    qsizetype m_fitted[5] = {-1, -1, -1, -1, -1};  // each column's longest text when last fitted
};

// A typed phrase as the classic entry keeps it: the characters it allows, blanks single,
// in capitals.
QString hostPhraseText(const QString &typed);

}  // namespace qx
