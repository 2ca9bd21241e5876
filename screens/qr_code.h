#pragma once

#include <QByteArray>
#include <QWidget>

// A QR code of a text (libqrencode), drawn as squares of whole pixels in whatever size the
// widget has, with its quiet zone: crisp at every zoom, never a scaled bitmap.

namespace qx {

// The modules of a text's QR code, row by row (1 dark), and its side; empty when it cannot be
// encoded.
struct QrModules {
    int side = 0;
    QByteArray dark;
};
QrModules qrModules(const QString &text);

class QrCode : public QWidget {
public:
    explicit QrCode(QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return m_text; }
    const QrModules &modules() const { return m_modules; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QrModules m_modules;
};

}  // namespace qx
