// Builds every control of the game screen at its design geometry (twips), with its font,
// colours and Spanish tooltip; English texts come from the caption rows at load.

#include "game/frm_game.h"

#include "core/game_rules.h"
#include "ui/captions.h"
#include "ui/fonts.h"
#include "ui/make_controls.h"
#include "ui/symbol_label.h"

namespace qx {

namespace {

// Slightly below full white. The letter boxes in buildBoard use rgb(255, 255, 255) instead, so the
// two whites are not interchangeable.
constexpr Long kWhite = rgb(250, 250, 250);
constexpr double kBarPoints = 15.75;
constexpr double kBoardPoints = 20.25;

// The defaults give a caption on a coloured bar: centred, off-white, with no background of its
// own. Callers fill this by position in braces, so a new field belongs at the end; put in the
// middle, it would shift the meaning of the existing initialisers.
struct LabelLook {
    double points = kBarPoints;
    Qt::Alignment alignment = Qt::AlignCenter;
    Long ink = kWhite;
    bool transparent = true;
};

// Returns the same pointer with its concrete type, so a control can be created, named and stored
// in one expression. Index -1 is what callers pass for a control that is not part of an array.
template <typename T>
T *named(T *control, const QString &name, int index = -1)
{
    control->setObjectName(controlName(name, index));
    return control;
}

// Packs the four twip numbers and the local look into what the shared helper takes. The qx:: in
// the call matters: it picks the function declared directly in qx, where the bare name would find
// this one first.
Label *makeLabel(QWidget *parent, const QString &name, int index, const QString &caption, int left, int top,
                 int width, int height, const LabelLook &look = {})
{
    // Every caption of this screen is one line.
    return qx::makeLabel(parent, name, index, caption, {left, top, width, height},
                         {look.points, look.alignment, look.ink, look.transparent, true});
}

// Shapes come without an outline. Those that need one, such as shpPrt1 and shpPrt2, set their
// border width after this returns.
Shape *makeShape(QWidget *parent, const QString &name, int index, Shape::Kind kind, int left, int top, int width,
                 int height, Long fill)
{
    auto *shape = named(new Shape(parent, kind), name, index);
    shape->setTwipsGeometry(left, top, width, height);
    shape->setFillColor(fill);
    shape->setBorderWidth(0);
    return shape;
}

// A line is given by its two end points in the parent's coordinates, not by a position and a size,
// so moving one means changing both pairs.
Line *makeLine(QWidget *parent, const QString &name, int index, int x1, int y1, int x2, int y2, Long colour,
               int width)
{
    auto *line = named(new Line(parent), name, index);
    line->setColor(colour);
    line->setLineWidth(width);
    line->setPoints(x1, y1, x2, y2);
    return line;
}

Frame *makeFrame(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *frame = named(new Frame(parent), name);
    frame->setTwipsGeometry(left, top, width, height);
    return frame;
}

// The background pictures share one name and differ by index. Position 0, 0 is provisional for
// those inside a frame: alignBackgrounds shifts them later.
Picture *makePicture(QWidget *parent, int index, int width, int height)
{
    auto *picture = named(new Picture(parent), QStringLiteral("imgBack"), index);
    picture->setTwipsGeometry(0, 0, width, height);
    return picture;
}

// A label-button: a caption label, a caption-less larger sensitive label over it, and a face.
void makeButton(QWidget *parent, const QString &name, const QString &shapeName, std::array<Label *, 2> &labels,
                Shape *&face, const QRect &caption, const QRect &area, const QRect &faceArea)
{
    // Creation order is stacking order among Qt siblings: the face goes below, the caption above
    // it, and the empty label on top, where it takes the mouse over the whole area. Handlers
    // therefore have to be connected to both labels, while caption and ink matter on labels[0].
    face = makeShape(parent, shapeName, -1, Shape::RoundedRectangle, faceArea.x(), faceArea.y(), faceArea.width(),
                     faceArea.height(), 0);
    labels[0] = makeLabel(parent, name, 0, QString(), caption.x(), caption.y(), caption.width(), caption.height());
    labels[1] = makeLabel(parent, name, 1, QString(), area.x(), area.y(), area.width(), area.height());
}

}  // namespace

// Also the size of each background picture, including those inside smaller frames, so that all of
// them show the same image at the same scale.
constexpr int kWindowWidth = 11775;
constexpr int kWindowHeight = 6495;

void FrmGame::buildControls()
{
    setObjectName(QStringLiteral("frmGame"));
    setWindowTitle(QStringLiteral("Quorvix"));
    setWindowTwipsSize(this, kWindowWidth, kWindowHeight);
    // Qt paints the palette's Window colour behind a child widget only when this flag is on, so
    // the flag and the palette below work together to give the off-white base under imgBack[0].
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, toQColor(kWhite));
    setPalette(background);

    // The picture is made first so that whatever is created later on the window lies above it. The
    // build calls below depend on the same rule, so changing their order changes what covers what.
    imgBack[0] = makePicture(this, 0, kWindowWidth, kWindowHeight);
    // Fills the space between the two bars: it starts at 720, below the top bar's end at 615, and
    // ends at 4695, above the lower bar at 4800. Its right edge, 11655, is that of the bars.
    shpLimit = makeShape(this, QStringLiteral("shpLimit"), -1, Shape::Rectangle, 3000, 720, 8655, 3975, kWhite);
    shpLimit->hide();
    buildTopBar();
    buildFigure();
    buildBoard();
    buildHint();
    buildStatusBar();
    buildKeyboard();
}

void FrmGame::buildTopBar()
{
    frmeBar1 = makeFrame(this, QStringLiteral("frmeBar1"), 120, 120, 11535, 495);
    // Opaque, unlike the texts on the bar, and created before them so that they are drawn over it.
    lblBluebar[0] = makeLabel(frmeBar1, QStringLiteral("lblBluebar"), 0, QString(), 0, 0, 11535, 495,
                              {kBarPoints, Qt::AlignCenter, kWhite, false});
    static const char *const strikeTips[] = {" Primer error ", " Segundo error ", " Tercer error ",
                                             " Cuarto error ", " Quinto error ", " Sexto error "};
    // Cells repeat every 720 twips, with a separator at the right edge of each: the first at 720,
    // the sixth at 4320, just before lblMode at 4440. The six cells match the six mistakes that
    // end a game.
    for (int i = 0; i < 6; ++i) {
        lblStrike[i] = makeLabel(frmeBar1, QStringLiteral("lblStrike"), i, QString(), 720 * i, 60, 735, 375);
        lblStrike[i]->setToolTip(QString::fromUtf8(strikeTips[i]));
        lnStrike[i] = makeLine(frmeBar1, QStringLiteral("lnStrike"), i, 720 * (i + 1), 60, 720 * (i + 1), 430, 0, 1);
    }
    lblMode = makeLabel(frmeBar1, QStringLiteral("lblMode"), -1, QStringLiteral("MODO ARCADE"), 4440, 60, 3900, 375);
    lblMode->setToolTip(QStringLiteral(" Modo "));
    lblScore = makeLabel(frmeBar1, QStringLiteral("lblScore"), -1, QStringLiteral("PUNTOS/ 1000"), 8520, 60, 2235, 360,
                         {kBarPoints, Qt::AlignRight | Qt::AlignVCenter, kWhite, true});
    lblScore->setToolTip(QStringLiteral(" Puntos "));

    shpWave = makeShape(frmeBar1, QStringLiteral("shpWave"), -1, Shape::RoundedRectangle, 10920, 30, 595, 450, 0);
    // Built by hand because makeLabel returns a plain Label, and this one has to be a SymbolLabel.
    lblWaveSymbol = named(new SymbolLabel(frmeBar1, QStringLiteral("V")), QStringLiteral("lblWave"), 0);
    lblWaveSymbol->setTwipsGeometry(10920, 60, 585, 375);
    lblWaveSymbol->setAlignment(Qt::AlignCenter);
    lblWaveSymbol->setInk(kWhite);
    lblWaveSymbol->setTransparent(true);
    // The same object under two pointers: code that walks lblWave reaches the symbol too, and
    // lblWaveSymbol keeps its concrete type. lblWave[1] is the larger empty label that lies over
    // it.
    lblWave[0] = lblWaveSymbol;
    lblWave[1] = makeLabel(frmeBar1, QStringLiteral("lblWave"), 1, QString(), 10920, 30, 585, 435);
    lblWave[1]->setToolTip(QStringLiteral(" Ocultar sonidos "));
}

void FrmGame::buildFigure()
{
    frmeMan = makeFrame(this, QStringLiteral("frmeMan"), 600, 840, 1935, 3960);
    frmeMan->setBackColor(kWhite);
    // The frame carries its own window-sized picture, of which only the part inside the frame
    // shows. alignBackgrounds shifts it so that this part continues the window's picture.
    imgBack[1] = makePicture(frmeMan, 1, kWindowWidth, kWindowHeight);
    const Long beam = rgb(50, 0, 0), rope = rgb(240, 200, 0);
    // Despite their names, lnStick1 and lnStick2 are filled Shapes, while shpPrt3 to shpPrt6
    // further down are Lines. Recolouring them takes setFillColor for the first and setColor for
    // the second.
    lnStick2 = makeShape(frmeMan, QStringLiteral("lnStick2"), -1, Shape::Rectangle, 0, 0, 1935, 150, beam);
    lnStick1 = makeShape(frmeMan, QStringLiteral("lnStick1"), -1, Shape::Rectangle, 0, 120, 150, 3855, beam);
    lnStick3 = makeLine(frmeMan, QStringLiteral("lnStick3"), -1, 120, 480, 480, 120, rgb(80, 0, 0), 7);
    lnRope = makeLine(frmeMan, QStringLiteral("lnRope"), -1, 1140, 0, 1140, 960, rope, 5);
    shpPrt7 = makeShape(frmeMan, QStringLiteral("shpPrt7"), -1, Shape::Rectangle, 960, 3360, 510, 615, rgb(180, 40, 0));

    shpPrt1 = makeShape(frmeMan, QStringLiteral("shpPrt1"), -1, Shape::Circle, 840, 840, 735, 615, kWhite);
    shpPrt1->setBorderWidth(2);
    // The face is text, not a drawing: a label over the head's circle. LabelLook has no font
    // family, so the font is replaced right after creation.
    shpPrt0 = makeLabel(frmeMan, QStringLiteral("shpPrt0"), -1, QStringLiteral("- -"), 1050, 940, 495, 375,
                        {16, Qt::AlignCenter, 0, true});
    shpPrt0->setFont(screenFont(QStringLiteral("Comic Sans MS"), 16));
    lnNeck = makeLine(frmeMan, QStringLiteral("lnNeck"), -1, 1110, 1440, 1290, 1440, rope, 7);
    shpPrt2 = makeShape(frmeMan, QStringLiteral("shpPrt2"), -1, Shape::Oval, 1050, 1440, 330, 960, kWhite);
    shpPrt2->setBorderWidth(2);
    shpPrt3 = makeLine(frmeMan, QStringLiteral("shpPrt3"), -1, 1100, 1560, 840, 2520, 0, 2);
    shpPrt4 = makeLine(frmeMan, QStringLiteral("shpPrt4"), -1, 1320, 1560, 1560, 2520, 0, 2);
    // The legs start at 2340, inside the body's oval, which ends at 2400, and reach down to 3360,
    // exactly the top of shpPrt7. Moving one of these leaves a gap.
    shpPrt5 = makeLine(frmeMan, QStringLiteral("shpPrt5"), -1, 1140, 2340, 1080, 3360, 0, 2);
    shpPrt6 = makeLine(frmeMan, QStringLiteral("shpPrt6"), -1, 1260, 2340, 1320, 3360, 0, 2);
    // The body is drawn after the head so that the neck overlaps it as designed.
    shpPrt2->stackUnder(lnNeck);
    // The beams, the rope and shpPrt7 are left out of this list, so they stay visible while the
    // body parts wait to be shown.
    for (QWidget *part : std::initializer_list<QWidget *>{shpPrt0, shpPrt1, lnNeck, shpPrt2, shpPrt3, shpPrt4,
                                                         shpPrt5, shpPrt6})
        part->hide();
}

void FrmGame::buildBoard()
{
    frmeMagic = makeFrame(this, QStringLiteral("frmeMagic"), 3120, 1800, 8415, 1935);
    imgBack[2] = makePicture(frmeMagic, 2, kWindowWidth, kWindowHeight);
    // Board slots count from 1, whereas the round counts them from 0: revealGuess adds 1 to each
    // slot it gets, so the round's slot 0 is lblLetter[1].
    for (int k = 1; k <= kSlots; ++k) {
        const int left = slotLeft(k), top = slotTop(k);
        lblLetter[k] = makeLabel(frmeMagic, QStringLiteral("lblLetter"), k, QString(), left, top, kSlotSize, kSlotSize,
                                 {kBoardPoints, Qt::AlignCenter, 0, false});
        // Has an effect because the label was made opaque by the last value of its look.
        lblLetter[k]->setBackColor(rgb(255, 255, 255));
        lblLetter[k]->hide();
        // The underline runs 480 twips below the slot's top and is 480 long. These numbers are
        // written out, not taken from kSlotSize, so both have to change together.
        lnLetter[k] = makeLine(frmeMagic, QStringLiteral("lnLetter"), k, left, top + 480, left + 480, top + 480, 0, 2);
        lnLetter[k]->hide();
    }
    // Placeholder text: showCounter replaces it with found and total letters, such as "3/12".
    lblCont = makeLabel(frmeMagic, QStringLiteral("lblCont"), -1, QStringLiteral("XX/YY"), 0, 0, 975, 375,
                        {18, Qt::AlignRight | Qt::AlignVCenter, rgb(180, 180, 180), true});
    lblCont->setToolTip(QStringLiteral(" Progreso "));
    lblCont->hide();

    const LabelLook green{kBarPoints, Qt::AlignRight | Qt::AlignVCenter, rgb(0, 130, 0), true};
    lblBonus = makeLabel(this, QStringLiteral("lblBonus"), -1, QStringLiteral("BONO DEL 50% CONSEGUIDO"), 4620, 660,
                         4815, 375, green);
    lblBonus->hide();
    lblPoints = makeLabel(this, QStringLiteral("lblPoints"), -1, QStringLiteral("+3250"), 9900, 660, 975, 375, green);
    lblPoints->hide();

    makeButton(this, QStringLiteral("lblFinder"), QStringLiteral("shpFinder"), lblFinder, shpFinder,
               QRect(8760, 4255, 2865, 375), QRect(8760, 4230, 2875, 435), QRect(8760, 4230, 2875, 450));
    lblFinder[0]->setCaption(QStringLiteral("¿QUÉ ES ESO&?"));
    for (Label *finder : lblFinder)
        finder->setToolTip(QStringLiteral(" Buscar en internet "));
    // The three pieces are separate widgets and have to be shown and hidden together. formKeyPress
    // looks at lblFinder[0] alone to decide whether "?" starts the search.
    for (QWidget *part : std::initializer_list<QWidget *>{lblFinder[0], lblFinder[1], shpFinder})
        part->hide();
}

void FrmGame::buildStatusBar()
{
    frmeBar2 = makeFrame(this, QStringLiteral("frmeBar2"), 120, 4800, 11535, 495);
    lblBluebar[1] = makeLabel(frmeBar2, QStringLiteral("lblBluebar"), 1, QString(), 0, 0, 11535, 495,
                              {kBarPoints, Qt::AlignCenter, kWhite, false});
    lblStatus = makeLabel(frmeBar2, QStringLiteral("lblStatus"), -1, QStringLiteral("NUEVA PARTIDA"), 120, 60, 2640,
                          375, {kBarPoints, Qt::AlignCenter, kWhite, false});
    lblStatus->setToolTip(QStringLiteral(" Estado actual "));
    // Shares the array with the six strike separators but belongs to the lower bar, where it
    // divides the status from the topic. Its coordinates are relative to frmeBar2.
    lnStrike[6] = makeLine(frmeBar2, QStringLiteral("lnStrike"), 6, 2880, 60, 2880, 430, 0, 1);
    lblTopic = makeLabel(frmeBar2, QStringLiteral("lblTopic"), -1, QStringLiteral("(TEMA)"), 3000, 60, 4500, 375,
                         {kBarPoints, Qt::AlignLeft | Qt::AlignVCenter, kWhite, true});
    lblTopic->setToolTip(QStringLiteral(" Tema "));
    lblTime = makeLabel(frmeBar2, QStringLiteral("lblTime"), -1, QStringLiteral("0:00"), 7620, 60, 855, 375,
                        {kBarPoints, Qt::AlignRight | Qt::AlignVCenter, kWhite, true});
    lblTime->setToolTip(QStringLiteral(" Tiempo "));
    lblTime->hide();
    lblClock = makeLabel(frmeBar2, QStringLiteral("lblClock"), -1, QString(), 0, 0, 15, 15);
    lblClock->hide();

    makeButton(frmeBar2, QStringLiteral("lblPlay"), QStringLiteral("shpPlay"), lblPlay, shpPlay,
               QRect(8640, 60, 2870, 375), QRect(8640, 30, 2870, 435), QRect(8640, 30, 2875, 450));
    lblPlay[0]->setCaption(QStringLiteral("JUGAR"));
    for (Label *play : lblPlay)
        play->setToolTip(QStringLiteral(" Iniciar o detener partida "));
}

namespace {

// One key of the on-screen keyboard. The index is its place in lblKey and shpKey and also decides
// what a click does in lblKey_Click: 1 to 37 guess their caption, 38 and 39 show and hide the
// digits, 40 opens the written answer.
struct KeySpec {
    int index;
    // UTF-8, because of "Ñ". For keys 1 to 37 this is also the guess itself: eEnterKey compares it
    // with the typed character in upper case, so it has to stay a single upper-case character.
    const char *caption;
    int left;
    int width;  // in key widths
};

// Row 1, row 2 and the digit row, as laid out on the keyboard.
const KeySpec kRow1[] = {{1, "A", 0, 1}, {2, "B", 720, 1}, {3, "C", 1440, 1}, {4, "D", 2160, 1}, {5, "E", 2880, 1},
                         {6, "F", 3600, 1}, {7, "G", 4320, 1}, {8, "H", 5040, 1}, {9, "I", 5760, 1},
                         {10, "J", 6480, 1}, {11, "K", 7200, 1}, {12, "L", 7920, 1}, {13, "M", 8640, 1},
                         {14, "N", 9360, 1}, {38, "123", 10080, 2}};
// Both letter rows add up to 16 key widths: 14 letters and a double key above, 13 letters and a
// triple key here. At 720 twips each, both end at 11520.
const KeySpec kRow2[] = {{15, "Ñ", 0, 1}, {16, "O", 720, 1}, {17, "P", 1440, 1}, {18, "Q", 2160, 1},
                         {19, "R", 2880, 1}, {20, "S", 3600, 1}, {21, "T", 4320, 1}, {22, "U", 5040, 1},
                         {23, "V", 5760, 1}, {24, "W", 6480, 1}, {25, "X", 7200, 1}, {26, "Y", 7920, 1},
                         {27, "Z", 8640, 1}, {40, "ESCRIBIR", 9360, 3}};
// Positions are relative to frmeNumbers, which stands at 2880 in the keyboard. "1" therefore lies
// over "E", and "(x)" at 2880 + 7200 = 10080 lies exactly over "123", so one spot opens and closes
// the digits.
const KeySpec kDigits[] = {{28, "1", 0, 1}, {29, "2", 720, 1}, {30, "3", 1440, 1}, {31, "4", 2160, 1},
                           {32, "5", 2880, 1}, {33, "6", 3600, 1}, {34, "7", 4320, 1}, {35, "8", 5040, 1},
                           {36, "9", 5760, 1}, {37, "0", 6480, 1}, {39, "(x)", 7200, 2}};

}  // namespace

void FrmGame::buildKeyboard()
{
    shpBoard = makeShape(this, QStringLiteral("shpBoard"), -1, Shape::Rectangle, 120, 5400, 11535, 975, kWhite);
    lblHey = makeLabel(this, QStringLiteral("lblHey"), -1, QStringLiteral("¡Hola, jugador! ¡Bienvenido a Quorvix!"),
                       120, 5640, 11535, 495, {kBarPoints, Qt::AlignCenter, 0, true});
    // Takes the same rectangle as shpBoard and is created after lblHey, so it lies above the
    // greeting once ePlayNewGame shows it.
    frmeBoard = makeFrame(this, QStringLiteral("frmeBoard"), 120, 5400, 11535, 975);
    frmeBoard->hide();
    // A child of the keyboard frame, so it disappears with it, but its own hidden flag is
    // separate. keyRow reads that flag to know which keys the first row has.
    frmeNumbers = makeFrame(frmeBoard, QStringLiteral("frmeNumbers"), 2880, 0, 8655, 495);
    frmeNumbers->hide();

    // Grey lines between the keys: 14 in the first row, 13 in the second.
    for (int i = 0; i < 27; ++i) {
        const bool first = i < 14;
        // The count restarts for the second row: i = 0 and i = 14 both give x = 727, i = 13 gives
        // 10087 and i = 26 gives 9367.
        const int x = 720 * ((first ? i : i - 14) + 1) + 7;
        const int top = first ? 60 : 540;
        lnKey[i] = makeLine(frmeBoard, QStringLiteral("lnKey"), i, x, top, x, top + 360, rgb(200, 200, 200), 1);
    }
    // The label is made after the face, so it lies on top and takes the mouse. It starts 15 twips
    // further left and ends at the same right edge: for "B" the label spans 720 to 1455 and the
    // face 735 to 1455. Neighbouring labels overlap by 15, which leaves no dead strip between
    // keys.
    auto addKey = [this](QWidget *parent, const KeySpec &key, int top) {
        const int faceWidth = 720 * key.width, labelWidth = faceWidth + 15;
        shpKey[key.index] = makeShape(parent, QStringLiteral("shpKey"), key.index, Shape::RoundedRectangle,
                                      key.left + 15, top + 15, faceWidth, 480, kWhite);
        lblKey[key.index] = makeLabel(parent, QStringLiteral("lblKey"), key.index, QString::fromUtf8(key.caption),
                                      key.left, top, labelWidth, 495,
                                      {key.index == 39 ? 18.0 : kBoardPoints, Qt::AlignCenter, 0, true});
    };
    for (const KeySpec &key : kRow1)
        addKey(frmeBoard, key, 0);
    for (const KeySpec &key : kRow2)
        addKey(frmeBoard, key, 480);
    for (const KeySpec &key : kDigits)
        addKey(frmeNumbers, key, 0);
    // The digit frame was created before the letter keys, so without this the keys from "E" on
    // would cover it.
    frmeNumbers->raise();
    lblKey[38]->setToolTip(QStringLiteral(" Números "));
    lblKey[39]->setToolTip(QStringLiteral(" Ocultar números "));
    lblKey[40]->setToolTip(QStringLiteral(" Escribir respuesta "));
}

// Shifts each framed picture back by its frame's own position: frmeMan stands at 600, 840, so its
// picture goes to -600, -840 and matches the window's. This holds for frames placed directly on
// the window, and has to run again if one of them moves.
void FrmGame::alignBackgrounds()
{
    imgBack[0]->setTwipsGeometry(0, 0, kWindowWidth, kWindowHeight);
    imgBack[1]->setTwipsGeometry(-frmeMan->left(), -frmeMan->top(), kWindowWidth, kWindowHeight);
    imgBack[2]->setTwipsGeometry(-frmeMagic->left(), -frmeMagic->top(), kWindowWidth, kWindowHeight);
}

// The three views have to hold the same picture, both to look like one background and because
// backgroundPicture reads just the first.
void FrmGame::setBackgroundPicture(const QPixmap &picture)
{
    for (Picture *back : imgBack)
        back->setPicture(picture);
}

QPixmap FrmGame::backgroundPicture() const
{
    return imgBack[0]->picture();
}

}  // namespace qx
