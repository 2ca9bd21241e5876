/*
 * Builds and drives the screen on which the player writes a topic: its name, its phrases and a
 * save button. The constructor makes the controls band by band, and formLoad then gives them the
 * colours and language of the shared state. The name box feeds the file name box, "+" turns the
 * phrase box's text into a list entry, and eRefreshButton then works out from the list and the
 * file name whether saving is possible. A save gathers the list into lines and writes them through
 * the platform. Keys go to a handler chosen by the focused box, while m_editedFile and
 * m_changingRow decide whether a save or a "+" replaces something or makes something new.
 */
#include "screens/frm_inventor.h"

#include "core/file_names.h"
#include "core/new_topic.h"
#include "core/platform.h"
#include "core/screen_limits.h"
#include "core/spoken.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/topics.h"
#include "ui/accessibility.h"
#include "ui/captions.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/make_controls.h"
#include "ui/symbol_label.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace qx {

namespace {

// Twips, 1440 to the inch: at 96 dots per inch 15 twips make one pixel, so 11415 by 6975 is 761 by
// 465 pixels.
constexpr int kWindowWidth = 11415;
constexpr int kWindowHeight = 6975;
const Long kButtonBlue = rgb(0, 110, 190);
// Only the colour the shapes are built with: after the first press and release, the mouse handlers
// fill them with gColorRed from the shared state.
const Long kDesignRed = rgb(250, 30, 30);
// The border of the phrase band: the window-frame colour of the desktop it was drawn on.
const Long kFrameColour = rgb(100, 100, 100);

// Native widgets (text boxes, the list) are placed by their edges in twips, as the controls
// convert theirs, so they line up with the shapes around them.
// The inventor's captions: one line each, vertically centred.
Label *makeCaption(QWidget *parent, const QString &name, int index, const QString &caption, const QRect &twips,
                   Long ink = kWhite, Qt::Alignment alignment = Qt::AlignCenter, double points = kScreenPoints)
{
    // Qt::AlignCenter already holds the vertical centring; the OR matters for captions that pass
    // only AlignLeft or AlignRight.
    return makeLabel(parent, name, index, caption, twips, {points, alignment | Qt::AlignVCenter, ink, true, true});
}

// Text as a topic file line can hold it: one line (a line break that came with a paste
// becomes a blank, so positions stay) and nothing outside the file's code page. caret follows
// the characters it stood between.
QString topicFileText(const QString &text, int *caret)
{
    // Line breaks are turned into blanks first, before the code page filter could drop them. Only
    // the filter shortens the text, so only it is given the caret to move.
    return keepWindows1252(oneLine(text), caret);
}

// The background goes into the style sheet as text, so it may be any colour that Qt style sheets
// accept, such as "white" or "rgb(224, 224, 224)".
QLineEdit *makeTextBox(QWidget *parent, const QString &name, const QRect &twips, int maxLength,
                       Qt::Alignment alignment, const QString &back)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(screenFont(kRoundedFamily, kScreenPoints));
    // The limit also cuts text set by code, not just typed text, so a box that is filled by the
    // program needs a limit as long as its longest value.
    box->setMaxLength(maxLength);
    box->setAlignment(alignment | Qt::AlignVCenter);
    box->setFrame(false);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: rgb(0, 0, 64); border: none; }").arg(back));
    // The context menu would paste around the phrase box's own clipboard rules.
    box->setContextMenuPolicy(Qt::NoContextMenu);
    // Whatever way text arrives (typed, committed by an input method, pasted, dropped), the
    // box holds one line of what a topic file can hold.
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString &text) {
        // The caret is read before setText, which moves it to the end of the box.
        int caret = box->cursorPosition();
        const QString line = topicFileText(text, &caret);
        if (line == text)
            return;
        // This emits textChanged again. The nested call finds the text already in its final form
        // and returns at the comparison above, which is what ends the recursion.
        box->setText(line);
        box->setCursorPosition(caret);
    });
    placeTwips(box, twips);
    return box;
}

}  // namespace

FrmInventor::FrmInventor(WindowHost &host, SharedState &state, Platform &platform)
    : Screen(host, state, platform, ScreenId::Inventor)
{
    setObjectName(QStringLiteral("frmInventor"));
    setWindowTitle(QStringLiteral("Quorvix | Inventor"));
    setWindowTwipsSize(this, kWindowWidth, kWindowHeight);
    setBackColor(kWhite);

    // Created back to front: the picture, then each band with its shapes under its labels.
    imgBack = new Picture(this);
    imgBack->setObjectName(QStringLiteral("imgBack"));
    imgBack->setTwipsGeometry(0, 0, kWindowWidth, kWindowHeight);
    // The order of these calls is also the stacking order: all controls are children of the
    // screen, and Qt puts a new sibling above the earlier ones. A shape made after its label would
    // cover it.
    buildHeading();
    buildNameBand();
    buildPhraseRow();
    buildListAndSave();
    tabBetweenInputsOnly();
    txtTheme->setFocus();
}

// A button here is a coloured shape with a label over it. The label carries the tooltip and the
// mouse events, and the shape is only recoloured.
Label *FrmInventor::addButtonLabel(const QString &name, int index, const QString &caption, const QRect &twips,
                                   const QString &toolTip)
{
    Label *label = makeCaption(this, name, index, caption, twips);
    label->setToolTip(toolTip);
    return label;
}

void FrmInventor::buildHeading()
{
    lblLabel[0] = makeCaption(this, QStringLiteral("lblLabel"), 0, QStringLiteral("INVENTOR"), {240, 240, 10935, 495},
                            kBlack, Qt::AlignCenter, 20.25);

    const QString backTip = QStringLiteral(" Regresar a Inicio ");
    // Index -1 stands for a single control, while 0 and up number the parts of a group such as
    // lblBack.
    shpBack = makeShape(this, QStringLiteral("shpBack"), -1, Shape::RoundedSquare, {240, 240, 510, 510}, kDesignRed);
    // Not meant as a letter: in the Wingdings font set below, this character is drawn as an arrow
    // pointing left.
    lblBack[0] = new SymbolLabel(this, QString::fromUtf8("ß"));
    lblBack[0]->setObjectName(controlName(QStringLiteral("lblBack"), 0));
    lblBack[0]->setTwipsGeometry(240, 240, 510, 510);
    lblBack[0]->setFont(screenFont(QStringLiteral("Wingdings"), 23.25));
    lblBack[0]->setInk(kWhite);
    lblBack[0]->setTransparent(true);
    lblBack[0]->setAlignment(Qt::AlignCenter);
    lblBack[0]->setToolTip(backTip);
    lblBack[1] = makeCaption(this, QStringLiteral("lblBack"), 1, QString::fromUtf8("ATRÁS"), {840, 300, 1215, 375}, kBlack,
                           Qt::AlignLeft);
    lblBack[1]->setToolTip(backTip);
    // The arrow is marked as decoration, so the word beside it alone stands for the button to
    // assistive technology, rather than two buttons that do the same.
    makeAccessibleButton(lblBack[1], lblBack[1]);
    setAccessibleRole(lblBack[0], AccessibleRole::Decoration);
    // Arrow and word lie apart but act as one button: pressing either recolours the shape behind
    // the arrow. The colours are read from the state at the moment of the press.
    for (Label *part : lblBack) {
        connect(part, &Control::clicked, this, &FrmInventor::lblBack_Click);
        connect(part, &Control::mouseDown, this, [this] { shpBack->setFillColor(state().gColorGreen); });
        connect(part, &Control::mouseUp, this, [this] { shpBack->setFillColor(state().gColorRed); });
    }

    const QString helpTip = QString::fromUtf8(" Obtén algo de información ");
    shpHelp = makeShape(this, QStringLiteral("shpHelp"), -1, Shape::RoundedRectangle, {9600, 240, 1590, 510}, kButtonBlue);
    lblHelp[0] = addButtonLabel(QStringLiteral("lblHelp"), 0, QStringLiteral("INFO&?"), {9600, 300, 1575, 375}, helpTip);
    // An empty label over the button's height. Made after the caption, it lies on top and takes
    // the mouse above and below the text too; the ink is still changed on lblHelp[0], the part
    // that has text.
    lblHelp[1] = addButtonLabel(QStringLiteral("lblHelp"), 1, QString(), {9600, 240, 1575, 495}, helpTip);
    makeAccessibleButton(lblHelp[1], lblHelp[0]);
    for (Label *part : lblHelp) {
        connect(part, &Control::clicked, this, &FrmInventor::lblHelp_Click);
        connect(part, &Control::mouseDown, this, [this] { lblHelp[0]->setInk(state().gColorPressed); });
        connect(part, &Control::mouseUp, this, [this] { lblHelp[0]->setInk(state().gColorButton); });
    }
}

void FrmInventor::buildNameBand()
{
    // The fill is provisional: formLoad replaces it with the state's base colour.
    shpFond = makeShape(this, QStringLiteral("shpFond"), -1, Shape::Rectangle, {240, 840, 10935, 1335}, kDefaultBase);
    lblLabel[1] = makeCaption(this, QStringLiteral("lblLabel"), 1, QStringLiteral("NOMBRE DEL TEMA"), {360, 1080, 3975, 375});
    lblLabel[2] = makeCaption(this, QStringLiteral("lblLabel"), 2, QStringLiteral("NOMBRE DEL ARCHIVO"),
                            {360, 1560, 3975, 375});
    // Only a caption. The box beside it holds the name without its extension, and writeTopicFile
    // adds ".txt".
    lblLabel[3] = makeCaption(this, QStringLiteral("lblLabel"), 3, QStringLiteral(".TXT"), {10200, 1560, 855, 375});

    txtTheme = makeTextBox(this, QStringLiteral("txtTheme"), {4440, 1080, 5655, 375}, kTopicNameLength, Qt::AlignHCenter,
                           QStringLiteral("white"));
    // Connected after the box's own cleaning and therefore run after it. The slot reads the box
    // instead of the signal's text, which may be the one from before the cleaning.
    connect(txtTheme, &QLineEdit::textChanged, this, &FrmInventor::txtTheme_Change);
    // The limit is the typing limit of the name box; the file name box is only ever set from it
    // and must show the whole name even where capitals grow longer (ß becomes SS).
    txtFile = makeTextBox(this, QStringLiteral("txtFile"), {4440, 1560, 5655, 375}, 32767, Qt::AlignHCenter,
                          QStringLiteral("rgb(224, 224, 224)"));
    // Disabled, so the player cannot type a file name; txtTheme_Change fills it from the name or
    // from the file being changed.
    txtFile->setEnabled(false);
}

void FrmInventor::buildPhraseRow()
{
    lblLabel[4] = makeCaption(this, QStringLiteral("lblLabel"), 4,
                            QStringLiteral("AGREGA FRASES O PALABRAS A TU NUEVO TEMA"), {240, 2280, 10935, 375}, kBlack,
                            Qt::AlignLeft);
    lblCont = makeCaption(this, QStringLiteral("lblCont"), -1, QStringLiteral("00/50"), {10320, 2280, 855, 375}, kBlack,
                        Qt::AlignRight);
    lblCont->setToolTip(QStringLiteral(" Contador "));

    shpTheme = makeShape(this, QStringLiteral("shpTheme"), -1, Shape::Rectangle, {240, 2760, 10935, 615}, kWhite);
    shpTheme->setBorderColor(kFrameColour);
    txtWord = makeTextBox(this, QStringLiteral("txtWord"), {360, 2880, 9015, 375}, kPhraseLength, Qt::AlignLeft,
                          QStringLiteral("white"));
    txtWord->setToolTip(QStringLiteral(" Frase a agregar "));

    shpOk = makeShape(this, QStringLiteral("shpOk"), -1, Shape::RoundedRectangle, {9480, 2880, 750, 390}, kButtonBlue);
    lblOk = addButtonLabel(QStringLiteral("lblOk"), -1, QStringLiteral("+"), {9480, 2880, 750, 390},
                           QStringLiteral(" Agregar a la lista "));
    connect(lblOk, &Control::clicked, this, &FrmInventor::lblOk_Click);
    shpDel = makeShape(this, QStringLiteral("shpDel"), -1, Shape::RoundedRectangle, {10320, 2880, 750, 390}, kButtonBlue);
    lblDel = addButtonLabel(QStringLiteral("lblDel"), -1, QStringLiteral("-"), {10320, 2880, 750, 390},
                            QStringLiteral(" Remover de la lista "));
    connect(lblDel, &Control::clicked, this, &FrmInventor::lblDel_Click);
    // The lambdas capture the pointer by value, so each keeps its own button after the loop
    // variable has moved on.
    for (Label *button : {lblOk, lblDel}) {
        makeAccessibleButton(button, nullptr);
        connect(button, &Control::mouseDown, this, [this, button] { button->setInk(state().gColorPressed); });
        connect(button, &Control::mouseUp, this, [this, button] { button->setInk(state().gColorButton); });
    }
}

void FrmInventor::buildListAndSave()
{
    lstTopics = new QListWidget(this);
    lstTopics->setObjectName(QStringLiteral("lstTopics"));
    lstTopics->setFont(screenFont(kRoundedFamily, kScreenPoints));
    lstTopics->setStyleSheet(QStringLiteral("QListWidget { background: white; color: black; }"));
    lstTopics->setToolTip(QStringLiteral(" Presionar Intro para GUARDAR Y CREAR "));
    // The list starts at 3360, 15 twips above the lower edge of shpTheme (2760 + 615 = 3375).
    // Being made later, it covers that edge and the two join without a gap.
    placeTwips(lstTopics, {240, 3360, 10935, 2775});
    showHintsInList();

    shpSave = makeShape(this, QStringLiteral("shpSave"), -1, Shape::RoundedRectangle, {240, 6240, 10950, 510}, kDesignRed);
    lblSave[0] = makeCaption(this, QStringLiteral("lblSave"), 0, QStringLiteral("GUARDAR Y CREAR"), {240, 6300, 10935, 375});
    lblSave[1] = makeCaption(this, QStringLiteral("lblSave"), 1, QString(), {240, 6240, 10935, 495});
    makeAccessibleButton(lblSave[1], lblSave[0]);
    for (Label *part : lblSave) {
        // Both parts start disabled, as the list is empty. eRefreshButton switches them together,
        // so testing lblSave[0] is enough elsewhere.
        part->setEnabled(false);
        connect(part, &Control::clicked, this, &FrmInventor::lblSave_Click);
        connect(part, &Control::mouseDown, this, [this] { shpSave->setFillColor(state().gColorGreen); });
        connect(part, &Control::mouseUp, this, [this] { shpSave->setFillColor(state().gColorRed); });
    }
}

void FrmInventor::formLoad()
{
    const SharedState &s = state();
    shpFond->setFillColor(s.gColorBase);
    shpFond->setBorderColor(s.gColorBase);
    // The two texts above the phrase row take a shade worked out from the base colour, so they
    // follow it when it changes.
    const Long shade = s.gColorBase - eColorFloor(s.gColorBase);
    lblLabel[4]->setInk(shade);
    lblCont->setInk(shade);
    // Must come before the accessible names below, which are taken from the captions as they stand
    // at that moment.
    applyEnglishCaptions();
    // The name boxes are named by the captions beside them.
    txtTheme->setAccessibleName(spokenCaption(lblLabel[1]->caption()));
    txtFile->setAccessibleName(spokenCaption(lblLabel[2]->caption()));
    eRefreshButton();
    showPreview();
}

void FrmInventor::beforeUnload()
{
    if (fRestarting)
        return;
    // The picture is taken before the menu is shown and handed over afterwards, so the menu keeps
    // the same background. The host may have no menu screen to give, hence the check on the
    // pointer.
    const QPixmap picture = imgBack->picture();
    host().showScreen(ScreenId::Menu);
    if (Screen *menu = host().screen(ScreenId::Menu))
        menu->setBackgroundPicture(picture);
}

void FrmInventor::setBackgroundPicture(const QPixmap &picture)
{
    imgBack->setPicture(picture);
}

QPixmap FrmInventor::backgroundPicture() const
{
    return imgBack->picture();
}

void FrmInventor::eRefreshButton()
{
    const int count = lstTopics->count();
    // The width of 2 is a minimum, filled with zeros: 7 phrases show as 07/50 and 120 would show
    // as 120/50.
    lblCont->setCaption(QStringLiteral("%1/50").arg(count, 2, 10, QLatin1Char('0')));
    // Reads the file name box, so whoever changes the name must set that box before calling this.
    const bool usable = count > 0 && isUsableFileName(txtFile->text());
    lblSave[0]->setEnabled(usable);
    lblSave[1]->setEnabled(usable);
}

int FrmInventor::eCheck_Key(int keyAscii)
{
    // Built once, on the first call. Backspace is in the set because it also arrives as a typed
    // character and must not be refused.
    static const QString allowed = eValidChars(true) + QStringLiteral(" \b");
    // The range is tested before the cast to 16 bits. Without it 0x10041 would be cut to 0x0041
    // and pass as "A".
    return keyAscii > 0 && keyAscii <= 0xFFFF && allowed.contains(QChar(char16_t(keyAscii))) ? keyAscii : 0;
}

void FrmInventor::txtTheme_Change()
{
    // A topic being changed keeps its file, whatever its name becomes.
    txtFile->setText(m_editedFile.isEmpty() ? inventorFileName(txtTheme->text())
                                            : QFileInfo(readableFileName(m_editedFile)).completeBaseName());
    eRefreshButton();
}

void FrmInventor::lblOk_Click()
{
    // A blank phrase box changes nothing, and a phrase being changed stays so until some text is
    // given.
    if (trimBlanks(txtWord->text()).isEmpty())
        return;
    // A row left by F2 gets the new text in place. With -1, or a row the list no longer has, the
    // phrase is added at the end.
    int row = m_changingRow;
    if (row >= 0 && row < lstTopics->count()) {
        lstTopics->item(row)->setText(inventorListEntry(txtWord->text()));
    } else {
        lstTopics->addItem(inventorListEntry(txtWord->text()));
        row = lstTopics->count() - 1;
    }
    // Cleared so that the next "+" adds a phrase instead of writing over this row again.
    m_changingRow = -1;
    markPhrase(row);
    lstTopics->setCurrentRow(row);
    txtWord->clear();
    eRefreshButton();
}

void FrmInventor::lblDel_Click()
{
    const QList<QListWidgetItem *> selected = lstTopics->selectedItems();
    // Nothing selected (an empty list, or right after a removal): nothing to remove.
    if (selected.isEmpty())
        return;
    const int row = lstTopics->row(selected.first());
    // takeItem hands the item over to the caller, so it must be deleted here. The row kept in
    // m_changingRow is adjusted below: with row 5 being changed, removing row 2 makes it 4.
    delete lstTopics->takeItem(row);
    // A phrase being changed keeps its place when one above it goes, and is added anew when it
    // is the one removed.
    if (m_changingRow == row)
        m_changingRow = -1;
    else if (m_changingRow > row)
        --m_changingRow;
    // The next entry is not taken for the player's choice: a second "-" must not remove it.
    lstTopics->clearSelection();
    lstTopics->setCurrentRow(-1);
    eRefreshButton();
}

// Names the file after the file name box. False means either an unusable name, with nothing tried,
// or a failed write.
bool FrmInventor::writeTopicFile()
{
    const QString fileName = txtFile->text();
    if (!isUsableFileName(fileName))
        return false;
    return writeTopicFile(fileName + QStringLiteral(".txt"));
}

// Takes a file name that already has its extension, which lets a caller write to a file not named
// after the name box.
bool FrmInventor::writeTopicFile(const QString &fileName)
{
    const SharedState &s = state();
    QStringList entries;
    for (int i = 0; i < lstTopics->count(); ++i)
        entries.append(lstTopics->item(i)->text());
    const QString path = QDir(s.path(topicFolderName(s))).filePath(fileName);
    if (!writeTextLines(*platform().saveFile(path), inventorTopicLines(txtTheme->text(), entries, s.gEnglish)))
        return false;
    // Reached only once the topic itself is written. Trouble with the hints is told to the player
    // there and does not turn the save into a failure.
    writeHintsBeside(path);
    return true;
}

void FrmInventor::lblSave_Click()
{
    // This method is public and can be called without a real click, so the disabled state is
    // tested here as well.
    if (!lblSave[0]->isEnabled())
        return;
    // A topic opened for changing goes back to its own file by another route, without the restart
    // question below.
    if (!m_editedFile.isEmpty()) {
        saveEditedTopic();
        return;
    }
    // When the write fails the boxes and the list keep their contents, so the player loses nothing
    // and can try again.
    if (!writeTopicFile())
        return;
    const Platform::Answer answer = platform().messageBox(
        Platform::Message::Question,
        state().eLang(QString::fromUtf8("¿Quieres reiniciar el juego para cargar el nuevo tema?"),
                      QStringLiteral("Do you want to restart the game to load the new topic?")));
    if (answer == Platform::Answer::Yes) {
        // Must be set before the restart begins: beforeUnload reads it while the screen closes and
        // would otherwise bring up the menu.
        fRestarting = true;
        eRebootGame(host(), ScreenId::Inventor);
        return;
    }
    clearForNextTopic();
}

void FrmInventor::clearForNextTopic()
{
    // Must be emptied before the name box is cleared: that clearing runs txtTheme_Change, which
    // would otherwise put the old file's name back.
    m_editedFile.clear();
    m_changingRow = -1;
    lstTopics->clear();
    txtWord->clear();
    txtTheme->clear();
    // Called outright because clearing a name box that is already empty emits no change, and the
    // counter must still go back to 00/50.
    eRefreshButton();
    txtTheme->setFocus();
}

void FrmInventor::lblHelp_Click()
{
    const SharedState &s = state();
    platform().messageBox(Platform::Message::Information,
                          s.eLang(QString::fromUtf8("El nombre del archivo puede ser diferente al nombre del tema, pero "
                                                    "en este caso serán casi idénticos."),
                                  QStringLiteral("The file name can be different from the topic name, but in this case "
                                                 "they will be almost identical.")));
    // Describes what themeKeyDown does with Backspace; the two must be changed together.
    platform().messageBox(Platform::Message::Information,
                          s.eLang(QString::fromUtf8("Puedes regresar a Inicio si usas la tecla 'atrás', debes estar en "
                                                    "'Nombre del tema' en posición cero."),
                                  QStringLiteral("You can return to Start if you use the 'back' key, you must be in "
                                                 "'Topic Name' at the zero position.")));
}

void FrmInventor::lblBack_Click()
{
    leave();
}

int FrmInventor::phraseCaret() const
{
    // With a selection the cursor may be at either end, depending on the direction of selecting.
    // With "dos" selected in "uno dos" it is 4 or 7, and the start is 4 in both cases.
    return txtWord->hasSelectedText() ? txtWord->selectionStart() : txtWord->cursorPosition();
}

void FrmInventor::copyPhraseSelection()
{
    eCopyText(platform(), txtWord->selectedText());
}

void FrmInventor::cutPhraseSelection()
{
    const QString selected = txtWord->selectedText();
    // Taken before the text changes, since setText drops the selection and moves the cursor to the
    // end.
    const int caret = phraseCaret();
    eCopyText(platform(), selected);
    // Every occurrence goes, not only the selected one: the paste replaces every one too.
    if (!selected.isEmpty())
        txtWord->setText(QString(txtWord->text()).remove(selected, Qt::CaseSensitive));
    // Removing every occurrence can leave this position past the end. Cutting the last "la" of "la
    // casa la" starts at 8, but only 6 characters remain, and the cursor then stays at the end.
    txtWord->setCursorPosition(caret);
}

void FrmInventor::pastePhrase()
{
    SharedState &s = state();
    // The joined text comes back in gPasted and the new caret as the result. That caret is then
    // moved by the file's text rule and finally limited to the shortened text.
    int caret = ePasteText(s, platform(), txtWord->text(), txtWord->selectedText(), phraseCaret());
    // The paste passes no key filter, but the box holds at most 35 characters of what the
    // file can hold, as typed text does: the longer result keeps its first 35.
    const QString pasted = topicFileText(s.gPasted, &caret).left(kPhraseLength);
    txtWord->setText(pasted);
    // A result of 40 characters with the caret at 38 is cut to 35, so the caret becomes 35.
    txtWord->setCursorPosition(qMin(caret, int(pasted.size())));
}

bool FrmInventor::formKeyDown(QKeyEvent *event)
{
    // The editing shortcuts come first, so they work whichever box has the focus. Here and in the
    // handlers below, true means that the key is used up.
    if (editKeyDown(event))
        return true;
    // Only a bare Escape leaves; with a modifier it goes on to the focused box's handler.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        leave();
        return true;
    }
    QWidget *focus = focusWidget();
    if (focus == txtTheme)
        return themeKeyDown(event);
    if (focus == txtWord)
        return wordKeyDown(event);
    if (focus == lstTopics)
        return listKeyDown(event);
    return false;
}

bool FrmInventor::themeKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        // With a selection the key deletes it, as the player means; only a bare caret at the
        // start leaves the screen.
        if (txtTheme->cursorPosition() != 0 || txtTheme->hasSelectedText())
            return false;
        leave();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        txtWord->setFocus();
        // Selecting the whole phrase lets the player replace it just by typing.
        txtWord->selectAll();
        return true;
    default:
        return false;
    }
}

bool FrmInventor::wordKeyDown(QKeyEvent *event)
{
    const int key = event->key();
    // Tested before the modifiers, so Enter adds the phrase even with Ctrl or Shift held.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        lblOk_Click();
        return true;
    }
    // An exact comparison: Ctrl+Shift+V, for example, is not taken as a paste here.
    if (event->modifiers() != Qt::ControlModifier)
        return false;
    switch (key) {
    case Qt::Key_C:
        // These three return true so that the text box does not also run its own copy, cut or
        // paste, which follow different rules.
        copyPhraseSelection();
        return true;
    case Qt::Key_X:
        cutPhraseSelection();
        return true;
    case Qt::Key_V:
        pastePhrase();
        return true;
    default:
        return false;
    }
}

bool FrmInventor::listKeyDown(QKeyEvent *event)
{
    // Comes before the switch, so plain arrow keys fall through to the list and still move the
    // selection.
    if (event->modifiers() == Qt::AltModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        moveChosenPhrase(event->key() == Qt::Key_Up ? -1 : 1);
        return true;
    }
    switch (event->key()) {
    case Qt::Key_F2:
        changeChosenPhrase();
        return true;
    case Qt::Key_F7:
        editChosenHint();
        return true;
    case Qt::Key_Delete:
        lblDel_Click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (lblSave[0]->isEnabled())
            lblSave_Click();
        // Enter is used up even when saving is not possible, so it has no other effect in the
        // list.
        return true;
    default:
        return false;
    }
}

bool FrmInventor::formKeyPress(QKeyEvent *event)
{
    QWidget *focus = focusWidget();
    const QString typed = event->text();
    // Asks for help instead of being typed, so this key never adds a question mark to the name.
    if (focus == txtTheme && typed == QStringLiteral("?")) {
        lblHelp_Click();
        return true;
    }
    // The name box keeps what a topic file can hold (its own text rule drops the rest).
    if (focus == txtTheme)
        announceRefusedTyping(txtTheme, keepWindows1252(typed));
    if (focus != txtWord)
        return false;
    // Keys that type nothing in the box (editing and moving) are not characters to filter.
    const int key = event->key();
    // These keys can carry a control character as their text, which the loop below would test and
    // could refuse. Backspace needs no exception, as eCheck_Key accepts it.
    if (key == Qt::Key_Delete || key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    // One refused character refuses the whole event, even if it carries several. Keys without
    // text, such as the arrows, skip the loop and pass.
    for (const QChar c : typed) {
        if (eCheck_Key(c.unicode()) == 0) {
            // The second argument is what the box keeps of the typing: nothing here, and all of it
            // in the call after the loop.
            announceRefusedTyping(txtWord, QString());
            return true;
        }
    }
    announceRefusedTyping(txtWord, typed);
    return false;
}

}  // namespace qx
