#pragma once

#include "core/net_round.h"
#include "net/net_client.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QLabel;

namespace qx {

class FrmGame;
class Program;

// The player's side of a game across computers, wired to the game screen: the client's
// rounds and boards go to FrmGame's remote routines, and the game's keys and answers come
// back here for the host to judge. Program owns it from the first join.
class NetSession : public QObject, public RemoteJudge {
    Q_OBJECT
public:
    explicit NetSession(Program &program);
    ~NetSession() override;
    void join(const QString &address, quint16 port, const QString &name);
    void sendGuess(const QString &key) override { m_client.guess(key); }
    void sendAnswer(const QString &typed) override { m_client.answer(typed); }
    NetClient &client() { return m_client; }

private:
    void joined();
    void refused(RefusedReason reason);
    void left();
    void givenBack(const QStringList &unsent);
    // A line over the game screen, said to a screen reader too: the link's news.
    void tell(const QString &es, const QString &en, bool stays);
    FrmGame *game();

    Program &m_program;
    NetClient m_client;
    QPointer<QLabel> m_status;  // child of the game screen: goes with it
    QTimer m_statusHide;
};

}  // namespace qx
