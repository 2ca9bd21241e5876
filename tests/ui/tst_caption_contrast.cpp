/*
 * Tests the legibility of captions as numbers, with tables of colour pairs, and as pixels, on
 * pictures grabbed from real screens. The pixel tests share one path: groundBehind gives the
 * colour under a label, areaOf its place in the window, and measure rates the label's pixels
 * against that colour. The drift test first searches the accents that can be reached, then paints
 * the game screen with just the two extremes of contrast against white.
 */
#include "core/game_rules.h"
#include "screens/frm_start.h"
#include "support/play_table.h"
#include "support/started_program.h"
#include "ui/caption_contrast.h"
#include "ui/controls.h"

#include <QtTest>
#include <vector>

using namespace qx;

namespace {

// How a caption stands out from its ground, measured on its pixels as drawn: the share of the
// caption's pixels (those not of the ground's colour) that reach 3:1 against the ground, and
// the best contrast among them. White on yellow alone has no pixel at 3:1.
struct Measured {
    // 1 is the ratio of two equal colours, the lowest there is, so an area without caption pixels
    // fails both checks of the tests.
    double share = 0, best = 1;
};

Measured measure(const QImage &image, const QRect &area, const QColor &ground)
{
    int caption = 0, standing = 0;
    Measured m;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are added up, and a sum below 24 still counts as
            // ground. On (255, 200, 0), a pixel of (250, 190, 5) differs by 20 and is skipped;
            // (245, 190, 5) differs by 25 and is counted.
            if (qAbs(c.red() - ground.red()) + qAbs(c.green() - ground.green()) + qAbs(c.blue() - ground.blue()) < 24)
                continue;
            ++caption;
            const double ratio = contrastRatio(c, ground);
            m.best = qMax(m.best, ratio);
            if (ratio >= kMinimumCaptionContrast)
                ++standing;
        }
    }
    // With no caption pixel the share is 0, which avoids dividing by zero.
    m.share = caption ? double(standing) / caption : 0;
    return m;
}

// A caption's pixels in its window's picture.
QRect areaOf(const QWidget *label)
{
    // The rectangle is in the window's coordinates, so it fits only a grab of that whole window,
    // with one image pixel per unit.
    return QRect(label->mapTo(label->window(), QPoint()), label->size());
}

// Every accent the slow drift can reach from the default base, whatever the random picks.
std::vector<Long> driftAccents()
{
    // One bit for each state, a colour together with its three direction flags: 256 * 256 * 256 *
    // 8 is 134,217,728 bits, or 16 MiB.
    std::vector<bool> seen(256 * 256 * 256 * 8);
    std::vector<Drift> queue;
    const auto index = [](const Drift &d) {
        const int flags = (d.down[0] ? 1 : 0) | (d.down[1] ? 2 : 0) | (d.down[2] ? 4 : 0);
        // Gives each state its own place: the colour (1, 0, 0) with no flag set lands at 65,536 *
        // 8 = 524,288, and with down[0] set at 524,289.
        return ((size_t(d.rgb[0]) * 256 + size_t(d.rgb[1])) * 256 + size_t(d.rgb[2])) * 8 + size_t(flags);
    };
    const Drift start{{redOf(kDefaultBase), greenOf(kDefaultBase), blueOf(kDefaultBase)}, {false, false, false}};
    queue.push_back(start);
    // A state is marked when it is queued, not when it is taken out, so it enters the queue once
    // and the search ends.
    seen[index(start)] = true;
    std::vector<bool> colours(256 * 256 * 256);
    std::vector<Long> accents;
    while (!queue.empty()) {
        const Drift d = queue.back();
        queue.pop_back();
        const Long colour = driftColour(d);
        // The same colour can come up with other direction flags; it is listed once, while the
        // search still goes on from each of those states.
        if (!colours[size_t(colour)]) {
            colours[size_t(colour)] = true;
            accents.push_back(colour);
        }
        // Stepping each of the three channels in turn covers whatever channel a random pick could
        // take.
        for (int k = 0; k < 3; ++k) {
            Drift next = d;
            driftStep(next, k);
            if (next.rgb[k] < 0 || next.rgb[k] > 255)
                continue;  // never happens; the bound keeps the table's index honest
            if (!seen[index(next)]) {
                seen[index(next)] = true;
                queue.push_back(next);
            }
        }
    }
    return accents;
}

}  // namespace

// Captions whose design colours are too close for reading get an outline that reaches 3:1.
class TestCaptionContrast : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void contrastRatio_data();
    void contrastRatio();
    void outline_data();
    void outline();
    void fontPanelCaptions();
    void driftExtremes();
};

void TestCaptionContrast::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");

    QTest::newRow("black and white") << QColor(0, 0, 0) << QColor(255, 255, 255) << 21.0;
    QTest::newRow("the same colour") << QColor(20, 140, 220) << QColor(20, 140, 220) << 1.0;
    // The font panel's buttons: white on its yellow.
    QTest::newRow("white on the panel's yellow") << QColor(255, 255, 255) << QColor(255, 200, 0) << 1.55;
    // The row above with its colours swapped: the ratio must not depend on which one is the ink.
    QTest::newRow("either order") << QColor(255, 200, 0) << QColor(255, 255, 255) << 1.55;
    QTest::newRow("white on the default base") << QColor(250, 250, 250) << QColor(20, 140, 220) << 3.46;
    QTest::newRow("mid grey on white") << QColor(118, 118, 118) << QColor(255, 255, 255) << 4.54;
}

void TestCaptionContrast::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The rows give two decimals, so the result is rounded first: 1.554 becomes 1.55. The qx:: is
    // needed because the test method of the same name hides the function here.
    QCOMPARE(std::round(qx::contrastRatio(a, b) * 100) / 100, ratio);
}

void TestCaptionContrast::outline_data()
{
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QColor>("outline");  // invalid: none

    QTest::newRow("white on yellow: dark edge") << QColor(255, 255, 255) << QColor(255, 200, 0) << QColor(0, 0, 0);
    QTest::newRow("white on khaki: dark edge") << QColor(250, 250, 250) << QColor(201, 201, 108) << QColor(0, 0, 0);
    QTest::newRow("black on yellow: none") << QColor(0, 0, 0) << QColor(255, 200, 0) << QColor();
    QTest::newRow("white on the base: none") << QColor(250, 250, 250) << QColor(20, 140, 220) << QColor();
    QTest::newRow("navy on black: light edge") << QColor(0, 0, 90) << QColor(0, 0, 0) << QColor(255, 255, 255);
    // Ink equal to its ground is the extreme case: nothing of the caption would show without the
    // edge.
    QTest::newRow("white on white: dark edge") << QColor(255, 255, 255) << QColor(255, 255, 255) << QColor(0, 0, 0);
}

void TestCaptionContrast::outline()
{
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    QFETCH(QColor, outline);
    const std::optional<QColor> got = captionOutline(ink, ground);
    // An invalid QColor in the row stands for no outline, so both sides must agree on whether
    // there is one before the colours are compared.
    QCOMPARE(got.has_value(), outline.isValid());
    if (got) {
        QCOMPARE(*got, outline);
        QVERIFY(qx::contrastRatio(*got, ground) >= kMinimumCaptionContrast);
    }
}

void TestCaptionContrast::fontPanelCaptions()
{
    // Without the rounded font the start-up screen stops on its yellow panel.
    StartedProgram p;
    // Takes out the font that StartedProgram's constructor reported as installed; it has to happen
    // before start().
    p.platform.installedFonts.clear();
    p.program.start();
    auto *start = static_cast<FrmStart *>(p.program.screen(ScreenId::Start));
    QWidget *panel = start->findChild<QWidget *>(QStringLiteral("frmeFont"));
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), 5000);
    const QImage image = start->grab().toImage();
    for (const char *name : {"lblManual", "lblContinue", "lblAction"}) {
        const auto *label = start->findChild<Label *>(QLatin1String(name));
        QVERIFY(label);
        const std::optional<QColor> ground = groundBehind(label);
        // Comparing optionals also fails when no ground was found, so the lines below can
        // dereference it.
        QCOMPARE(ground, std::optional<QColor>(QColor(255, 200, 0)));
        // The ratio of the plain ink goes only to the log; the checks are on the pixels as drawn.
        const double design = qx::contrastRatio(toQColor(label->ink()), *ground);
        const Measured m = measure(image, areaOf(label), *ground);
        qInfo("%s: ink on ground %.2f:1; drawn, %.0f %% of its pixels reach 3:1 (best %.2f:1)", name, design,
              m.share * 100, m.best);
        QVERIFY(m.best >= kMinimumCaptionContrast);
        // One pixel at 3:1 would satisfy the check on the best, so the share asks for more: of
        // 1,000 caption pixels, at least 400 must reach it.
        QVERIFY2(m.share >= 0.4, qPrintable(QString::number(m.share)));
    }
}

void TestCaptionContrast::driftExtremes()
{
    const std::vector<Long> accents = driftAccents();
    const QColor white = toQColor(rgb(250, 250, 250));
    // Orders the accents by their contrast with the near-white (250, 250, 250), so the minimum is
    // the accent on which white is hardest to read.
    const auto byContrast = [&white](Long a, Long b) {
        return qx::contrastRatio(white, toQColor(a)) < qx::contrastRatio(white, toQColor(b));
    };
    // The list is never empty, as the search puts in the starting colour first, so both results
    // can be dereferenced.
    const Long lightest = *std::min_element(accents.begin(), accents.end(), byContrast);
    const Long darkest = *std::max_element(accents.begin(), accents.end(), byContrast);
    qInfo("the drift reaches %zu accents; white on the lightest %s is %.2f:1, on the darkest %s %.2f:1",
          accents.size(), qPrintable(toQColor(lightest).name()), qx::contrastRatio(white, toQColor(lightest)),
          qPrintable(toQColor(darkest).name()), qx::contrastRatio(white, toQColor(darkest)));

    PlayTable t(1, true);
    t.start(QStringLiteral("MAMA"));
    FrmGame &g = t.g;
    for (const Long accent : {lightest, darkest}) {
        g.ePutNewColor(accent);
        // Grabbed again for each accent, after the new colour is set, so that ground and pixels
        // belong to the same accent.
        const QImage image = g.grab().toImage();
        for (Label *label : {gameControls(g).lblStatus, gameControls(g).lblScore, gameControls(g).lblMode, gameControls(g).lblPlay[0]}) {
            const std::optional<QColor> ground = groundBehind(label);
            // Stops with the label's name when no ground is found, before the optional is
            // dereferenced.
            QVERIFY2(ground, qPrintable(label->objectName()));
            const Measured m = measure(image, areaOf(label), *ground);
            qInfo("%s on %s: ink on ground %.2f:1; drawn, %.0f %% of its pixels reach 3:1 (best %.2f:1)",
                  qPrintable(label->objectName()), qPrintable(ground->name()),
                  qx::contrastRatio(toQColor(label->ink()), *ground), m.share * 100, m.best);
            QVERIFY(m.best >= kMinimumCaptionContrast);
            QVERIFY2(m.share >= 0.4, qPrintable(QString::number(m.share)));
        }
    }
}

QTEST_MAIN(TestCaptionContrast)
#include "tst_caption_contrast.moc"
