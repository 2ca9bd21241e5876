/*
 * Checks the small computations behind the game screen, mostly as tables of input and expected
 * result. Most are plain calls whose outcome depends on the arguments alone. The colour drift is
 * different: driftStep changes the Drift it is given, so it is tested both for single steps and
 * over long runs, where driftComponent picks the component to move. No application object is
 * created, so none of this may depend on one.
 */
#include "core/game_rules.h"

#include <QtTest>

using namespace qx;

// The game screen's computations: title, centring, drift, key faces, blink, lookup address.
class TestGameRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void title_data();
    void title();
    void centring();
    void darkShadeOfBase();
    void guessableCharacters_data();
    void guessableCharacters();
    void keyFacesByRow_data();
    void keyFacesByRow();
    void blink_data();
    void blink();
    void driftTurnsAtItsBounds_data();
    void driftTurnsAtItsBounds();
    void driftStaysInBoundsOverManyTicks();
    void driftComponentCoversAllThree();
    void lookup_data();
    void lookup();
};

void TestGameRules::title_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("classic");
    QTest::addColumn<int>("games");
    QTest::addColumn<bool>("hard");
    QTest::addColumn<bool>("clock");
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("tour");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("expected");

    // The mode arrives in capitals and is shown with only its first letter large. A count of 0
    // games adds no bracket.
    QTest::newRow("arcade at start-up") << "MODO ARCADE" << false << 0 << false << false << 0 << "" << false
                                        << "Quorvix | Modo arcade";
    QTest::newRow("after the first game") << "MODO ARCADE" << false << 1 << false << false << 0 << "" << false
                                          << "Quorvix | Modo arcade [1]";
    // The brackets keep a fixed order: games, hard, clock, tour. The tour text appears for
    // selection 2; the last row passes a text with selection 3 and expects none.
    QTest::newRow("full example, Spanish") << "MODO ARCADE" << false << 3 << true << true << 2 << "Turista 2 de 5"
                                           << false << "Quorvix | Modo arcade [3] [Difícil] [Tiempo] [Turista 2 de 5]";
    QTest::newRow("full example, English") << "ARCADE MODE" << false << 3 << true << true << 2 << "Tour 2/5" << true
                                           << "Quorvix | Arcade mode [3] [Hard] [Time] [Tour 2/5]";
    // Classic mode shows only the clock: no counter, no hard score, no tour.
    QTest::newRow("classic with everything") << "MODO CLÁSICO" << true << 3 << true << true << 2 << "Turista 2 de 5"
                                             << false << "Quorvix | Modo clásico [Tiempo]";
    QTest::newRow("classic, English") << "CLASSIC MODE" << true << 0 << false << false << 0 << "" << true
                                      << "Quorvix | Classic mode";
    QTest::newRow("tour text only for the tour") << "MODO ARCADE" << false << 0 << false << false << 3 << "x"
                                                 << false << "Quorvix | Modo arcade";
}

void TestGameRules::title()
{
    QFETCH(QString, mode);
    QFETCH(bool, classic);
    QFETCH(int, games);
    QFETCH(bool, hard);
    QFETCH(bool, clock);
    QFETCH(int, selection);
    QFETCH(QString, tour);
    QFETCH(bool, english);
    QFETCH(QString, expected);
    // The braces fill the members by position. games and selection are both int, as hard and clock
    // are both bool, so swapping two of them would still compile.
    QCOMPARE(gameTitle({mode, classic, games, hard, clock, selection, tour, english}), expected);
}

void TestGameRules::centring()
{
    // A one-row word ending in slot 5: 3015 wide, Left 5136; heights centre exactly.
    const TwipsRect limit{3000, 720, 8655, 3975};
    // Sideways the frame is not put at the exact middle, which would be 3000 + (8655 - 3015) / 2 =
    // 5820. Between this width and the full one below, 5400 more in width moves the left edge by
    // 2160, two fifths of the difference.
    QCOMPARE(centredFrameLeft(limit, 3015), 5136);
    QCOMPARE(centredFrameTop(limit, 870), 2272);  // 1987.5 - 435 + 720 = 2272.5, half to even
    // 8415 is 120 + 600 x 13 + 495, the right edge of slot 14. The result lies 24 to the left of
    // the limit's own 3000.
    QCOMPARE(centredFrameLeft(limit, 8415), 2976);  // the full design width
}

void TestGameRules::darkShadeOfBase()
{
    // The larger components lose 50: 140 becomes 90 and 220 becomes 170.
    QCOMPARE(darkShade(rgb(20, 140, 220)), rgb(0, 90, 170));
    // Small components are not simply held at 0 after losing 50: 49 becomes 9 and 5 stays 5, while
    // 20 in the case above becomes 0.
    QCOMPARE(darkShade(rgb(5, 255, 49)), rgb(5, 205, 9));
}

void TestGameRules::guessableCharacters_data()
{
    QTest::addColumn<QString>("characters");
    QTest::addColumn<bool>("guessable");
    QTest::newRow("the keyboard's letters") << "ABCDEFGHIJKLMNOPQRSTUVWXYZÑ" << true;
    QTest::newRow("digits") << "0123456789" << true;
    QTest::newRow("accented forms the keys find") << "ÁÀÉÈÍÌÓÒÚÙÜ" << true;
    QTest::newRow("small letters fold the same") << "añü" << true;
    QTest::newRow("punctuation") << "-'.,!?¡¿:;\"()&" << false;
    // No key folds to them: shown from the start rather than never found.
    QTest::newRow("other accented letters") << "ÇÂÃÄÊËÎÏÔÕÖÛÝŠŽ" << false;
    QTest::newRow("signs") << "€$%@#*+=/" << false;
}

void TestGameRules::guessableCharacters()
{
    QFETCH(QString, characters);
    QFETCH(bool, guessable);
    // A row holds many characters and each must give the row's answer, so the failure message
    // names the one that did not.
    for (QChar c : characters)
        QVERIFY2(isGuessable(c) == guessable, qPrintable(QString(c)));
}

void TestGameRules::keyFacesByRow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("normal");
    QTest::addColumn<int>("hover");
    const int light = rgb(230, 230, 230), white = rgb(250, 250, 250), red = rgb(250, 30, 30), base = kDefaultBase;
    // Keys are numbered from 1: the letters take 1 to 27 with Ñ at 15 after N, the digits 1 to 9
    // take 28 to 36, and 0 comes last at 37. Vowels and the digit 1 turn red under the pointer,
    // other letters and digits turn to the base colour.
    QTest::newRow("A") << 1 << light << red;
    QTest::newRow("U") << 22 << light << red;
    QTest::newRow("digit 1") << 28 << light << red;
    QTest::newRow("B") << 2 << white << base;
    QTest::newRow("Ñ") << 15 << white << base;
    QTest::newRow("digit 0") << 37 << white << base;
    QTest::newRow("123") << 38 << light << base;
    QTest::newRow("WRITE") << 40 << light << base;
}

void TestGameRules::keyFacesByRow()
{
    QFETCH(int, key);
    QFETCH(int, normal);
    QFETCH(int, hover);
    // keyFaces takes its colours from this state, so they are set here rather than left to
    // defaults. No row expects the pressed colour, so a face that used it by mistake would fail.
    SharedState s;
    s.gColorRed = rgb(250, 30, 30);
    s.gColorButton = rgb(250, 250, 250);
    s.gColorPressed = rgb(200, 200, 200);
    s.gColorBase = kDefaultBase;
    const KeyFaces faces = keyFaces(key, s);
    QCOMPARE(faces.normal, normal);
    QCOMPARE(faces.hover, hover);
}

void TestGameRules::blink_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("next");
    // The caption is the only state of the blink: the dots it already has decide the next step,
    // from none to three on each side and then back to the bare word.
    QTest::newRow("es 0") << "JUGANDO" << false << ". JUGANDO .";
    QTest::newRow("es 1") << ". JUGANDO ." << false << ".. JUGANDO ..";
    QTest::newRow("es 2") << ".. JUGANDO .." << false << "... JUGANDO ...";
    QTest::newRow("es 3") << "... JUGANDO ..." << false << "JUGANDO";
    QTest::newRow("en 3") << "... PLAYING ..." << true << "PLAYING";
    QTest::newRow("en 0") << "PLAYING" << true << ". PLAYING .";
    // The language selects the word that blinks, so a caption with the other language's word comes
    // back unchanged, as does any other text.
    QTest::newRow("other language left alone") << "JUGANDO" << true << "JUGANDO";
    QTest::newRow("end text left alone") << "¡VICTORIA!" << false << "¡VICTORIA!";
}

void TestGameRules::blink()
{
    QFETCH(QString, caption);
    QFETCH(bool, english);
    QFETCH(QString, next);
    QCOMPARE(nextBlink(caption, english), next);
}

void TestGameRules::driftTurnsAtItsBounds_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("downAfter");
    QTest::newRow("low red rises") << 20 << 140 << 220 << false << 0 << 23 << false;
    // The direction is settled before the step of 3 is taken: a falling 60 turns and becomes 63,
    // not 57.
    QTest::newRow("at 60 turns up") << 60 << 100 << 100 << true << 0 << 63 << false;
    QTest::newRow("at 240 turns down") << 240 << 20 << 20 << false << 0 << 237 << true;
    // A component can also turn while inside 60 to 240, when the colour as a whole is too light.
    // Here green is rising at 130 and goes down to 127.
    QTest::newRow("too light turns down") << 130 << 130 << 130 << false << 1 << 127 << true;
    QTest::newRow("pale blue turns down") << 70 << 70 << 190 << false << 0 << 67 << true;
    QTest::newRow("in between keeps going") << 100 << 20 << 20 << true << 0 << 97 << true;
}

void TestGameRules::driftTurnsAtItsBounds()
{
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(bool, down);
    QFETCH(int, k);
    QFETCH(int, after);
    QFETCH(bool, downAfter);
    // All three components start in the same direction, but a step is checked only on component k.
    Drift d{{r, g, b}, {down, down, down}};
    driftStep(d, k);
    QCOMPARE(int(d.rgb[k]), after);
    QCOMPARE(d.down[k], downAfter);
}

void TestGameRules::driftStaysInBoundsOverManyTicks()
{
    // From the base colour, with every component's start below, inside and above the bounce.
    const std::array<Long, 3> starts[] = {{20, 140, 220}, {0, 0, 0}, {255, 255, 255}, {250, 10, 130}};
    for (const auto &start : starts) {
        // The empty braces set every direction to rising, so the start at 255 must turn on its
        // first step or leave the byte.
        Drift d{start, {}};
        std::array<bool, 3> settled{};
        quint32 seed = 12345;
        for (int tick = 0; tick < 50000; ++tick) {
            // A fixed seed makes a failure repeatable, and the unsigned arithmetic wraps by
            // definition. The shift leaves 24 bits, so dividing by 2^24 gives a value from 0 up to
            // but not including 1.
            seed = seed * 1664525u + 1013904223u;
            const int k = driftComponent((seed >> 8) / double(1 << 24));
            driftStep(d, k);
            for (int c = 0; c < 3; ++c) {
                QVERIFY2(d.rgb[c] >= 0 && d.rgb[c] <= 255, qPrintable(QString::number(d.rgb[c])));
                // Until a component has first come within 60 to 240 it only has to stay in a byte,
                // since some starts lie outside those bounds.
                if (d.rgb[c] >= 60 && d.rgb[c] <= 240)
                    settled[c] = true;
                // One step past a bound is allowed, because the turn comes with the next step: a
                // rising 239 reaches 242 before it goes down.
                if (settled[c])
                    QVERIFY2(d.rgb[c] >= 57 && d.rgb[c] <= 243, qPrintable(QString::number(d.rgb[c])));
            }
            // The packed colour always carries each component in its own byte.
            const Long c = driftColour(d);
            QCOMPARE(redOf(c), int(d.rgb[0]));
            QCOMPARE(blueOf(c), int(d.rgb[2]));
        }
        // Without this the narrower check could pass by never being applied, for a component that
        // never came inside the bounds.
        QVERIFY(settled[0] && settled[1] && settled[2]);
    }
}

void TestGameRules::driftComponentCoversAllThree()
{
    // Each component gets a third of the range: 0.34 x 3 = 1.02 gives 1, and 0.99999 x 3 = 2.99997
    // must give 2, since rounding up would name a fourth component.
    QCOMPARE(driftComponent(0.0), 0);
    QCOMPARE(driftComponent(0.34), 1);
    QCOMPARE(driftComponent(0.99999), 2);
}

void TestGameRules::lookup_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("wikipedia");
    QTest::addColumn<QString>("url");
    // The phrase is put in small letters before it is encoded as UTF-8, so Ñ appears as the two
    // bytes of ñ, %C3%B1, and a blank as %20, not as a plus sign.
    QTest::newRow("Bing") << QStringLiteral("EL SEÑOR DE LOS ANILLOS") << false
                          << "https://www.bing.com/search?q=el%20se%C3%B1or%20de%20los%20anillos";
    QTest::newRow("Wikipedia") << QStringLiteral("EL SEÑOR DE LOS ANILLOS") << true
                               << "https://es.wikipedia.org/wiki/el%20se%C3%B1or%20de%20los%20anillos";
    // Characters a topic file may hold cannot add a parameter, a fragment or a path.
    QTest::newRow("query stays one value") << "A&B=C#D" << false << "https://www.bing.com/search?q=a%26b%3Dc%23d";
    // The dots stay as they are, but the slash becomes %2F, so the phrase remains a single part of
    // the path.
    QTest::newRow("page name stays one name") << "../X?Y#Z" << true
                                              << "https://es.wikipedia.org/wiki/..%2Fx%3Fy%23z";
}

void TestGameRules::lookup()
{
    QFETCH(QString, phrase);
    QFETCH(bool, wikipedia);
    QFETCH(QString, url);
    // The address is compared as text, so the exact escapes count, including their capital hex
    // digits.
    QCOMPARE(lookupUrl(phrase, wikipedia), url);
}

QTEST_APPLESS_MAIN(TestGameRules)
#include "tst_game_rules.moc"
