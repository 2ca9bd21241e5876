#include "ui/controls.h"

#include <QPainter>
#include <QtTest>
#include <functional>
#include <memory>

using namespace qx;

// The control kit keeps what is costly to draw (a label's caption, a picture at its size)
// from one paint to the next; what it shows must still follow every change.
class TestControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void captionFollowsEveryChange_data();
    void captionFollowsEveryChange();
    void keptCaptionFollowsOtherChanges_data();
    void keptCaptionFollowsOtherChanges();
    void outlineFollowsTheGroundBeneath();
    void pictureFollowsItsSizeAndPicture();
    void labelTurnedTransparentShowsWhatIsBeneath();
    void blankLabelDrawsNothing();
    void overlongOneLineCaptionCostsLittle();
    void straightLineFilledAsStroked_data();
    void straightLineFilledAsStroked();
};

namespace {

using Change = std::function<void(Label &)>;

// A label of the screens' kind on a white frame; the frame's image is what a player sees.
struct LabelOnFrame {
    Frame frame{nullptr};
    Label *label = new Label(&frame, QStringLiteral("M&ARCA"));

    LabelOnFrame()
    {
        frame.resize(240, 60);
        frame.setBackColor(rgb(255, 255, 255));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(24);
        label->setFont(font);
        label->setGeometry(10, 10, 200, 40);
        label->setBackColor(rgb(250, 250, 250));
        label->setInk(rgb(200, 0, 0));
        label->setWordWrap(false);
        label->setShrinkToFit(true);
    }
    QImage image() { return frame.grab().toImage(); }
};

// The changes of a caption's looks other than its text, as rows of the current table.
void addLookChanges()
{
    QTest::newRow("ink") << Change([](Label &l) { l.setInk(rgb(0, 0, 200)); });
    QTest::newRow("disabled") << Change([](Label &l) { l.setEnabled(false); });
    QTest::newRow("font") << Change([](Label &l) {
        QFont font = l.font();
        font.setPixelSize(14);
        l.setFont(font);
    });
    QTest::newRow("alignment") << Change([](Label &l) { l.setAlignment(Qt::AlignRight | Qt::AlignBottom); });
    QTest::newRow("narrower: a smaller size") << Change([](Label &l) { l.resize(70, 40); });
}

}  // namespace

void TestControls::captionFollowsEveryChange_data()
{
    QTest::addColumn<Change>("change");

    addLookChanges();
    QTest::newRow("caption") << Change([](Label &l) { l.setCaption(QStringLiteral("OTRA")); });
    QTest::newRow("wider") << Change([](Label &l) { l.resize(230, 40); });
    QTest::newRow("two lines") << Change([](Label &l) {
        l.setCaption(QStringLiteral("UNA DOS"));
        l.resize(80, 40);
        l.setWordWrap(true);
    });
}

// After each change the label shows exactly what a label built with the final looks shows.
void TestControls::captionFollowsEveryChange()
{
    QFETCH(Change, change);
    LabelOnFrame changed;
    const QImage before = changed.image();
    change(*changed.label);
    const QImage after = changed.image();
    QVERIFY(after != before);

    LabelOnFrame fresh;
    change(*fresh.label);
    QCOMPARE(after, fresh.image());
}

void TestControls::keptCaptionFollowsOtherChanges_data()
{
    QTest::addColumn<Change>("between");

    QTest::newRow("nothing") << Change([](Label &) {});
    addLookChanges();
}

// A caption shown again (the blinking status) comes back as it was drawn, unless something
// else about the label changed meanwhile: then it looks as if drawn for the first time.
void TestControls::keptCaptionFollowsOtherChanges()
{
    QFETCH(Change, between);
    LabelOnFrame cycled;
    cycled.image();
    cycled.label->setCaption(QStringLiteral("OTRA"));
    cycled.image();
    between(*cycled.label);
    cycled.label->setCaption(QStringLiteral("M&ARCA"));

    LabelOnFrame direct;
    between(*direct.label);
    QCOMPARE(cycled.image(), direct.image());
}

// A transparent caption's outline depends on what lies beneath it, which changes without the
// label knowing (a bar of the drift, a flash): the kept caption must follow it.
void TestControls::outlineFollowsTheGroundBeneath()
{
    const auto whiteCaptionOn = [](Long ground) {
        auto run = std::make_unique<LabelOnFrame>();
        run->label->setTransparent(true);
        run->label->setInk(rgb(255, 255, 255));
        run->frame.setBackColor(ground);
        return run;
    };
    auto changed = whiteCaptionOn(rgb(0, 0, 120));
    const QImage onDark = changed->image();
    changed->frame.setBackColor(rgb(250, 250, 250));  // white on white: an outline is due
    const QImage onLight = changed->image();
    QCOMPARE(onLight, whiteCaptionOn(rgb(250, 250, 250))->image());
    changed->frame.setBackColor(rgb(0, 0, 120));
    QCOMPARE(changed->image(), onDark);
    // Both looks are kept (the drift crosses the threshold back and forth): each must still
    // be the one its ground calls for.
    changed->frame.setBackColor(rgb(250, 250, 250));
    QCOMPARE(changed->image(), onLight);
    changed->frame.setBackColor(rgb(0, 0, 120));
    QCOMPARE(changed->image(), onDark);
}

void TestControls::pictureFollowsItsSizeAndPicture()
{
    QImage quarters(2, 2, QImage::Format_RGB32);
    quarters.setPixelColor(0, 0, Qt::red);
    quarters.setPixelColor(1, 0, Qt::green);
    quarters.setPixelColor(0, 1, Qt::blue);
    quarters.setPixelColor(1, 1, Qt::white);
    Picture picture(nullptr);
    picture.setPicture(QPixmap::fromImage(quarters));
    picture.resize(40, 40);
    QImage shown = picture.grab().toImage();
    QCOMPARE(shown.size(), QSize(40, 40));
    QCOMPARE(shown.pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(38, 38), QColor(Qt::white));

    // Stretched over a new size, not the old picture at the old size.
    picture.resize(100, 20);
    shown = picture.grab().toImage();
    QCOMPARE(shown.pixelColor(98, 1), QColor(Qt::green));
    QCOMPARE(shown.pixelColor(1, 18), QColor(Qt::blue));

    QImage plain(3, 3, QImage::Format_RGB32);
    plain.fill(QColor(10, 200, 30));
    picture.setPicture(QPixmap::fromImage(plain));
    QCOMPARE(picture.grab().toImage().pixelColor(98, 1), QColor(10, 200, 30));
}

void TestControls::labelTurnedTransparentShowsWhatIsBeneath()
{
    Frame frame(nullptr);
    frame.resize(60, 30);
    frame.setBackColor(rgb(255, 0, 0));
    Label *label = new Label(&frame);
    label->setGeometry(0, 0, 60, 30);
    label->setBackColor(rgb(0, 0, 255));
    QCOMPARE(frame.grab().toImage().pixelColor(30, 15), QColor(0, 0, 255));
    label->setTransparent(true);
    QCOMPARE(frame.grab().toImage().pixelColor(30, 15), QColor(255, 0, 0));
    label->setTransparent(false);
    QCOMPARE(frame.grab().toImage().pixelColor(30, 15), QColor(0, 0, 255));
}

// A one-line caption far too long for its label (a word list saved as one line gives a topic
// name of megabytes) is fitted once and then repainted at no cost; measuring it at every
// size on every paint kept the window busy for minutes.
void TestControls::overlongOneLineCaptionCostsLittle()
{
    LabelOnFrame run;
    run.label->setCaption(QString(4 * 1024 * 1024, QLatin1Char('W')));
    // Measured at every paint, these repaints took minutes and ran into the test's time limit
    // (CTest's); fitted once, they take a moment. No clock here: a loaded machine is slow too.
    QImage shown;
    for (int i = 0; i < 20; ++i) {
        run.label->setInk(i % 2 ? rgb(200, 0, 0) : rgb(0, 0, 200));  // a repaint of the caption
        shown = run.image();
    }
    // Something of it is shown, in the ink, and the label keeps its own size.
    bool inked = false;
    for (int y = 10; y < 50 && !inked; ++y)
        for (int x = 10; x < 210 && !inked; ++x)
            inked = shown.pixelColor(x, y).red() > 150 && shown.pixelColor(x, y).green() < 100;
    QVERIFY(inked);
    QCOMPARE(run.label->size(), QSize(200, 40));
}

void TestControls::straightLineFilledAsStroked_data()
{
    QTest::addColumn<QLine>("segment");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("ratio");
    // The bars' separators at every view scale the zoom steps give, on plain and doubled
    // screens, and both directions and orders of the ends.
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0})
        for (qreal width : {1.0, 1.25, 1.5, 2.0, 2.5, 3.75, 6.0}) {
            const QByteArray at = QByteArray::number(width) + " px at " + QByteArray::number(ratio);
            QTest::newRow("down, " + at) << QLine(5, 2, 5, 20) << width << ratio;
            QTest::newRow("up, " + at) << QLine(6, 21, 6, 3) << width << ratio;
            QTest::newRow("right, " + at) << QLine(2, 7, 19, 7) << width << ratio;
            QTest::newRow("left, " + at) << QLine(18, 4, 3, 4) << width << ratio;
        }
}

// The separators are filled instead of stroked, which is only right while both set the same
// pixels.
void TestControls::straightLineFilledAsStroked()
{
    QFETCH(QLine, segment);
    QFETCH(qreal, width);
    QFETCH(qreal, ratio);
    QImage stroked(64, 64, QImage::Format_ARGB32_Premultiplied);
    stroked.setDevicePixelRatio(ratio);
    stroked.fill(Qt::white);
    QImage filled = stroked.copy();
    {
        QPainter painter(&stroked);
        painter.setPen(QPen(Qt::darkBlue, width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(segment);
    }
    const std::optional<QRectF> area = straightStroke(segment, width);
    QVERIFY(area);
    QPainter(&filled).fillRect(*area, Qt::darkBlue);
    QCOMPARE(filled, stroked);
}

namespace {

struct CountingLabel : Label {
    using Label::Label;
    int paints = 0;
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        Label::paintEvent(event);
    }
};

}  // namespace

// A transparent label with nothing to draw (the ones that widen the buttons over the drift's
// bars) leaves what lies beneath as it was, yet still takes the mouse; once it has a caption
// that shows, and a caption taken away is painted away.
void TestControls::blankLabelDrawsNothing()
{
    LabelOnFrame run;
    run.label->setCaption(QString());
    run.label->setTransparent(true);
    const QImage bare = run.image();
    auto *blank = new CountingLabel(&run.frame);
    blank->setGeometry(run.label->geometry());
    blank->setTransparent(true);
    run.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&run.frame));
    for (int i = 0; i < 3; ++i) {
        run.frame.repaint();
        QCOMPARE(run.image(), bare);
    }
    QCOMPARE(run.frame.childAt(blank->geometry().center()), blank);

    blank->setFont(run.label->font());
    blank->setInk(run.label->ink());
    blank->setCaption(QStringLiteral("M&ARCA"));
    const QImage captioned = run.image();
    QVERIFY(blank->paints > 0);
    QVERIFY(captioned != bare);

    blank->setCaption(QString());
    QTRY_COMPARE(run.image(), bare);
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
