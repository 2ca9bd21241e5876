/*
 * Drives a whole game table and checks how the sound state is shown, saved and obeyed. Each test
 * builds its own PlayTable, so no state passes between them. The on/off state is gSoundOn; a sound
 * to play is a number left in fSoundNo until tmrSound_Timer takes it. The tests call that slot
 * directly instead of waiting for the timer.
 */
#include "support/play_table.h"

#include <QAction>
#include <QtTest>

using namespace qx;

// The sound toggle, its button and menu item, the settings line, and the sound timer.
class TestSounds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }

    void toggleShowsAndSaves_data();
    void toggleShowsAndSaves();
    void everyWayToToggle();
    void soundsOffPlayNothing();
    void timerPlaysOnlyTheLastRequest();
    void allSevenSoundsAreLoaded();
};

// startOn is the state before the flip, so the other columns describe the opposite one: startOn
// false expects caption U and a saved 1.
void TestSounds::toggleShowsAndSaves_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("startOn");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("line2");
    QTest::newRow("on, Spanish") << false << false << "U" << " Sonidos activados " << "1";
    QTest::newRow("off, Spanish") << false << true << "V" << " Sonidos desactivados " << "0";
    QTest::newRow("on, English") << true << false << "U" << " Sounds on " << "1";
    QTest::newRow("off, English") << true << true << "V" << " Sounds off " << "0";
}

void TestSounds::toggleShowsAndSaves()
{
    QFETCH(bool, english);
    QFETCH(bool, startOn);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    QFETCH(QString, line2);
    PlayTable t(1, english);
    t.s().gSoundOn = startOn;
    t.g.eActiveSound();
    t.g.eChangeSound();
    QCOMPARE(gameControls(t.g).lblWave[0]->caption(), caption);
    QCOMPARE(gameControls(t.g).lblWave[0]->toolTip(), tip);
    QCOMPARE(gameControls(t.g).mWave->isChecked(), !startOn);
    QCOMPARE(t.app.settingsLines().value(1), line2);
}

void TestSounds::everyWayToToggle()
{
    PlayTable t;
    // From off, the four ways below must give on, off, on, off; one that did nothing or fired
    // twice would break the chain.
    t.s().gSoundOn = false;
    t.g.eActiveSound();
    QTest::mouseClick(gameControls(t.g).lblWave[1], Qt::LeftButton);
    QVERIFY(t.s().gSoundOn);
    QTest::mouseClick(gameControls(t.g).lblWave[0], Qt::RightButton);  // any button
    QVERIFY(!t.s().gSoundOn);
    QTest::keyClick(&t.g, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(t.s().gSoundOn);
    gameControls(t.g).mWave->trigger();
    QVERIFY(!t.s().gSoundOn);
    QVERIFY(!gameControls(t.g).mWave->isChecked());
    // The pressed look while the button is held.
    QTest::mousePress(gameControls(t.g).lblWave[1], Qt::LeftButton);
    // Label 1 is pressed but label 0 is read, so the two must change together.
    QCOMPARE(gameControls(t.g).lblWave[0]->ink(), t.s().gColorPressed);
    QTest::mouseRelease(gameControls(t.g).lblWave[1], Qt::LeftButton);
    QCOMPARE(gameControls(t.g).lblWave[0]->ink(), t.s().gColorButton);
}

void TestSounds::soundsOffPlayNothing()
{
    PlayTable t;
    t.s().gSoundOn = false;
    t.start(QStringLiteral("MAMA"));
    // One hit and three strikes here, then three more strikes below bring the death, so the
    // warning and death sounds are tried too.
    t.type(QStringLiteral("mbcd"));
    QVERIFY(!gameControls(t.g).tmrSound.isActive());
    t.type(QStringLiteral("efg"));
    QVERIFY(!gameControls(t.g).tmrSound.isActive());
    QVERIFY(t.platform().sounds.isEmpty());
}

void TestSounds::timerPlaysOnlyTheLastRequest()
{
    PlayTable t;
    t.g.fSoundNo = 4;
    // There is one slot, not a queue: this 1 replaces the 4 before the timer fires.
    t.g.fSoundNo = 1;
    gameControls(t.g).tmrSound.start();
    t.g.tmrSound_Timer();
    QCOMPARE(t.soundsPlayed(), QList<int>{1});
    QCOMPARE(t.g.fSoundNo, Integer(0));
    QVERIFY(!gameControls(t.g).tmrSound.isActive());
    // Sound 7 is loaded but never played; neither is a number out of range.
    for (int n : {7, 0, 9}) {
        t.g.fSoundNo = Integer(n);
        t.g.tmrSound_Timer();
    }
    QCOMPARE(t.platform().sounds.size(), 1);
}

void TestSounds::allSevenSoundsAreLoaded()
{
    PlayTable t;
    // Each entry must lead back to its own number, so two swapped sounds would fail.
    for (int n = 1; n <= 7; ++n)
        QCOMPARE(PlayTable::soundNumber(t.g.fSounds[n]), n);
}

QTEST_MAIN(TestSounds)
#include "tst_sounds.moc"
