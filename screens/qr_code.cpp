#include "screens/qr_code.h"

#include <QPaintEngine>
#include <QPainter>
#include <qrencode.h>

namespace qx {

namespace {
constexpr int kQuietModules = 4;  // the white border a reader needs around the code
}

QrModules qrModules(const QString &text)
{
    QrModules out;
    if (text.isEmpty())
        return out;
    QRcode *code = QRcode_encodeString(text.toUtf8().constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return out;
    out.side = code->width;
    out.dark.resize(qsizetype(code->width) * code->width);
    for (qsizetype i = 0; i < out.dark.size(); ++i)
        out.dark[i] = char(code->data[i] & 1);
    QRcode_free(code);
    return out;
}

QrCode::QrCode(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QrCode::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_modules = qrModules(text);
    setAccessibleDescription(text);
    update();
}

void QrCode::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_modules.side == 0)
        return;
    // Whole device pixels per module, the code centred: every edge falls on a pixel. The ratio
    // is the device's painted on (the window's backing store, or a grab's image with its own),
    // not the widget's screen's.
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatioF();
    const int span = m_modules.side + 2 * kQuietModules;
    const int devicePixels = int(qMin(width(), height()) * ratio);
    const int module = qMax(1, devicePixels / span);
    const int offsetX = (int(width() * ratio) - module * m_modules.side) / 2;
    const int offsetY = (int(height() * ratio) - module * m_modules.side) / 2;
    painter.scale(1 / ratio, 1 / ratio);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int y = 0; y < m_modules.side; ++y) {
        for (int x = 0; x < m_modules.side; ++x) {
            if (m_modules.dark.at(qsizetype(y) * m_modules.side + x))
                painter.fillRect(offsetX + x * module, offsetY + y * module, module, module, Qt::black);
        }
    }
}

}  // namespace qx
