/*
 * Checks the arithmetic and the stored form of a zoom setting, on plain values and then on disk.
 * Row tables feed the scale that fits a design into a room, the neighbouring steps around a scale,
 * and the percent read from text lines. The last two tests close the circle: each step is turned
 * into lines and parsed again, then a value is written to a temporary folder, compared byte for
 * byte and read back. Input that can't be used comes back as 100.
 */
#include "core/view_scale.h"
#include "support/program_folder.h"

#include <QtTest>

using namespace qx;

// The view scale's rules: what fits, the steps, and the file that remembers the player's zoom.
class TestViewScale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fitScale_data();
    void fitScale();
    void steps_data();
    void steps();
    void parse_data();
    void parse();
    void everyStepReadsBack();
    void fileOnDisk();
};

void TestViewScale::fitScale_data()
{
    QTest::addColumn<QSize>("design");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<double>("scale");

    // The game screen: 785 x 433 at scale 1.
    QTest::newRow("room to spare") << QSize(785, 433) << QSize(1280, 1024) << 1280.0 / 785;
    // Width and height each give a ratio of room to design and the smaller one wins. In the row
    // above, 1280 / 785 is about 1.63 and 1024 / 433 about 2.36, so the width decides and the
    // scale may exceed 1.
    QTest::newRow("exactly the design") << QSize(785, 433) << QSize(785, 433) << 1.0;
    // QT_SCALE_FACTOR=2 on 1280 x 1024: 640 x 512 logical pixels, the width decides.
    QTest::newRow("too wide") << QSize(785, 433) << QSize(640, 512) << 640.0 / 785;
    // A 1024 x 600 netbook at 1.5: 683 x 400.
    QTest::newRow("netbook at 1.5") << QSize(785, 433) << QSize(683, 400) << 683.0 / 785;
    // Here the height decides: 200 / 257 is about 0.78, while 800 / 329 is about 2.43.
    QTest::newRow("too tall") << QSize(329, 257) << QSize(800, 200) << 200.0 / 257;
    QTest::newRow("a tiny room stops at the floor") << QSize(785, 433) << QSize(50, 50) << kMinimumFitScale;
    QTest::newRow("no room") << QSize(785, 433) << QSize(0, 0) << kMinimumFitScale;
    // An empty design has no ratio to compute, so it must give the floor and not a division by
    // zero.
    QTest::newRow("no design") << QSize(0, 0) << QSize(800, 600) << kMinimumFitScale;
}

void TestViewScale::fitScale()
{
    QFETCH(QSize, design);
    QFETCH(QSize, room);
    QFETCH(double, scale);
    // The qx:: is needed: inside this method a plain fitScale means the test slot itself, which
    // takes no arguments.
    QCOMPARE(qx::fitScale(design, room), scale);
}

void TestViewScale::steps_data()
{
    // The scale is a factor while the steps are whole percents. A 0 in the last two columns means
    // that there is no further step on that side.
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("atOrBelow");
    QTest::addColumn<int>("above");
    QTest::addColumn<int>("below");

    QTest::newRow("100 %") << 1.0 << 100 << 110 << 90;
    QTest::newRow("fitted between 80 and 90") << 0.87 << 80 << 90 << 80;
    // A scale worked out from whole pixels can miss its step by a hair. 66.99 % must count as 67,
    // or the step at or below it would be 50 and the step above it 67 again.
    QTest::newRow("67 % from pixels") << 0.6699 << 67 << 75 << 50;
    QTest::newRow("the largest step") << 3.0 << 300 << 0 << 250;
    QTest::newRow("beyond the largest") << 5.0 << 300 << 0 << 300;
    QTest::newRow("the smallest step") << 0.5 << 50 << 67 << 0;
    // The step at or below has no "none" value: under the smallest step it still gives 50.
    QTest::newRow("below the smallest") << 0.3 << 50 << 50 << 0;
}

void TestViewScale::steps()
{
    QFETCH(double, scale);
    QFETCH(int, atOrBelow);
    QFETCH(int, above);
    QFETCH(int, below);
    QCOMPARE(stepAtOrBelow(scale), atOrBelow);
    QCOMPARE(stepAbove(scale), above);
    QCOMPARE(stepBelow(scale), below);
}

void TestViewScale::parse_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("percent");

    QTest::newRow("a step") << QStringList{"150"} << 150;
    QTest::newRow("blanks and a percent sign") << QStringList{"  200 % "} << 200;
    // 130 lies 5 from 125 and 20 from 150, so it becomes 125.
    QTest::newRow("between steps: the nearest") << QStringList{"130"} << 125;
    QTest::newRow("the range's ends") << QStringList{"50"} << 50;
    // A number outside 50 to 300 is dropped for 100, not pulled to the nearer end.
    QTest::newRow("above the range") << QStringList{"301"} << 100;
    QTest::newRow("below the range") << QStringList{"49"} << 100;
    QTest::newRow("negative") << QStringList{"-150"} << 100;
    QTest::newRow("a fraction") << QStringList{"1.5"} << 100;
    QTest::newRow("words") << QStringList{"big"} << 100;
    QTest::newRow("empty line") << QStringList{""} << 100;
    QTest::newRow("no line") << QStringList{} << 100;
    QTest::newRow("only the first line counts") << QStringList{"75", "200"} << 75;
    // Twenty digits exceed a 64-bit integer, so the conversion itself fails and the default stands
    // in.
    QTest::newRow("overflow") << QStringList{"99999999999999999999"} << 100;
}

void TestViewScale::parse()
{
    QFETCH(QStringList, lines);
    QFETCH(int, percent);
    QCOMPARE(parseViewScale(lines), percent);
}

void TestViewScale::everyStepReadsBack()
{
    for (const int step : kViewSteps)
        QCOMPARE(parseViewScale(viewScaleLines(step)), step);
}

void TestViewScale::fileOnDisk()
{
    ProgramFolder folder;
    const QString path = folder.file(kViewScaleFile);
    QCOMPARE(readViewScale(path), 100);  // missing
    QVERIFY(writeViewScale(path, 175));
    QCOMPARE(folder.read(kViewScaleFile), QByteArray("175\r\n"));
    QCOMPARE(readViewScale(path), 175);
    // The length is given because the bytes hold a zero, where a plain C string would end after
    // two. The file held 175 until now, so reading 100 shows the fallback and not a leftover
    // value.
    folder.write(kViewScaleFile, QByteArray("\xff\xfe\x00\x01garbage", 11));
    QCOMPARE(readViewScale(path), 100);
    // A folder where the file should be: nothing to read, and the write fails cleanly.
    ProgramFolder other;
    QVERIFY(QDir(other.path()).mkdir(kViewScaleFile));
    QCOMPARE(readViewScale(other.file(kViewScaleFile)), 100);
    QVERIFY(!writeViewScale(other.file(kViewScaleFile), 150));
}

QTEST_GUILESS_MAIN(TestViewScale)
#include "tst_view_scale.moc"
