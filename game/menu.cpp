// The game menu and its commands: back to the main menu, restart, help, About, and the web
// lookup of the phrase after a game.

#include "game/frm_game.h"
#include "game/announce.h"

#include "core/game_rules.h"
#include "core/platform.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "ui/text_window.h"
#include "ui/word_list_import.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>

namespace qx {

namespace {

// The shortcut is only shown: the screen's key handler acts on the keys, in every state, as
// it always has; a real QAction shortcut would fire twice or while another screen is on top.
QAction *addItem(QMenu *menu, const QString &name, const QString &text, const char *shortcut = nullptr)
{
    QAction *item = menu->addAction(shortcut ? text + QLatin1Char('\t') + QLatin1String(shortcut) : text);
    item->setObjectName(name);
    return item;
}

}  // namespace

void FrmGame::buildMenu()
{
    // Menu items are not widgets, so the caption rows cannot reach them; the language is known
    // when the screen is built.
    const SharedState &s = state();
    const auto L = [&s](const char *spanish, const char *english) {
        return s.eLang(QString::fromUtf8(spanish), QString::fromUtf8(english));
    };
    mMenu = new QMenu(this);
    mMenu->setObjectName(QStringLiteral("mMenu"));
    mMenu->setTitle(L("Menú", "Menu"));
    mBack = addItem(mMenu, QStringLiteral("mBack"), L("Volver a Inicio", "Back to Start"), "F2");
    mReboot = addItem(mMenu, QStringLiteral("mReboot"), L("Reiniciar juego", "Reboot all"), "F3");
    mStats = addItem(mMenu, QStringLiteral("mStats"), L("Estadísticas", "Statistics"), "F4");
    mMenu->addSeparator()->setObjectName(QStringLiteral("Space1"));
    mAuto = mMenu->addMenu(L("Selección", "Selection"));
    mAuto->setObjectName(QStringLiteral("mAuto"));
    mDoWay[0] = addItem(mAuto, QStringLiteral("mDoWay(0)"), QStringLiteral("Manual"), "Ctrl+M");
    mDoWay[1] = addItem(mAuto, QStringLiteral("mDoWay(1)"), L("Repetición", "Repeat"), "Ctrl+R");
    mDoWay[2] = addItem(mAuto, QStringLiteral("mDoWay(2)"), L("Turista", "Tour"), "Ctrl+T");
    mAuto->addSeparator()->setObjectName(QStringLiteral("Space2"));
    mDoWayAll[0] = addItem(mAuto, QStringLiteral("mDoWayAll(0)"), L("Aleatorio", "Any topic"), "Ctrl+A");
    mDoWayAll[1] = addItem(mAuto, QStringLiteral("mDoWayAll(1)"), L("Oculto", "Hidden"));
    for (QAction *way : mDoWay)
        way->setCheckable(true);
    for (QAction *way : mDoWayAll)
        way->setCheckable(true);
    mDoWay[0]->setChecked(true);
    mDoWay[1]->setEnabled(false);
    mDoWay[2]->setEnabled(false);
    mMenu->addSeparator()->setObjectName(QStringLiteral("Space3"));
    mWrite = addItem(mMenu, QStringLiteral("mWrite"), L("Escribir respuesta", "Write answer"), "Ctrl+E");
    mWrite->setEnabled(false);
    buildHintItem();
    mMenu->addSeparator()->setObjectName(QStringLiteral("Space4"));
    mWave = addItem(mMenu, QStringLiteral("mWave"), L("Mostrar sonidos", "Use sounds"), "Ctrl+S");
    mHelpy = addItem(mMenu, QStringLiteral("mHelpy"), L("Primera letra", "First letter"), "Ctrl+L");
    mHide = addItem(mMenu, QStringLiteral("mHide"), L("Letras ocultas", "Hidden letters"), "Ctrl+O");
    mColor = addItem(mMenu, QStringLiteral("mColor"), L("Colores suaves", "Color transition"));
    for (QAction *toggle : {mWave, mHelpy, mHide, mColor})
        toggle->setCheckable(true);
    mMenu->addSeparator()->setObjectName(QStringLiteral("Space5"));
    mAbout = addItem(mMenu, QStringLiteral("mAbout"), L("Acerca", "About"));
    mHelp = addItem(mMenu, QStringLiteral("mHelp"), L("Ayuda", "Help"), "F1");
    mMenu->addSeparator()->setObjectName(QStringLiteral("Space6"));
    QAction *import = addItem(mMenu, QStringLiteral("mImport"),
                              L("Importar listas de palabras…", "Import word lists…"), "F6");
    connect(import, &QAction::triggered, this, [this] { importWordListsInGame(this, state(), platform()); });
    // The game's own voice for a player without a screen reader (game/announce.cpp).
    connectSpeechItem(*this, addItem(mMenu, QStringLiteral("mSpeech"), L("Hablar en voz alta", "Speak aloud")));

    connectMenuHandlers();
}

// The menu's own items, and the two places that open the menu or act like one of its items.
void FrmGame::connectMenuHandlers()
{
    connect(mBack, &QAction::triggered, this, &FrmGame::mBack_Click);
    connect(mReboot, &QAction::triggered, this, &FrmGame::mReboot_Click);
    connect(mStats, &QAction::triggered, this, &FrmGame::mStats_Click);
    connect(mWrite, &QAction::triggered, this, &FrmGame::mWrite_Click);
    connect(mColor, &QAction::triggered, this, &FrmGame::mColor_Click);
    connect(mAbout, &QAction::triggered, this, &FrmGame::mAbout_Click);
    connect(mHelp, &QAction::triggered, this, &FrmGame::mHelp_Click);

    // The background opens the menu with the right button; a left click does nothing.
    for (Picture *back : imgBack) {
        connect(back, &Control::mouseDown, this, [this](Qt::MouseButton button, int, int) {
            fMouseButton = button == Qt::RightButton ? 2 : button == Qt::LeftButton ? 1 : 0;
        });
        connect(back, &Control::mouseUp, this, [this, back](Qt::MouseButton button, int x, int y) {
            if (button == Qt::RightButton && fMouseButton == 2)
                showGameMenu(back->mapToGlobal(back->twipsToLocal(x, y)));
        });
    }
    for (Label *finder : lblFinder) {
        connect(finder, &Control::mouseDown, this, [this] { lblFinder[0]->setInk(state().gColorPressed); });
        // Any button looks the phrase up.
        connect(finder, &Control::mouseUp, this, [this, finder](Qt::MouseButton, int x, int y) {
            lblFinder[0]->setInk(state().gColorButton);
            if (finder->rect().contains(finder->twipsToLocal(x, y)))
                lblFinder_Click(finder == lblFinder[0] ? 0 : 1);
        });
    }
}

void FrmGame::showGameMenu(const QPoint &globalPosition)
{
    mMenu->popup(globalPosition);
}

void FrmGame::mBack_Click()
{
    const SharedState &s = state();
    if (s.gState != 1) {
        eBackStart();
        return;
    }
    if (s.gMistakes >= 4)
        refuseLeaveGame();
    else if (askLeaveGameStillPlaying())
        eBackStart();
}

void FrmGame::eBackStart()
{
    eResetGame();
    const QPixmap picture = backgroundPicture();
    host().showScreen(ScreenId::Menu);
    if (Screen *menu = host().screen(ScreenId::Menu))
        menu->setBackgroundPicture(picture);
    unload();
}

void FrmGame::mReboot_Click()
{
    if (state().gState == 1 && !askLeaveGame())
        return;
    // Before the restart's start-up resets the state the game is told by.
    recordAbandonedGame();
    eRebootGame(host(), ScreenId::Game);
}

void FrmGame::mHelp_Click()
{
    const SharedState &s = state();
    // The player's own manual first, then the one that ships with the game, in the game's
    // language (the other language's when that one is missing).
    QString manual = s.path(QStringLiteral("QX-Manual.txt"));
    const QString shipped[] = {QStringLiteral("QX-Manual-es.txt"), QStringLiteral("QX-Manual-en.txt")};
    for (int i = 0; i < 2 && !eFileExists(manual) && !m_dataFolder.isEmpty(); ++i)
        manual = QDir(m_dataFolder).filePath(shipped[s.gEnglish ? 1 - i : i]);
    if (eFileExists(manual)) {
        // Where nothing on the desktop opens a text file, the game shows the manual itself.
        if (!platform().openFile(manual))
            showManual(manual);
    } else
        platform().messageBox(Platform::Message::Information,
                              s.eLang(QStringLiteral("El archivo de ayuda no se encuentra."),
                                      QStringLiteral("The help file is not found.")));
}

void FrmGame::showManual(const QString &path)
{
    // A manual far larger than the game's own is shown as far as this goes.
    constexpr qint64 kLongestManual = 1 << 20;
    const std::optional<QString> text = readDocument(path, kLongestManual);
    if (!text)
        return;
    const SharedState &s = state();
    TextWindow::show(this, QStringLiteral("frmManual"),
                     s.eLang(QStringLiteral("Quorvix | Ayuda"), QStringLiteral("Quorvix | Help")), *text, s.gColorBase);
}

void FrmGame::mAbout_Click()
{
    const QString version = state().eLang(QStringLiteral(": Versión "), QStringLiteral(": Version "));
    platform().aboutBox(QStringLiteral("Quorvix"),
                        QStringLiteral("Velmora\r\nQuorvix") + version + QStringLiteral("6.0.35"));
}

void FrmGame::lblFinder_Click(int)
{
    const SharedState &s = state();
    const QString url = lookupUrl(s.gPhrase, s.gUseWikipedia);
    if (!platform().openUrl(url))
        platform().messageBox(Platform::Message::Information,
                              s.eLang(QStringLiteral("No hay un navegador que pueda abrir la búsqueda:\r\n"),
                                      QStringLiteral("There is no web browser to open the search:\r\n"))
                                  + url);
}

}  // namespace qx
