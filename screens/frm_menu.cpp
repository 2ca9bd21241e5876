/*
 * Builds the start menu and routes each choice to its screen. A bar is a coloured shape with a
 * caption label and a wider, empty label stacked over it, all above the background picture. Clicks
 * on the bars and their letter keys meet in lblOption_Click, which sets the game mode, shows the
 * chosen screen, passes the picture on and unloads the menu. fHoverIndex and fPressed carry the
 * hover state between the mouse handlers, and eFallColor brings the bars back to rest.
 */
#include "screens/frm_menu.h"

#include "ui/accessibility.h"
#include "ui/captions.h"
#include "ui/controls.h"
#include "ui/fonts.h"

#include <QKeyEvent>

namespace qx {

namespace {

// Both texts are UTF-8 bytes with accented letters, so they pass through QString::fromUtf8 before
// they reach a label.
struct Option {
    const char *caption;
    const char *toolTip;
};

// The four options in bar order; the hit areas 4-7 carry the same tooltips.
const Option kOptions[4] = {
    {"MODO &ARCADE", " Jugar con temas guardados en el juego "},
    {"MODO &CLÁSICO", " Jugar con temas improvisados por el usuario "},
    {"&INVENTOR", " Crea nuevos temas para jugar en el modo arcade "},
    {"AJU&STES", " Cambiar preferencias del juego "},
};

// Tops of the bars in twips, 720 apart: with bars 630 high, 90 remain as the gap between two.
// Shapes, captions and hit areas are all placed from these values, so a bar moves as a whole.
constexpr int kBarTops[4] = {840, 1560, 2280, 3000};

}  // namespace

FrmMenu::FrmMenu(WindowHost &host, SharedState &state, Platform &platform)
    : Screen(host, state, platform, ScreenId::Menu)
{
    setWindowTitle(QStringLiteral("Quorvix | Inicio"));
    setWindowTwipsSize(this, 4935, 3855);
    setBackColor(rgb(255, 255, 255));

    // Created back to front: picture, bars, then the labels that take the mouse.
    imgBack = new Picture(this);
    imgBack->setObjectName(QStringLiteral("imgBack"));
    imgBack->setTwipsGeometry(0, 0, 7815, 4455);
    connect(imgBack, &Control::mouseMove, this, &FrmMenu::imgBack_MouseMove);

    // Shapes are numbered from 4 so that a bar and its hit area share an index. Slots 0-3 of
    // shpOption stay null, so a loop over the bars has to run from 4 to 7.
    for (int bar = 4; bar < 8; ++bar) {
        shpOption[bar] = new Shape(this, Shape::RoundedRectangle);
        shpOption[bar]->setObjectName(controlName(QStringLiteral("shpOption"), bar));
        shpOption[bar]->setBorderWidth(0);
        shpOption[bar]->setTwipsGeometry(240, kBarTops[bar - 4], 4470, 630);
    }

    lblWelcome = new Label(this, QStringLiteral("INICIO"));
    lblWelcome->setObjectName(QStringLiteral("lblWelcome"));
    lblWelcome->setTransparent(true);
    lblWelcome->setAlignment(Qt::AlignCenter);
    lblWelcome->setFont(screenFont(kRoundedFamily, 20.25));
    lblWelcome->setTwipsGeometry(240, 240, 4455, 495);
    for (int i = 0; i < 4; ++i) {
        const QString toolTip = QString::fromUtf8(kOptions[i].toolTip);
        addOptionLabel(i, QString::fromUtf8(kOptions[i].caption), toolTip, 480, kBarTops[i] + 60, 3975, 495);
        // Made after its caption, the hit area lies over it and gets the mouse first. For i = 1
        // this is label 5 over caption 1, both on the bar whose top is 1560.
        addOptionLabel(i + 4, QString(), toolTip, 240, kBarTops[i], 4455, 615);
        makeAccessibleButton(lblOption[i + 4], lblOption[i]);
        // Picks the i-th letter, so option 2 (INVENTOR) gets I. formKeyDown handles the same
        // letters, and the two must agree.
        setAccessibleShortcut(lblOption[i + 4], QString(QLatin1Char("ACIS"[i])));
    }

    // Beside the four options of the design, small in the heading's row: the statistics (T),
    // which open over the menu, and network play (R). Made after the bars, so that the first
    // Tab stop, and the first key press of a screen reader's player, is still MODO ARCADE.
    lblStats = addHeaderLink(QStringLiteral("lblStats"), QStringLiteral("ES&TADÍSTICAS"),
                             QStringLiteral(" Ver las estadísticas de las partidas "), 300, Qt::AlignLeft);
    connect(lblStats, &Control::clicked, this, [this] { this->host().showScreen(ScreenId::Stats); });
    setAccessibleShortcut(lblStats, QStringLiteral("T"));
    lblNetwork = addHeaderLink(QStringLiteral("lblNetwork"), state.eLang(QStringLiteral("EN &RED"), QStringLiteral("NETWO&RK")),
                               state.eLang(QStringLiteral(" Jugar en varios ordenadores "), QStringLiteral(" Play across computers ")),
                               3435, Qt::AlignRight);
    connect(lblNetwork, &Control::clicked, this, &FrmMenu::openNetworkPlay);
    setAccessibleShortcut(lblNetwork, QStringLiteral("R"));
    // The other language, named in its own words, under the bars: L in both.
    lblLanguage = addHeaderLink(QStringLiteral("lblLanguage"), state.eLang(QStringLiteral("ENG&LISH"), QString::fromUtf8("ESPAÑO&L")),
                                state.eLang(QString::fromUtf8(" Cambiar el juego al inglés "),
                                            QString::fromUtf8(" Switch the game to Spanish ")),
                                3435, Qt::AlignRight);
    // Takes the link out of the heading's row, where addHeaderLink put it. 3615 is where the last
    // hit area ends (3000 + 615), so the two do not overlap.
    lblLanguage->setTwipsGeometry(3435, 3615, 1260, 240);
    // Heard in the interface's own language, as everything a screen reader says here.
    lblLanguage->setAccessibleName(state.eLang(QString::fromUtf8("inglés"), QStringLiteral("Spanish")));
    connect(lblLanguage, &Control::clicked, this, &FrmMenu::switchLanguage);
    setAccessibleShortcut(lblLanguage, QStringLiteral("L"));
}

void FrmMenu::switchLanguage()
{
    host().switchLanguage();
}

Label *FrmMenu::addHeaderLink(const QString &name, const QString &caption, const QString &toolTip, int left,
                              Qt::Alignment alignment)
{
    Label *label = new Label(this, caption);
    label->setObjectName(name);
    label->setTransparent(true);
    // The caller picks the left or right side only; the vertical centring keeps the links of one
    // row level.
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setFont(screenFont(kRoundedFamily, 8.25));
    label->setToolTip(toolTip);
    label->setTwipsGeometry(left, 360, 1260, 255);
    label->setWordWrap(false);
    label->setShrinkToFit(true);
    makeAccessibleButton(label, label);
    return label;
}

// Creates one option label and wires its mouse signals. Each lambda captures index by value, so
// the eight labels share four handlers and are told apart by number alone. The form owns the label
// as its Qt parent; lblOption only points to it.
Label *FrmMenu::addOptionLabel(int index, const QString &caption, const QString &toolTip, int left, int top, int width,
                               int height)
{
    Label *label = new Label(this, caption);
    label->setObjectName(controlName(QStringLiteral("lblOption"), index));
    label->setTransparent(true);
    label->setInk(rgb(255, 255, 255));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(screenFont(kRoundedFamily, 20.25));
    label->setToolTip(toolTip);
    label->setTwipsGeometry(left, top, width, height);
    connect(label, &Control::clicked, this, [this, index] { lblOption_Click(index); });
    connect(label, &Control::mouseMove, this, [this, index] { lblOption_MouseMove(index); });
    connect(label, &Control::mouseDown, this, [this, index] { lblOption_MouseDown(index); });
    connect(label, &Control::mouseUp, this, [this, index] { lblOption_MouseUp(index); });
    lblOption[index] = label;
    return label;
}

void FrmMenu::formLoad()
{
    applyEnglishCaptions();
    eFallColor();
}

void FrmMenu::setBackgroundPicture(const QPixmap &picture)
{
    imgBack->setPicture(picture);
}

QPixmap FrmMenu::backgroundPicture() const
{
    return imgBack->picture();
}

// The arcade bar (4) rests in red and the others in the base colour, so code that ends a hover
// must ask here instead of assuming one colour.
Long FrmMenu::restingColour(int bar)
{
    return bar == 4 ? state().gColorRed : state().gColorBase;
}

void FrmMenu::eFallColor()
{
    for (int bar = 4; bar < 8; ++bar)
        shpOption[bar]->setFillColor(restingColour(bar));
    // Without this reset, coming back to the bar just left would look like no change to
    // lblOption_MouseMove, and the bar would stay unlit.
    fHoverIndex = kNoBar;
}

void FrmMenu::eLoadPaper()
{
    if (Screen *game = host().screen(ScreenId::Game))
        game->setBackgroundPicture(imgBack->picture());
}

void FrmMenu::lblOption_Click(int index)
{
    static constexpr ScreenId kTargets[4] = {ScreenId::Game, ScreenId::Game, ScreenId::Inventor, ScreenId::Options};
    // Folds captions and hit areas onto one option: 1 and 5 both give 1, the classic game.
    const int option = index % 4;
    const ScreenId target = kTargets[option];
    // Set before the game screen loads: its load reads the mode.
    if (target == ScreenId::Game)
        state().gClassicMode = option == 1;
    host().showScreen(target);
    Screen *chosen = host().screen(target);
    // A screen that this build does not have yet opens nothing, and the menu stays, so the
    // player is never left without a window.
    if (!chosen)
        return;
    if (target == ScreenId::Game)
        eLoadPaper();
    else
        chosen->setBackgroundPicture(imgBack->picture());
    // Comes last because the picture handed over above is still read from this menu's imgBack.
    unload();
}

void FrmMenu::openNetworkPlay()
{
    handOverTo(ScreenId::NetPlay);
}

void FrmMenu::lblOption_MouseMove(int index)
{
    // A caption counts as its bar: label 2 becomes bar 6, so moving between a caption and its hit
    // area is no change of bar.
    const int bar = index < 4 ? index + 4 : index;
    // While a button is held the highlight stays where it was, and further moves inside the lit
    // bar repaint nothing.
    if (fPressed || bar == fHoverIndex)
        return;
    fHoverIndex = bar;
    for (int other = 4; other < 8; ++other)
        shpOption[other]->setFillColor(other == bar ? state().gColorGreen : restingColour(other));
}

void FrmMenu::lblOption_MouseDown(int)
{
    fPressed = true;
}

void FrmMenu::lblOption_MouseUp(int)
{
    fPressed = false;
}

void FrmMenu::imgBack_MouseMove()
{
    eFallColor();
}

// Compares the key alone, without modifiers, so A and Alt+A both start the arcade game. Returning
// false reports the key as not handled.
bool FrmMenu::formKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_A:
        lblOption_Click(0);
        return true;
    case Qt::Key_C:
        lblOption_Click(1);
        return true;
    case Qt::Key_I:
        lblOption_Click(2);
        return true;
    case Qt::Key_S:
        lblOption_Click(3);
        return true;
    case Qt::Key_R:
        openNetworkPlay();
        return true;
    case Qt::Key_T:
        host().showScreen(ScreenId::Stats);
        return true;
    case Qt::Key_L:
        switchLanguage();
        return true;
    default:
        return false;
    }
}

}  // namespace qx
