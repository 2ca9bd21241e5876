/*
 * Lists the loaded topics, lets the player turn the selection way, and turns the chosen topic into
 * one drawn phrase for the host to play. The constructor builds and connects the controls;
 * formLoad later fills them from SharedState and holds the game screen's input until beforeUnload
 * lets it go. OK, Enter and a double click meet in lblOk_Click, which passes the selected row to
 * eChoiceTopic. A list row serves directly as an index into gTopics, so the list must keep the
 * store's order, unsorted and unfiltered.
 */
#include "screens/frm_word2.h"

#include "core/platform.h"
#include "core/screen_limits.h"
#include "core/text_utils.h"
#include "core/topic_choice.h"
#include "screens/phrase_screen.h"
#include "ui/accessibility.h"
#include "ui/captions.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/make_controls.h"
#include "ui/word_list_import.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>

namespace qx {

namespace {

constexpr int kWindowWidth = 6135;
constexpr int kWindowHeight = 5055;
constexpr double kArrowPoints = 20.25;
const Long kSwitchBlue = rgb(0, 90, 170);

}  // namespace

FrmWord2::FrmWord2(WindowHost &host, SharedState &state, Platform &platform)
    : Screen(host, state, platform, ScreenId::Word2)
{
    buildControls();
}

void FrmWord2::buildControls()
{
    setObjectName(QStringLiteral("frmWord2"));
    setWindowTitle(QStringLiteral("Seleccione un tema:"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTwipsSize(this, kWindowWidth, kWindowHeight);
    setBackColor(kWhite);

    imgBack = new Picture(this);
    imgBack->setObjectName(QStringLiteral("imgBack"));
    imgBack->setTwipsGeometry(0, 0, kWindowWidth, kWindowHeight);

    lstTopics = new QListWidget(this);
    lstTopics->setObjectName(QStringLiteral("lstTopics"));
    lstTopics->setToolTip(QStringLiteral(" Temas cargados en el juego "));
    lstTopics->setFont(screenFont(kRoundedFamily, kScreenPoints));
    lstTopics->setStyleSheet(QStringLiteral("QListWidget { background: white; color: black; }"));
    placeTwips(lstTopics, {240, 240, 5655, 3270});
    // Connected while the list is still empty, so the row that fillTopics selects later also runs
    // lstTopics_Click, and OK is enabled without a click from the player.
    connect(lstTopics, &QListWidget::itemSelectionChanged, this, &FrmWord2::lstTopics_Click);
    connect(lstTopics, &QListWidget::itemDoubleClicked, this, [this] { lblOk_Click(); });

    shpFond = makeShape(this, QStringLiteral("shpFond"), -1, Shape::Rectangle, {240, 3480, 5655, 735}, kDefaultBase);
    lblSelect = makeLabel(this, QStringLiteral("lblSelect"), -1, QStringLiteral("SELECCIÓN"), {360, 3660, 2055, 375});
    buildWaySwitch();
    buildOkButton();
    // The list is the only control that takes the focus; the keys work from it.
    tabBetweenInputsOnly();
    lstTopics->setFocus();
}

void FrmWord2::buildWaySwitch()
{
    static const int lefts[] = {2520, 5280};
    static const char *const arrows[] = {"<", ">"};
    for (int i = 0; i < 2; ++i) {
        shpChng[i] = makeShape(this, QStringLiteral("shpChng"), i, Shape::RoundedSquare, {lefts[i], 3600, 510, 510},
                               kSwitchBlue);
        lblChng[i] = makeLabel(this, QStringLiteral("lblChng"), i, QString::fromLatin1(arrows[i]),
                               {lefts[i], 3600, 495, 495}, TextLook{kArrowPoints});
        lblChng[i]->setToolTip(QStringLiteral(" Cambiar modo de selección "));
        // The tooltip stays Spanish in both languages; a reader hears the game's.
        lblChng[i]->setAccessibleDescription(state().eLang(QStringLiteral("Cambiar modo de selección"),
                                                           QStringLiteral("Change the selection way")));
        setAccessibleShortcut(lblChng[i], QKeySequence(i == 0 ? Qt::Key_Left : Qt::Key_Right).toString(QKeySequence::NativeText));
        makeAccessibleButton(lblChng[i], nullptr,
                             i == 0 ? state().eLang(QStringLiteral("modo anterior"), QStringLiteral("previous way"))
                                    : state().eLang(QStringLiteral("modo siguiente"), QStringLiteral("next way")));
        // The index is captured by value because the loop variable is gone by the time a signal
        // arrives.
        connect(lblChng[i], &Control::clicked, this, [this, i] { lblChng_Click(i); });
        connect(lblChng[i], &Control::mouseDown, this, [this, i] { lblChng[i]->setInk(state().gColorPressed); });
        connect(lblChng[i], &Control::mouseUp, this, [this, i] { lblChng[i]->setInk(state().gColorButton); });
    }
    // The frame runs from 2640 to 5655, the arrow labels from 2520 to 3015 and from 5280 to 5775,
    // so they overlap at both ends. Left unfilled, the frame does not cover the arrow squares made
    // before it.
    shpChng[2] = makeShape(this, QStringLiteral("shpChng"), 2, Shape::RoundedRectangle, {2640, 3600, 3015, 495},
                           kSwitchBlue);
    shpChng[2]->setFilled(false);
    shpChng[2]->setBorderWidth(2);
    lblOpt = makeLabel(this, QStringLiteral("lblOpt"), -1, QStringLiteral("MANUAL"), {3000, 3660, 2295, 375});
    // The arrows lie over the frame's ends; they must stay clickable above it.
    lblChng[0]->raise();
    lblChng[1]->raise();
}

void FrmWord2::buildOkButton()
{
    const OkButton ok = makeOkButton(this, {240, 4320, 5665, 510}, {240, 4380, 5655, 375}, {240, 4320, 5655, 495}, [this] { lblOk_Click(); });
    shpOk = ok.shpOk;
    lblOk = ok.lblOk;
}

void FrmWord2::formLoad()
{
    applyEnglishCaptions();
    holdGameScreenInput(host(), this);
    shpFond->setFillColor(state().gColorBase);
    shpFond->setBorderColor(state().gColorBase);
    // A working copy: the arrows change fWay alone, so leaving with Escape keeps gSelection as it
    // was.
    fWay = state().gSelection;
    if (Screen *game = host().screen(ScreenId::Game))
        imgBack->setPicture(game->backgroundPicture());
    fillTopics();
}

void FrmWord2::fillTopics()
{
    // gTopicCount is the highest index, not a count: with 4, rows 0 to 4 are listed, five topics.
    // eChoiceTopic uses the same inclusive limit. Row 0 of each topic holds its name.
    const SharedState &s = state();
    // A store that stopped loading early may hold fewer topics than gTopicCount says.
    for (int t = 0; t <= s.gTopicCount && s.hasTopic(t); ++t)
        lstTopics->addItem(listedTopicName(s.gTopics[t][0]));
    // -1 selects nothing; any lower index is the failure of filling the list.
    if (s.gTopicIndex < -1) {
        // This entry lands on the row where the loop above stopped, an index that is past
        // gTopicCount or has no topic, so eChoiceTopic refuses it if the player picks it.
        lstTopics->addItem(QStringLiteral("(error)"));
        return;
    }
    // The stored index may be beyond a list that came out shorter, so it is compared with the
    // count first. Selecting the row already describes the list through lstTopics_Click; the call
    // below also covers the case where nothing gets selected.
    if (s.gTopicIndex >= 0 && lstTopics->count() > s.gTopicIndex)
        lstTopics->setCurrentRow(s.gTopicIndex);
    describeTopicList();
}

// What a screen reader says after the list's name when it gets the focus: which topic is
// chosen (none is, before the first game) and what to do.
void FrmWord2::describeTopicList()
{
    const int chosen = selectedTopic();
    const QString topic = chosen < 0 ? state().eLang(QStringLiteral("Ningún tema elegido"), QStringLiteral("No topic chosen"))
                                     : state().eLang(QStringLiteral("Elegido: %1"), QStringLiteral("Chosen: %1"))
                                           .arg(lstTopics->item(chosen)->text());
    lstTopics->setAccessibleDescription(
        topic + state().eLang(QStringLiteral(". Flechas para elegir un tema, Intro para jugar"),
                              QStringLiteral(". Arrows to choose a topic, Enter to play")));
}

void FrmWord2::beforeUnload()
{
    holdGameScreenInput(host(), nullptr);
}

int FrmWord2::selectedTopic() const
{
    // Asks for the selection and not the current row, because a Qt list can have a current item
    // that is not selected.
    const QList<QListWidgetItem *> selected = lstTopics->selectedItems();
    return selected.isEmpty() ? -1 : lstTopics->row(selected.first());
}

void FrmWord2::lstTopics_Click()
{
    // Emptying the list for a refill can bring a selection change with nothing selected; there is
    // no topic to follow then.
    if (selectedTopic() < 0)
        return;
    // A screen reader selects an entry without moving the list's current one; the focus
    // follows the choice, so that the reader says it and the arrows go on from there.
    if (QListWidgetItem *chosen = lstTopics->item(selectedTopic()); chosen != lstTopics->currentItem())
        lstTopics->setCurrentItem(chosen, QItemSelectionModel::NoUpdate);
    lblOk[0]->setEnabled(true);
    lblOk[1]->setEnabled(true);
    describeTopicList();
}

void FrmWord2::lblOk_Click()
{
    // Marks the choice as the player's own before the checks run: failChoice reads gWay, and with
    // false it leaves the screen open for another try.
    state().gWay = false;
    eChoiceTopic(Integer(selectedTopic()));
}

void FrmWord2::lblChng_Click(int index)
{
    eChangeMode(index == 1 ? +1 : -1);
}

void FrmWord2::eChangeMode(int step)
{
    fWay = Integer(fWay + step);
    // The way goes round: one step back from WayManual gives WayTour, one step on from WayTour
    // gives WayManual. This has to come before the captions are looked up, since fWay indexes both
    // tables below.
    if (fWay < WayManual)
        fWay = WayTour;
    else if (fWay > WayTour)
        fWay = WayManual;
    const SharedState &s = state();
    // The captions stand in the order of the way values, so a new way needs an entry in both
    // tables and a new upper limit above.
    static const char *const spanish[] = {"MANUAL", "REPETICIÓN", "TURISTA"};
    static const char *const english[] = {"MANUAL", "REPEAT", "TOUR"};
    lblOpt->setCaption(s.eLang(QString::fromUtf8(spanish[fWay]), QString::fromUtf8(english[fWay])));
    // The focus stays in the list while the way changes, so the new caption is spoken explicitly.
    announce(this, s.eLang(QStringLiteral("Selección, "), QStringLiteral("Selection, ")) + lblOpt->caption());
}

void FrmWord2::eChoiceTopic(Integer topic)
{
    SharedState &s = state();
    if (!s.hasTopic(topic) || topic > s.gTopicCount)
        return failChoice(QStringLiteral("Hay un error que impide abrir los temas."),
                          QStringLiteral("There is an error that prevents the topics from opening."), true);
    // Row 0 is the topic's name and phrases start at row 1, which leaves 0 free to mean that no
    // phrase was drawn. The count is checked first, so the draw is not tried on a topic with too
    // few phrases.
    const TopicRows &rows = s.gTopics[topic];
    // A topic of blanks only passes the count but has nothing to draw: the same message.
    const int row = hasEnoughPhrases(rows) ? drawPhraseRow(rows, phraseCount(rows), s.gLastPhrase, platform()) : 0;
    if (row == 0)
        return failChoice(QStringLiteral("El tema seleccionado no tiene suficientes frases, escoge otro."),
                          QStringLiteral("The selected topic does't have enough phrases, choose another one."), false);

    // A refused topic has returned before this point, so these assignments happen only for a
    // choice that starts a game. gLastPhrase is what the next draw receives as the previous
    // phrase.
    s.gTopicIndex = topic;
    s.gSavedTopic = topic;
    s.gLastPhrase = rows[row];
    host().playPhrase({rows[row], shownTopicName(s, rows[0]), fWay});
    recordTourStart(s);
    unload();
}

void FrmWord2::failChoice(const QString &spanish, const QString &english, bool critical)
{
    platform().messageBox(critical ? Platform::Message::Critical : Platform::Message::Information,
                          state().eLang(spanish, english));
    // With gWay set the screen was loaded for an automatic choice and nobody can close it by hand.
    // Unloading runs beforeUnload, which gives the game screen its input back.
    if (state().gWay)
        unload();
}

bool FrmWord2::formKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        lblOk_Click();
        return true;
    case Qt::Key_Escape:
        unload();
        return true;
    case Qt::Key_Right:
        eChangeMode(+1);
        return true;
    case Qt::Key_Left:
        eChangeMode(-1);
        return true;
    case Qt::Key_F6:
        // The new topics join the list at once, in the store's order.
        if (importWordListsInGame(this, state(), platform())) {
            // fillTopics appends, so without this the topics already listed would appear twice.
            lstTopics->clear();
            fillTopics();
        }
        return true;
    default:
        // Up and Down end here and stay with the list, which moves the selection itself; Left and
        // Right are taken above for the way switch.
        return false;
    }
}

}  // namespace qx
