// Test-only driver of scripts/screenshots-game: plays on the real game screen (its own widgets,
// rules and timers, with the dialogs answered by FakePlatform) and grabs it to PNG files.
//   game_screenshots OUTPUT_DIR
// writes game-LANG-STATE.png (STATE: new, playing, victory, death) with the first letter design
// and game-LANG-design-N.png (a game in progress in designs 1 to 3), LANG es and en.

#include "app/program.h"
#include "core/text_utils.h"
#include "game/frm_game.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace qx;

namespace {

struct Language {
    const char *code;
    bool english;
    const char *phrase, *topic, *wrong;
};

const Language kLanguages[] = {
    {"es", false, "EL SEÑOR DE LOS ANILLOS", "LIBROS", "QZXWKJ"},
    {"en", true, "THE LORD OF THE RINGS", "BOOKS", "QZXWKJ"},
};

void setUp(SharedState &s, const Language &language, int design)
{
    s.gColorRed = rgb(250, 30, 30);
    s.gColorYellow = rgb(240, 210, 30);
    s.gColorGreen = rgb(30, 180, 30);
    s.gColorBase = s.gColorAccent = kDefaultBase;
    s.gColorPressed = rgb(200, 200, 200);
    s.gColorButton = rgb(250, 250, 250);
    s.gColorInk = rgb(0, 0, 0);
    s.gEnglish = language.english;
    s.gSettingsLoaded = true;
    s.gScore = s.gScoreSaved = 1000;
    s.gDesign = Integer(design);
}

void startGame(FrmGame &g, FakePlatform &platform, const Language &language)
{
    SharedState &s = g.state();
    s.gPhrase = QString::fromUtf8(language.phrase);
    s.gTopicName = QString::fromUtf8(language.topic);
    ePreparePhrase(s, platform);
    g.ePlayNewGame();
}

// Letters typed as a player would: each one through the screen's key press.
void type(FrmGame &g, const QString &letters)
{
    for (const QChar c : letters) {
        // QTest::keyClick cannot type "ñ" in Qt 6.4; the event is built by hand.
        if (c == QChar(0xD1))
            QTest::sendKeyEvent(QTest::Click, &g, Qt::Key_Ntilde, QStringLiteral("ñ"), Qt::NoModifier);
        else
            QTest::keyClick(&g, c.toLatin1());
        QTest::qWait(450);  // the colour flash fades before the next letter
    }
}

void shot(FrmGame &g, const QString &file)
{
    QTest::qWait(200);
    if (!g.grab().save(file))
        qFatal("cannot write %s", qPrintable(file));
    qInfo("wrote %s", qPrintable(file));
}

QString lettersOf(const Language &language)
{
    QString folded = QString::fromUtf8(language.phrase);
    eFoldAccents(folded);
    QString letters;
    for (const QChar c : folded)
        if (c != QLatin1Char(' ') && !letters.contains(c))
            letters += c;
    return letters;
}

void playAll(const QString &out, const Language &language)
{
    const QString prefix = out + QStringLiteral("/game-") + QLatin1String(language.code);
    const QPixmap background(QStringLiteral(":/pictures/background.jpg"));
    for (int design = 0; design < 4; ++design) {
        FakePlatform platform;
        ProgramFolder folder;
        Program program(platform, folder.path(), QStringLiteral("quorvix"), {});
        setUp(program.state(), language, design);
        FrmGame &g = program.frmGame();
        g.setBackgroundPicture(background);
        g.show();
        if (!QTest::qWaitForWindowExposed(&g))
            qFatal("the game window was never shown");
        const QString letters = lettersOf(language);
        if (design > 0) {
            startGame(g, platform, language);
            type(g, letters.left(4) + QLatin1Char('Q'));
            shot(g, prefix + QStringLiteral("-design-%1.png").arg(design + 1));
            continue;
        }
        shot(g, prefix + QStringLiteral("-new.png"));
        startGame(g, platform, language);
        type(g, letters.left(4) + QStringLiteral("QZ"));
        shot(g, prefix + QStringLiteral("-playing.png"));
        type(g, letters.mid(4));
        QTest::qWait(3000);  // the points rise and count into the score
        shot(g, prefix + QStringLiteral("-victory.png"));
        g.eResetGame();
        startGame(g, platform, language);
        type(g, letters.left(3) + QLatin1String(language.wrong));
        QTest::qWait(3000);
        shot(g, prefix + QStringLiteral("-death.png"));
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        qFatal("usage: game_screenshots OUTPUT_DIR");
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    for (const Language &language : kLanguages)
        playAll(out, language);
    return 0;
}
