// The host window's panel for browser players: the address, the QR code and the room code it
// shows are the door's own, the QR code is drawn in whole pixels at any size, and once the
// window closes nothing answers on the page's port.

#include "screens/frm_net_host.h"
#include "screens/frm_net_play.h"
#include "screens/qr_code.h"
#include "support/started_program.h"
#include "ui/controls.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QTcpSocket>
#include <QtTest>

using namespace qx;

class TestHostJoinPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheDoorsAddressAndClosesIt();
    void qrCodeIsCrispAtEverySize_data();
    void qrCodeIsCrispAtEverySize();
};

void TestHostJoinPanel::showsTheDoorsAddressAndClosesIt()
{
    StartedProgram run;
    const QHostAddress local(QHostAddress::LocalHost);
    run.program.setNetworkPlaces({local, local, 0, local, 0});
    QWidget *menu = run.openMenu();
    QVERIFY(menu);
    QKeyEvent r(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QString());
    QApplication::sendEvent(menu, &r);
    static_cast<FrmNetPlay *>(run.program.screen(ScreenId::NetPlay))->hostGame();
    auto *host = static_cast<FrmNetHost *>(run.program.screen(ScreenId::NetHost));
    QVERIFY(host && host->webGate().isListening());
    const WebGate &gate = host->webGate();
    QCOMPARE(host->lblWebAddress->caption(), QStringLiteral("http://127.0.0.1:%1/").arg(gate.port()));
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Z]{4}$")).match(gate.roomCode()).hasMatch());
    QCOMPARE(host->lblRoomCode->caption(), gate.roomCode());
    QCOMPARE(host->qrJoin->text(), host->lblWebAddress->caption() + u'#' + gate.roomCode());
    QVERIFY(host->qrJoin->modules().side >= 21);

    // The page speaks the host's language, or each browser's when the host says so.
    const auto pageLanguage = [&] {
        // The door answers in this thread's event loop: the waits turn it.
        QTcpSocket page;
        QByteArray reply;
        connect(&page, &QTcpSocket::readyRead, this, [&] { reply += page.readAll(); });
        page.connectToHost(local, gate.port());
        page.write("GET / HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(gate.port()) + "\r\n\r\n");
        if (!QTest::qWaitFor([&] { return page.state() == QAbstractSocket::UnconnectedState; }, 5000))
            return QByteArray("no answer");
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("data-host-lang=\"([a-z]*)\"")).match(QString::fromLatin1(reply));
        return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray("none");
    };
    QCOMPARE(pageLanguage(), QByteArray("es"));
    host->chkBrowserLanguage->setChecked(true);
    QCOMPARE(pageLanguage(), QByteArray(""));
    host->chkBrowserLanguage->setChecked(false);
    QCOMPARE(pageLanguage(), QByteArray("es"));

    const quint16 port = gate.port();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString());
    QApplication::sendEvent(host, &escape);
    QVERIFY(QTest::qWaitFor([&] { return !run.program.isOpen(ScreenId::NetHost); }, 5000));
    QTcpSocket probe;
    probe.connectToHost(local, port);
    QVERIFY(!probe.waitForConnected(2000));
    QCOMPARE(probe.error(), QAbstractSocket::ConnectionRefusedError);
}

void TestHostJoinPanel::qrCodeIsCrispAtEverySize_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("ratio");
    for (const int side : {60, 100, 161, 240, 333})
        QTest::addRow("%d px", side) << side << qreal(1);
    QTest::newRow("240 px at 150 %") << 240 << qreal(1.5);
    QTest::newRow("161 px at 200 %") << 161 << qreal(2);
    QTest::newRow("100 px at 125 %") << 100 << qreal(1.25);
}

// Every pixel is black or white, and each module's centre has the module's colour: no
// scaled bitmap's grey edges, nothing shifted.
void TestHostJoinPanel::qrCodeIsCrispAtEverySize()
{
    QFETCH(int, side);
    QFETCH(qreal, ratio);
    QrCode code;
    code.setText(QStringLiteral("http://192.168.100.200:47476/#ACDE"));
    code.resize(side, side);
    const QrModules &m = code.modules();
    QVERIFY(m.side >= 21);
    QImage image(QSize(side, side) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    code.render(&image);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) & 0xffffff;
            QVERIFY2(p == 0 || p == 0xffffff, qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(p, 6, 16)));
        }
    }
    const int module = qMax(1, image.width() / (m.side + 8));
    const int offset = (image.width() - module * m.side) / 2;
    for (int y = 0; y < m.side; ++y) {
        for (int x = 0; x < m.side; ++x) {
            const bool dark = (image.pixel(offset + x * module + module / 2, offset + y * module + module / 2) & 0xffffff) == 0;
            QCOMPARE(dark, bool(m.dark.at(y * m.side + x)));
        }
    }
}

QTEST_MAIN(TestHostJoinPanel)
#include "tst_host_join_panel.moc"
