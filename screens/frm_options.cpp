#include "screens/frm_options.h"

#include "core/game_rules.h"
#include "core/screen_limits.h"
#include "core/spoken.h"
#include "core/text_file.h"
#include "ui/accessibility.h"
#include "ui/captions.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/symbol_label.h"

#include <QKeyEvent>

namespace qx {

namespace {

constexpr Long kBarBlue = rgb(0, 140, 220);  // the bars' design colour, until first pressed
constexpr int kWindowWidth = 4575, kWindowHeight = 4935;
const QString kCheckMark = QStringLiteral("a");  // Webdings: a check mark

struct Row {
    int top;  // of the bar
    int titleWidth;
    const char *title;
    const char *toolTip;
};

// Indexed as the options: hard score (2) sits below infinite score (3) on the screen.
const Row kRows[5] = {
    {1200, 1575, " DISEÑO", " Apariencia de las letras del juego "},
    {1800, 3375, " USAR &WIKIPEDIA", " Abrir Wikipedia en vez de Bing "},
    {3000, 3375, " PUNTAJE &DIFÍCIL", " Juega con mayor dificultad "},
    {2400, 3375, " PUNTAJE &INFINITO", " Juega sin preocuparte por los puntos "},
    {3600, 3375, " &CONTRA RELOJ", " Juega contra reloj "},
};

const char *const kDesignToolTips[4] = {" Tinta negra ", " Tinta azul ", " Fondo negro ", " Fondo azul "};
const QString kBackToolTip = QStringLiteral(" Regresar a Inicio ");

template <typename T>
T *named(T *control, const QString &name, int index = -1)
{
    control->setObjectName(index < 0 ? name : controlName(name, index));
    return control;
}

Shape *roundedShape(QWidget *parent, const QString &name, int index, Long fill, int left, int top, int width,
                    int height)
{
    Shape *shape = named(new Shape(parent, Shape::RoundedRectangle), name, index);
    shape->setBorderWidth(0);
    shape->setFillColor(fill);
    shape->setTwipsGeometry(left, top, width, height);
    return shape;
}

// A transparent caption over a face, in the screen's font.
template <typename T>
T *overlay(T *label, const QString &name, int index, Long ink, Qt::Alignment alignment, int left, int top, int width,
           int height)
{
    named(label, name, index);
    label->setTransparent(true);
    label->setInk(ink);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setFont(screenFont(kRoundedFamily, 15.75));
    label->setTwipsGeometry(left, top, width, height);
    return label;
}

}  // namespace

FrmOptions::FrmOptions(WindowHost &host, SharedState &state, Platform &platform)
    : Screen(host, state, platform, ScreenId::Options)
{
    setWindowTitle(QStringLiteral("Quorvix | Ajustes"));
    setWindowTwipsSize(this, kWindowWidth, kWindowHeight);
    setBackColor(kWhite);

    // Back to front: the picture, the faces, then the captions that take the mouse.
    imgBack = named(new Picture(this), QStringLiteral("imgBack"));
    imgBack->setTwipsGeometry(0, 0, kWindowWidth, kWindowHeight);
    buildSample();
    buildRows();
    buildDesignButtons();
    buildBackButton();
}

void FrmOptions::buildSample()
{
    const QString word = QStringLiteral("AJUSTES");
    for (int k = 0; k < 7; ++k) {
        const int left = 240 + 600 * k;
        Label *letter = named(new Label(this, word.mid(k, 1)), QStringLiteral("lblLetter"), k);
        letter->setInk(rgb(0, 0, 0));
        letter->setBackColor(kWhite);
        letter->setAlignment(Qt::AlignCenter);
        letter->setFont(screenFont(kRoundedFamily, 20.25));
        letter->setTwipsGeometry(left, 240, 495, 495);
        lblLetter[k] = letter;
        lnLetter[k] = named(new Line(this), QStringLiteral("lnLetter"), k);
        lnLetter[k]->setLineWidth(2);
        lnLetter[k]->setPoints(left, 720, left + 480, 720);
    }
    lnSplit = named(new Line(this), QStringLiteral("lnSplit"), 0);
    lnSplit->setPoints(0, 960, kWindowWidth, 960);
}

void FrmOptions::buildRows()
{
    for (int i = 0; i < 5; ++i) {
        const Row &row = kRows[i];
        const QString toolTip = QString::fromUtf8(row.toolTip);
        shpCheck[i] = roundedShape(this, QStringLiteral("shpCheck"), i, kBarBlue, 240, row.top, 4095, 510);
        // The title after its check label, so that the title keeps its own tooltip on top. The
        // check labels have no tooltip of their own in Spanish; the English captions give
        // each the tooltip of its title.
        lblCheck[i] = overlay(new SymbolLabel(this), QStringLiteral("lblCheck"), i, kWhite, Qt::AlignRight, 240,
                              row.top, 4095, 495);
        lblCheck[i]->setFont(screenFont(QStringLiteral("Webdings"), 21.75));
        lblOpts[i] = overlay(new Label(this, QString::fromUtf8(row.title)), QStringLiteral("lblOpts"), i, kWhite,
                             Qt::AlignLeft, 360, row.top + 60, row.titleWidth, 375);
        lblOpts[i]->setToolTip(toolTip);
        // The design row only titles the design squares; the others are check rows.
        if (i > 0)
            makeAccessibleCheck(lblCheck[i], lblOpts[i], lblCheck[i]);
        for (Label *label : {static_cast<Label *>(lblCheck[i]), lblOpts[i]}) {
            connect(label, &Control::clicked, this, [this, i] { ePressCheck(Integer(i)); });
            if (i == 0)
                continue;  // the design row has no option to press
            connect(label, &Control::mouseDown, this, [this, i] { shpCheck[i]->setFillColor(state().gColorGreen); });
            connect(label, &Control::mouseUp, this, [this, i] { shpCheck[i]->setFillColor(state().gColorBase); });
        }
    }
}

void FrmOptions::buildDesignButtons()
{
    for (int d = 0; d < 4; ++d) {
        const int left = 2400 + 480 * d;
        shpDs[d] = roundedShape(this, QStringLiteral("shpDs"), d, rgb(0, 0, 255), left, 1260, 375, 375);
        lblDs[d] = overlay(new Label(this, QString::number(d + 1)), QStringLiteral("lblDs"), d, kWhite,
                           Qt::AlignHCenter, left, 1260, 375, 375);
        lblDs[d]->setToolTip(QString::fromUtf8(kDesignToolTips[d]));
        makeAccessibleChoice(lblDs[d], nullptr);
        connect(lblDs[d], &Control::clicked, this, [this, d] { chooseDesignSaid(d); });
        connect(lblDs[d], &Control::mouseDown, this, [this, d] { shpDs[d]->setFillColor(state().gColorGreen); });
        connect(lblDs[d], &Control::mouseUp, this, [this, d] { shpDs[d]->setFillColor(state().gColorBase); });
    }
}

void FrmOptions::buildBackButton()
{
    shpBack = roundedShape(this, QStringLiteral("shpBack"), -1, rgb(250, 30, 30), 240, 4200, 510, 510);
    lblBackArrow = overlay(new SymbolLabel(this, QStringLiteral("ß")), QStringLiteral("lblBack"), 0, kWhite,
                           Qt::AlignHCenter, 240, 4200, 510, 510);
    lblBackArrow->setFont(screenFont(QStringLiteral("Wingdings"), 23.25));
    lblBack[0] = lblBackArrow;
    lblBack[1] = overlay(new Label(this, QStringLiteral("ATRÁS")), QStringLiteral("lblBack"), 1, rgb(0, 0, 0),
                         Qt::AlignLeft, 840, 4260, 1215, 375);
    makeAccessibleButton(lblBack[1], lblBack[1]);
    setAccessibleRole(lblBack[0], AccessibleRole::Decoration);
    for (Label *back : lblBack) {
        back->setToolTip(kBackToolTip);
        connect(back, &Control::clicked, this, &FrmOptions::lblBack_Click);
        connect(back, &Control::mouseDown, this, [this] { shpBack->setFillColor(state().gColorGreen); });
        connect(back, &Control::mouseUp, this, [this] { shpBack->setFillColor(state().gColorRed); });
    }
}

void FrmOptions::formLoad()
{
    for (int row = 1; row <= 4; ++row)
        lblCheck[row]->setCaption(QString());
    applyEnglishCaptions();
    nameForScreenReaders();
    eLoadData();
    state().gOptionsOpened = true;
}

void FrmOptions::nameForScreenReaders()
{
    // The sample word is seven letters on the screen and one word to a reader.
    QString word;
    for (int k = 0; k < 7; ++k) {
        word += lblLetter[k]->caption();
        if (k > 0)
            setAccessibleRole(lblLetter[k], AccessibleRole::Decoration);
    }
    lblLetter[0]->setAccessibleName(word);
    static const char *const rowKeys[5] = {"", "W", "D", "I", "C"};
    for (int row = 1; row <= 4; ++row)
        setAccessibleShortcut(lblCheck[row], QString::fromLatin1(rowKeys[row]));
    for (int d = 0; d < 4; ++d)
        setAccessibleShortcut(lblDs[d], QString::number(d + 1));
    setAccessibleShortcut(lblBack[1], state().eLang(QStringLiteral("Retroceso"), QStringLiteral("Backspace")));
    // Tab in the order shown: the design squares, then the rows from the top (infinite score,
    // row 3, is shown above hard score, row 2), then back.
    const QList<QWidget *> shown{lblDs[0], lblDs[1], lblDs[2], lblDs[3], lblCheck[1], lblCheck[3],
                                 lblCheck[2], lblCheck[4], lblBack[1]};
    for (int i = 1; i < shown.size(); ++i)
        setTabOrder(shown[i - 1], shown[i]);
}

void FrmOptions::sayKeyChoice(QWidget *control, const QString &change)
{
    if (focusWidget() != control)
        announce(this, change);
}

void FrmOptions::pressCheckByKey(Integer row)
{
    ePressCheck(row);
    const QString title = spokenCaption(lblOpts[row]->caption());
    const QString mark = isChecked(row) ? state().eLang(QStringLiteral("marcado"), QStringLiteral("ticked"))
                                        : state().eLang(QStringLiteral("desmarcado"), QStringLiteral("unticked"));
    sayKeyChoice(lblCheck[row], title + QStringLiteral(", ") + mark);
}

void FrmOptions::chooseDesignSaid(int design)
{
    lblDs_Click(design);
    // Said also for the focused square: a screen reader would only say "selected".
    announce(this, state().eLang(QStringLiteral("Diseño %1, %2, elegido"), QStringLiteral("Design %1, %2, chosen"))
                                    .arg(design + 1)
                                    .arg(lblDs[design]->toolTip().trimmed()));
}

void FrmOptions::keepSavedTopic()
{
    const auto file = readTextLines(state().path(QStringLiteral("QX-Config.ini")), 11);
    Integer topic = 0;
    if (file && file->lines.size() >= 11 && toInteger(settingsNumber(file->lines.at(10)), &topic))
        state().gSavedTopic = topic;
}

void FrmOptions::eLoadData()
{
    // Until the game screen has read the file in this run, the topic in memory is only the
    // run's reset 0, and every rewrite here would replace the topic the file remembers.
    if (!state().gSettingsLoaded)
        keepSavedTopic();
    SettingsChecks marks = checks();
    const bool read = eLoadDataOptions(state(), platform(), &marks);
    // Either way the state now holds what the file says (or the defaults the failure wrote),
    // so the marks are drawn from it.
    showChecks();
    if (read) {
        // Choosing the design again also rewrites the file, so opening the screen always
        // leaves a whole, current settings file.
        lblDs_Click(state().gDesign);
    } else {
        // The failure path has written the file already.
        showDesign(0);
    }
}

void FrmOptions::showChecks()
{
    const SharedState &s = state();
    const bool on[5] = {false, s.gUseWikipedia, s.gHardScore, s.gInfiniteScore, s.gAgainstClock};
    for (int row = 1; row <= 4; ++row)
        lblCheck[row]->setCaption(on[row] ? kCheckMark : QString());
}

bool FrmOptions::isChecked(int row) const
{
    return lblCheck[row]->caption() == kCheckMark;
}

SettingsChecks FrmOptions::checks() const
{
    return {isChecked(1), isChecked(2), isChecked(3), isChecked(4)};
}

void FrmOptions::eSaveData()
{
    qx::eSaveData(state(), platform(), checks());
}

void FrmOptions::ePressCheck(Integer row)
{
    if (row < 1 || row > 4)
        return;
    lblCheck[row]->setCaption(isChecked(row) ? QString() : kCheckMark);
    eSaveData();
}

void FrmOptions::showDesign(int design)
{
    const SharedState &s = state();
    for (int d = 0; d < 4; ++d) {
        shpDs[d]->setFillColor(d == design ? darkShade(s.gColorBase) : s.gColorBase);
        setAccessibleChosen(lblDs[d], d == design);
    }
    // Designs 0 and 1 draw the letters in ink on the window, 2 and 3 in white on a face.
    const bool onFace = design >= 2;
    const Long colour = design % 2 == 0 ? s.gColorInk : s.gColorBase;
    for (int k = 0; k < 7; ++k) {
        lblLetter[k]->setInk(onFace ? s.gColorButton : colour);
        lblLetter[k]->setBackColor(colour);
        lblLetter[k]->setTransparent(!onFace);
        lnLetter[k]->setColor(colour);
    }
}

void FrmOptions::lblDs_Click(int design)
{
    if (design < 0 || design > 3)
        return;
    showDesign(design);
    state().gDesign = Integer(design);
    eSaveData();
}

void FrmOptions::lblBack_Click()
{
    unload();
}

void FrmOptions::beforeUnload()
{
    const QPixmap picture = backgroundPicture();
    host().showScreen(ScreenId::Menu);
    if (Screen *menu = host().screen(ScreenId::Menu))
        menu->setBackgroundPicture(picture);
}

void FrmOptions::setBackgroundPicture(const QPixmap &picture)
{
    imgBack->setPicture(picture);
}

QPixmap FrmOptions::backgroundPicture() const
{
    return imgBack->picture();
}

bool FrmOptions::formKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_W: pressCheckByKey(1); return true;
    case Qt::Key_D: pressCheckByKey(2); return true;
    case Qt::Key_I: pressCheckByKey(3); return true;
    case Qt::Key_C: pressCheckByKey(4); return true;
    // The main row and the numeric keypad send the same keys, the keypad with a modifier.
    case Qt::Key_1: case Qt::Key_2: case Qt::Key_3: case Qt::Key_4:
        chooseDesignSaid(event->key() - Qt::Key_1);
        return true;
    // Esc leaves as it leaves every other screen; Backspace is the settings' own way back.
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
        lblBack_Click();
        return true;
    default:
        return false;
    }
}

}  // namespace qx
