#include "screens/frm_start.h"

#include "core/colour_file.h"
#include "core/platform.h"
#include "core/save_leftovers.h"
#include "core/settings.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/topics.h"
#include "ui/accessibility.h"
#include "ui/background_picture.h"
#include "ui/captions.h"
#include "ui/controls.h"
#include "ui/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <cmath>
#include <future>

namespace qx {

namespace {

// Where the font panel sends a player who has no font file beside the game.
const QString kMakerSoftwarePage = QStringLiteral("https://velmora.example/software");

// How long the load waits for the window's first paint before it goes on without it.
constexpr int kPaintWait = 500;

constexpr int kLineEnd = 5800;       // the progress line is full from here on
constexpr int kLineStep = 120;       // per tick
constexpr int kSubBounceFrom = 4450; // the subtitle stops sliding once it gets this far
constexpr int kSubSlideStep = 100;
constexpr int kSubBounceBack = 30;

constexpr Long kPanelYellow = rgb(255, 200, 0);
constexpr Long kPressedGrey = rgb(224, 224, 224);
constexpr Long kHighlightBorder = rgb(192, 192, 192);

// A picture of the game's own, decoded on a thread of its own (or, where no thread can be
// started, when it is asked for).
std::future<QImage> decodeAside(const QString &resource)
{
    return std::async(std::launch::async | std::launch::deferred, [resource] { return QImage(resource); });
}

}  // namespace

FrmStart::FrmStart(WindowHost &host, SharedState &state, Platform &platform, const RestartCommand &restart)
    : Screen(host, state, platform, ScreenId::Start), m_restart(restart)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QString());
    setWindowTwipsSize(this, 7815, 4440);
    setBackColor(rgb(250, 250, 250));

    // The background and the logo decode beside the making of the controls, whose first
    // caption sets up the font database (the longest part of building this window); both are
    // in place before the window is shown, so its first paint has them.
    std::future<QImage> background = decodeAside(QStringLiteral(":/pictures/background.jpg"));
    std::future<QImage> logo = decodeAside(QStringLiteral(":/pictures/logo.png"));

    imgBack0 = new Picture(this);
    imgBack0->setObjectName(controlName(QStringLiteral("imgBack"), 0));
    imgBack0->setTwipsGeometry(0, 0, 7815, 4455);

    buildTitleBand();
    buildSplash();

    // The font probe: what the toolkit really gives a label that asks for the rounded font.
    lblDemo = new Label(this, QStringLiteral("Muestra"));
    lblDemo->setObjectName(QStringLiteral("lblDemo"));
    QFont probe(kRoundedFamily);
    probe.setPointSizeF(11.25);
    lblDemo->setFont(probe);
    lblDemo->hide();

    buildCloseLabel();
    buildFontPanel();

    tmrBar.setObjectName(QStringLiteral("tmrBar"));
    tmrBar.setParent(this);
    tmrBar.setInterval(20);
    connect(&tmrBar, &QTimer::timeout, this, &FrmStart::tmrBar_Timer);

    // A child timer, so that a window closed before its load stops it with the others.
    tmrLoad.setObjectName(QStringLiteral("tmrLoad"));
    tmrLoad.setParent(this);
    tmrLoad.setSingleShot(true);
    connect(&tmrLoad, &QTimer::timeout, this, &FrmStart::loadSteps);

    const QPixmap backgroundPicture = QPixmap::fromImage(background.get());
    imgBack0->setPicture(backgroundPicture);
    imgBack1->setPicture(backgroundPicture);
    Image1->setPicture(QPixmap::fromImage(logo.get()));
}

// The subtitle, the progress line and the logo.
void FrmStart::buildSplash()
{
    lblSub = new Label(this, QStringLiteral("Duo"));
    lblSub->setObjectName(QStringLiteral("lblSub"));
    lblSub->setTransparent(true);
    lblSub->setFont(screenFont(QStringLiteral("Segoe Print"), 24, true));
    lblSub->setInk(kDefaultBase);
    lblSub->setTwipsGeometry(3000, 1860, 1335, 855);

    lnGo = new Line(this);
    lnGo->setObjectName(QStringLiteral("lnGo"));
    lnGo->setLineWidth(2);
    lnGo->setColor(kDefaultBase);
    lnGo->setPoints(1920, 2820, 1950, 2820);

    Image1 = new Picture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setTwipsGeometry(6360, 3120, 1200, 1200);
}

void FrmStart::buildCloseLabel()
{
    lblEsc = new Label(this, QStringLiteral("x"));
    lblEsc->setObjectName(QStringLiteral("lblEsc"));
    lblEsc->setTransparent(true);
    lblEsc->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblEsc->setFont(screenFont(QStringLiteral("Calibri Light"), 18));
    lblEsc->setBackColor(kPressedGrey);
    lblEsc->setToolTip(QStringLiteral(" Cerrar "));
    lblEsc->setTwipsGeometry(7320, 0, 495, 495);
    connect(lblEsc, &Control::mouseDown, this, [this] { lblEsc->setTransparent(false); });
    connect(lblEsc, &Control::mouseUp, this, [this] { lblEsc->setTransparent(true); });
    connect(lblEsc, &Control::clicked, this, &FrmStart::lblEsc_Click);
    makeAccessibleButton(lblEsc, nullptr);
}

void FrmStart::buildTitleBand()
{
    frmeTitle = new Frame(this);
    frmeTitle->setObjectName(QStringLiteral("frmeTitle"));
    frmeTitle->setTransparent(true);
    frmeTitle->setTwipsGeometry(0, 1560, 4335, 1215);

    // The band continues the background: its own copy of the picture, shifted up by the band's top.
    imgBack1 = new Picture(frmeTitle);
    imgBack1->setObjectName(controlName(QStringLiteral("imgBack"), 1));
    imgBack1->setTwipsGeometry(0, -1560, 7815, 4455);

    lblName = new Label(frmeTitle, QStringLiteral("Quorvix"));
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setTransparent(true);
    lblName->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblName->setFont(screenFont(QStringLiteral("Segoe UI"), 26.25, true));
    lblName->setTwipsGeometry(0, 360, 4335, 855);

    lblMarca = new Label(frmeTitle, QStringLiteral("Velmora"));
    lblMarca->setObjectName(QStringLiteral("lblMarca"));
    lblMarca->setTransparent(true);
    lblMarca->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblMarca->setFont(screenFont(QStringLiteral("Calibri"), 15.75));
    lblMarca->setTwipsGeometry(1800, 60, 1695, 495);
}

void FrmStart::buildFontPanel()
{
    frmeFont = new Frame(this);
    frmeFont->setObjectName(QStringLiteral("frmeFont"));
    frmeFont->setBackColor(kPanelYellow);
    frmeFont->setTwipsGeometry(0, 3960, 7815, 495);
    frmeFont->hide();

    // The message takes two lines of the panel's height instead of one long line, which
    // leaves room for the added CONTINUE button beside the font button.
    lblManual = new Label(frmeFont, QStringLiteral("La fuente 'Arial Rounded MT Bold' no está instalada en la PC."));
    lblManual->setObjectName(QStringLiteral("lblManual"));
    lblManual->setTransparent(true);
    lblManual->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblManual->setFont(screenFont(QStringLiteral("Arial"), 9.75));
    lblManual->setTwipsGeometry(240, 15, 3930, 465);

    lblContinue = addPanelButton(QStringLiteral("lblContinue"), QStringLiteral("&CONTINUAR"), 4290, 1410, &shpContinue);
    connect(lblContinue, &Control::clicked, this, &FrmStart::lblContinue_Click);
    setAccessibleShortcut(lblContinue, QStringLiteral("C"));
    lblAction = addPanelButton(QStringLiteral("lblAction"), QStringLiteral("BUSCAR &FUENTE"), 5760, 1935, &shpAction);
    connect(lblAction, &Control::clicked, this, &FrmStart::lblAction_Click);
    setAccessibleShortcut(lblAction, QStringLiteral("F"));
}

Label *FrmStart::addPanelButton(const QString &name, const QString &caption, int left, int width, Shape **highlight)
{
    // The highlight lies under the caption: its border marks the button, its fill shows
    // only while the mouse is held down.
    Shape *shape = new Shape(frmeFont, Shape::Rectangle);
    shape->setObjectName(QStringLiteral("shp") + name.mid(3));  // lblAction -> shpAction
    shape->setFillColor(kPressedGrey);
    shape->setBorderColor(kHighlightBorder);
    shape->setFilled(false);
    shape->setTwipsGeometry(left, 120, width, 255);
    *highlight = shape;

    Label *label = new Label(frmeFont, caption);
    label->setObjectName(name);
    label->setTransparent(true);
    label->setInk(rgb(255, 255, 255));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(screenFont(QStringLiteral("Arial"), 9.75));
    label->setTwipsGeometry(left, 120, width, 255);
    connect(label, &Control::mouseDown, shape, [shape] { shape->setFilled(true); });
    connect(label, &Control::mouseUp, shape, [shape] { shape->setFilled(false); });
    makeAccessibleButton(label, label);
    return label;
}

void FrmStart::formLoad()
{
    state().eResetGlobalVariables();
    fFontMissing = false;
    fSubSettled = false;
    fRestartArmed = false;
    // The player sees the window at once, however many topics there are to read: the other
    // load steps wait for its first paint (or, for a window the desktop never shows, a moment).
    fPainted = false;
    show();
    tmrLoad.start(kPaintWait);
}

void FrmStart::paintEvent(QPaintEvent *event)
{
    Screen::paintEvent(event);
    if (fPainted)
        return;
    fPainted = true;
    // Queued, so that the paint reaches the screen before the steps hold the event loop.
    if (tmrLoad.isActive())
        tmrLoad.start(0);
}

void FrmStart::loadSteps()
{
    runLoadSteps();
    // The progress line starts once the steps are done, whatever they did.
    tmrBar.start();
}

void FrmStart::runLoadSteps()
{
    using Step = bool (FrmStart::*)();
    static constexpr Step steps[] = {
        &FrmStart::setColours,        &FrmStart::readColourFile,  &FrmStart::loadBackground,
        &FrmStart::applyLooks,        &FrmStart::chooseLanguage,  &FrmStart::checkFont,
        &FrmStart::ensureTopicFolder, &FrmStart::ensureTopicFile, &FrmStart::loadTopics,
        &FrmStart::createSettings,
    };
    for (Step step : steps) {
        if (!(this->*step)())
            return;
    }
}

bool FrmStart::setColours()
{
    state().setStartColours();
    return true;
}

bool FrmStart::readColourFile()
{
    SharedState &s = state();
    const std::optional<Long> base = colourFileBase(s.path(QStringLiteral("Color.txt")), s.gColorBase);
    if (!base)
        return false;
    s.gColorBase = *base;
    s.gColorAccent = s.gColorBase;
    return true;
}

bool FrmStart::loadBackground()
{
    const QString file = state().path(QStringLiteral("Pic.jpg"));
    if (!eFileExists(file))
        return true;
    const QPixmap picture = readBackgroundPicture(file);
    if (picture.isNull())
        return false;
    imgBack0->setPicture(picture);
    imgBack1->setPicture(picture);
    return true;
}

bool FrmStart::applyLooks()
{
    SharedState &s = state();
    lnGo->setColor(s.gColorAccent);
    setBackColor(s.gColorButton);
    lblName->setBackColor(s.gColorButton);
    lblSub->setInk(s.gColorBase);
    lblSub->setLeft(3000);
    imgBack1->setPicture(imgBack0->picture());
    imgBack1->setTop(-frmeTitle->top());
    frmeFont->setLeft(0);
    s.gTourStart = 0;
    // What the colour file and the picture changed reaches the screen now, not after the
    // topics: the paint that the changes asked for, delivered at once.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    return true;
}

bool FrmStart::chooseLanguage()
{
    SharedState &s = state();
    s.gEnglish = eFileExists(s.path(QStringLiteral("English.txt")));
    platform().setLanguage(s.gEnglish);
    fTopicFolder = topicFolderName(s);
    applyEnglishCaptions();
    return true;
}

bool FrmStart::checkFont()
{
    // The screens are drawn in the rounded font or in its stand-in (screenFont): with either
    // installed they look as they should, and the panel would only stop every start.
    const auto installed = [this](const QString &family) { return platform().resolvedFontFamily(family) == family; };
    if (installed(kRoundedFamily) || installed(kRoundedStandIn))
        return true;
    const SharedState &s = state();
    fFontMissing = true;
    lblContinue->setCaption(s.eLang(QStringLiteral("&CONTINUAR"), QStringLiteral("&CONTINUE")));
    if (eFileExists(s.path(QStringLiteral("ARLRDBD.ttf"))))
        lblAction->setCaption(s.eLang(QStringLiteral("ABRIR FUENTE"), QStringLiteral("OPEN &FONT")));
    return true;
}

bool FrmStart::ensureTopicFolder()
{
    const QString folder = state().path(fTopicFolder);
    if (eFileExists(folder))
        return true;
    if (!QDir().mkdir(folder))
        return false;
    eCreateDemo(state(), platform());
    return true;
}

bool FrmStart::ensureTopicFile()
{
    const QString folder = state().path(fTopicFolder);
    // A file of that name, or a folder that cannot be listed, is a file list that fails.
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    TopicFolderListing listing = listTopicFolder(folder);
    // The program left this folder out of its own search for what cut-short saves left.
    removeListedLeftovers(folder, listing.leftovers);
    fTopicFiles = std::move(listing.topics);
    if (fTopicFiles.isEmpty()) {
        eCreateDemo(state(), platform());
        // The sample is then the folder's one topic file, when it could be written.
        if (QFileInfo(QDir(folder).filePath(kDemoFileName)).isFile())
            fTopicFiles = {kDemoFileName};
    }
    return true;
}

bool FrmStart::loadTopics()
{
    eLoadWords(state(), fTopicFiles);
    return true;
}

bool FrmStart::createSettings()
{
    eCreateDefaultSettings(state(), platform());
    return true;
}

void FrmStart::tmrBar_Timer()
{
    if (lnGo->x2() >= kLineEnd) {
        eGoForm();
        return;
    }
    lnGo->setX2(lnGo->x2() + kLineStep);
    if (lblSub->left() >= kSubBounceFrom) {
        if (!fSubSettled)
            lblSub->setLeft(lblSub->left() - kSubBounceBack);
        fSubSettled = true;
    } else if (!fSubSettled) {
        lblSub->setLeft(lblSub->left() + kSubSlideStep);
    }
}

void FrmStart::eGoForm()
{
    if (!fFontMissing) {
        openMenu();
        return;
    }
    tmrBar.stop();
    frmeFont->show();
    // The panel is a question to the player: a screen reader says it, and the focus waits on
    // its way on.
    lblContinue->setFocus();
    announce(this, lblManual->caption());
}

void FrmStart::openMenu()
{
    SharedState &s = state();
    s.gScore = 1000;
    s.gScoreSaved = 1000;
    host().showScreen(ScreenId::Menu);
    // The menu hands the picture on to every screen it opens, so a Pic.jpg reaches them all.
    if (Screen *menu = host().screen(ScreenId::Menu))
        menu->setBackgroundPicture(imgBack0->picture());
    unload();
}

void FrmStart::lblAction_Click()
{
    if (fRestartArmed) {
        // Our own executable again, from an argument list: nothing the player can put in the
        // folder becomes part of a command.
        platform().startProgram(m_restart.executable, m_restart.arguments);
        platform().exitProcess(0);
        return;
    }
    const SharedState &s = state();
    const QString fontFile = s.path(QStringLiteral("ARLRDBD.ttf"));
    if (eFileExists(fontFile))
        platform().openFile(fontFile);
    else
        platform().openUrl(kMakerSoftwarePage);
    lblAction->setCaption(s.eLang(QStringLiteral("&REINICIAR JUEGO"), QStringLiteral("&REBOOT ALL")));
    fRestartArmed = true;
}

void FrmStart::lblContinue_Click()
{
    // Without the font the screens draw their captions in the free rounded substitute.
    openMenu();
}

void FrmStart::lblEsc_Click()
{
    platform().exitProcess(0);
}

bool FrmStart::formKeyDown(QKeyEvent *event)
{
    if (frmeFont->isHidden())
        return false;
    switch (event->key()) {
    case Qt::Key_R:
    case Qt::Key_F:
        lblAction_Click();
        return true;
    case Qt::Key_C:
        lblContinue_Click();
        return true;
    default:
        return false;
    }
}

}  // namespace qx
