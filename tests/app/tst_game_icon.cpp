#include "app/game_icon.h"

#include <QtTest>

using namespace qx;

// The window icon (which the About box shows) comes from the embedded PNGs: each size the
// installed icon has must be there and drawn, not an empty icon that Qt shows as nothing.
class TestGameIcon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everySizeIsEmbedded_data();
    void everySizeIsEmbedded();
};

void TestGameIcon::everySizeIsEmbedded_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%d", size) << size;
}

void TestGameIcon::everySizeIsEmbedded()
{
    QFETCH(int, size);
    const QIcon icon = gameIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage image = icon.pixmap(size, size).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    // The middle of the drawing is the game's blue face, not transparency.
    const QColor middle = image.pixelColor(size / 2, size - size / 3);
    QVERIFY2(middle.alpha() == 255 && middle.blue() > 150 && middle.red() < 100,
             qPrintable(middle.name(QColor::HexArgb)));
}

QTEST_MAIN(TestGameIcon)
#include "tst_game_icon.moc"
