// What a drift tick costs, with the window painted whole, when the bars' captions need their
// outline (the drift's lightest shades) beside one that needs none (the default base); and
// what one zoom step costs the game screen (every control placed again, every font scaled,
// the window painted).

#include "app/program.h"
#include "game/frm_game.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"
#include "ui/view_scale.h"

#include <QtTest>

using namespace qx;

class BenchCaptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void driftTick_data();
    void driftTick();
    void zoomStep();

private:
    FakePlatform m_platform;
    ProgramFolder m_folder;
    std::unique_ptr<Program> m_program;
    FrmGame *m_game = nullptr;
};

void BenchCaptions::init()
{
    m_program = std::make_unique<Program>(m_platform, m_folder.path(), QStringLiteral("quorvix"), QStringList{});
    SharedState &s = m_program->state();
    s.setStartColours();
    s.gSettingsLoaded = true;
    m_game = &m_program->frmGame();
    m_game->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_game));
}

void BenchCaptions::cleanup()
{
    m_program.reset();
}

void BenchCaptions::driftTick_data()
{
    QTest::addColumn<Long>("accent");
    QTest::newRow("base, no outline") << kDefaultBase;
    QTest::newRow("light yellow, outlined") << rgb(236, 236, 61);
}

// The routine and the paint of what it changed, a new shade every time.
void BenchCaptions::driftTick()
{
    QFETCH(Long, accent);
    int step = 0;
    QBENCHMARK {
        m_game->ePutNewColor(accent + rgb((step % 3) * 3, 0, 0));
        m_game->repaint();
        ++step;
    }
}

void BenchCaptions::zoomStep()
{
    WindowView *view = WindowView::of(m_game);
    bool smaller = false;
    QBENCHMARK {
        smaller = !smaller;
        view->setZoom(smaller ? 0.9 : 1.0);
        m_game->repaint();
    }
}

QTEST_MAIN(BenchCaptions)
#include "bench_captions.moc"
