#pragma once

#include "net/net_discovery.h"
#include "ui/screen.h"

class QLineEdit;
class QListWidget;

namespace qx {

class Label;
class Picture;

// Playing across computers, the first step: host a game (the host's window opens) or join
// one, chosen from the hosts heard on the local network or typed as an address, under the
// player's name. Joining hands the address to the host (Program), which plays the rounds on
// the game screen.
class FrmNetPlay : public Screen {
    Q_OBJECT
public:
    FrmNetPlay(WindowHost &host, SharedState &state, Platform &platform,
               const NetworkPlaces &places = localNetworkPlaces());

    void formLoad() override;
    void setBackgroundPicture(const QPixmap &picture) override;
    QPixmap backgroundPicture() const override;

    void hostGame();
    void joinGame();
    HostFinder &finder() { return m_finder; }

    QLineEdit *txtName = nullptr;
    QLineEdit *txtAddress = nullptr;
    QListWidget *lstHosts = nullptr;
    Label *lblStatus = nullptr;

protected:
    bool formKeyDown(QKeyEvent *event) override;

private:
    void showHosts();
    QString say(const char *spanish, const char *english) const;

    NetworkPlaces m_places;
    HostFinder m_finder;
    Picture *imgBack = nullptr;
};


}  // namespace qx
