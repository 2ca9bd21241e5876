#include "ui/shape_coverage.h"

#include <QPainter>
#include <QPainterPath>
#include <QtTest>

using namespace qx;

// The drift's buttons are painted from their kept coverage instead of filling their curves;
// that is only right while both set the same pixels, over any background.
class TestShapeCoverage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitFillSetsTheCurvesPixels_data();
    void splitFillSetsTheCurvesPixels();
};

namespace {

// A background of every shade, so that each blended pixel shows how it was blended.
QImage patterned(QSize size, QImage::Format format)
{
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, ((x + y) * 29) % 256));
    return image;
}

QImage filled(const QImage &background, const QPainterPath &path, const QBrush &brush)
{
    QImage image = background.copy();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, brush);
    return image;
}

}  // namespace

void TestShapeCoverage::splitFillSetsTheCurvesPixels_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPainterPath>("path");
    QTest::addColumn<bool>("split");

    // The bars' buttons, a key, odd sizes, and shapes whose curve runs all round.
    const QList<QSize> sizes{{192, 30}, {40, 30}, {48, 32}, {37, 23}, {145, 33}};
    for (const QSize size : sizes) {
        QPainterPath rounded;
        const qreal radius = qMin(size.width(), size.height()) / 10.0 + 2;
        rounded.addRoundedRect(QRectF(QPointF(), QSizeF(size)), radius, radius);
        QTest::addRow("rounded %dx%d", size.width(), size.height()) << size << rounded << true;
    }
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(0, 0, 190, 30));
    QTest::newRow("oval") << QSize(190, 30) << ellipse << false;
    QPainterPath offGrid;
    offGrid.addRoundedRect(QRectF(0.5, 0.5, 40, 29), 5, 5);
    QTest::newRow("rounded between pixels") << QSize(42, 31) << offGrid << false;
}

void TestShapeCoverage::splitFillSetsTheCurvesPixels()
{
    QFETCH(QSize, size);
    QFETCH(QPainterPath, path);
    QFETCH(bool, split);
    QImage white(size, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::transparent);
    white = filled(white, path, Qt::white);
    const std::optional<ShapeCoverage> coverage = splitCoverage(white);
    QCOMPARE(coverage.has_value(), split);
    if (!coverage)
        return;
    // A window's backing store is one of these, with or without alpha.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const QImage background = patterned(size, format);
        for (const QRgb colour : {qRgb(20, 120, 160), qRgb(255, 255, 255), qRgb(3, 250, 77), qRgb(0, 0, 0)}) {
            QImage fromCoverage = background.copy();
            QPainter painter(&fromCoverage);
            for (const QRect &whole : coverage->whole)
                painter.fillRect(whole, QColor(colour));
            for (const ShapeCoverage::Corner &corner : coverage->corners)
                painter.drawImage(corner.at, colourCoverage(corner.coverage, colour));
            painter.end();
            QCOMPARE(fromCoverage, filled(background, path, QColor(colour)));
        }
    }
}

QTEST_MAIN(TestShapeCoverage)
#include "tst_shape_coverage.moc"
