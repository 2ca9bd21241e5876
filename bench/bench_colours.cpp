// The two colour routines that run most often: ePutNewColor ten times a second with the colour
// transition on, eRestoreColor on every mouse move over the screen.

#include "app/program.h"
#include "game/frm_game.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"

#include <QtTest>

using namespace qx;

class BenchColours : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void putNewColorChanging();
    void putNewColorUnchanged();
    void putNewColorAndPaint();
    void restoreColorAfterHover();
    void restoreColorNothingToDo();

private:
    FakePlatform m_platform;
    ProgramFolder m_folder;
    std::unique_ptr<Program> m_program;
    FrmGame *m_game = nullptr;
};

void BenchColours::init()
{
    m_program = std::make_unique<Program>(m_platform, m_folder.path(), QStringLiteral("quorvix"), QStringList{});
    SharedState &s = m_program->state();
    s.setStartColours();
    s.gSettingsLoaded = true;
    m_game = &m_program->frmGame();
    // The picture the menu hands on to the game screen, as in every real game: the bars are
    // drawn over it.
    const QPixmap background(QStringLiteral(":/pictures/background.jpg"));
    QVERIFY(!background.isNull());
    m_game->setBackgroundPicture(background);
    m_game->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_game));
}

void BenchColours::cleanup()
{
    m_program.reset();
}

// A drift step: a new colour every time, so every control repaints.
void BenchColours::putNewColorChanging()
{
    int step = 0;
    QBENCHMARK {
        m_game->ePutNewColor(rgb(20 + (step % 3) * 3, 140, 220));
        ++step;
    }
}

// What a drift tick costs in all: the routine, then the paint of what it changed.
void BenchColours::putNewColorAndPaint()
{
    int step = 0;
    QBENCHMARK {
        m_game->ePutNewColor(rgb(20 + (step % 3) * 3, 140, 220));
        QCoreApplication::processEvents();
        ++step;
    }
}

// The drift off: the same accent ten times a second.
void BenchColours::putNewColorUnchanged()
{
    QBENCHMARK {
        m_game->ePutNewColor(kDefaultBase);
    }
}

// The mouse leaving a hovered key: one key repainted back, 79 untouched.
void BenchColours::restoreColorAfterHover()
{
    QBENCHMARK {
        gameControls(*m_game).shpKey[1]->setFillColor(m_game->fKeyColors[1].hover);
        gameControls(*m_game).lblKey[1]->setInk(rgb(250, 250, 250));
        m_game->eClearKeyHover();
    }
}

void BenchColours::restoreColorNothingToDo()
{
    QBENCHMARK {
        m_game->eClearKeyHover();
    }
}

QTEST_MAIN(BenchColours)
#include "bench_colours.moc"
