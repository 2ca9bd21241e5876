#include "screens/frm_word1.h"

#include "core/new_topic.h"
#include "core/screen_limits.h"
#include "core/platform.h"
#include "core/text_utils.h"
#include "ui/accessibility.h"
#include "ui/captions.h"
#include "ui/controls.h"
#include "ui/make_controls.h"
#include "screens/phrase_screen.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace qx {

namespace {

constexpr int kWindowWidth = 8775;
constexpr int kWindowHeight = 2415;
const Long kPhraseInk = rgb(0, 0, 64);
constexpr char16_t kBackspace = 8;
constexpr char16_t kBlank = u' ';

void setTextInk(QLineEdit *box, Long colour)
{
    const QColor ink = toQColor(colour);
    QPalette colours = box->palette();
    if (colours.color(QPalette::Text) == ink)
        return;
    colours.setColor(QPalette::Text, ink);
    box->setPalette(colours);
}

// The characters a key types into a box. Ctrl with a letter types that letter's control
// character, as it does on the desktop the game was made for; so the clipboard and undo
// shortcuts meet the phrase filter like any other control character and are dropped.
QString typedText(const QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (chord == Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(char16_t(key - Qt::Key_A + 1)));
    // Moving between the boxes and deleting forward are not typed characters.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete)
        return {};
    return event->text();
}

}  // namespace

char16_t eCheck_Key(char16_t code, bool boxHasText)
{
    QString allowed = eValidChars(true);
    if (boxHasText)
        allowed += QChar(kBlank);
    if (!allowed.contains(QChar(code)) && code != kBackspace)
        return 0;
    if (eValidChars(false).contains(QChar(code)))
        return QChar(code).toUpper().unicode();
    return code;
}

FrmWord1::FrmWord1(WindowHost &host, SharedState &state, Platform &platform)
    : Screen(host, state, platform, ScreenId::Word1)
{
    buildControls();
}

FrmWord1::~FrmWord1()
{
    // The boxes lose the focus while the base class destroys them, when this is no longer a
    // FrmWord1; the automatic disconnection would come too late.
    disconnect(m_focusWatch);
}

void FrmWord1::buildControls()
{
    setObjectName(QStringLiteral("frmWord1"));
    setWindowTitle(QStringLiteral("Escriba su frase y tema:"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTwipsSize(this, kWindowWidth, kWindowHeight);
    setBackColor(kWhite);

    imgBack = new Picture(this);
    imgBack->setObjectName(QStringLiteral("imgBack"));
    imgBack->setTwipsGeometry(0, 0, kWindowWidth, kWindowHeight);

    shpFond = makeShape(this, QStringLiteral("shpFond"), -1, Shape::Rectangle, {240, 240, 8295, 1335}, kDefaultBase);
    lblSelect[0] = makeLabel(this, QStringLiteral("lblSelect"), 0, QStringLiteral("FRASE"), {360, 480, 1335, 375});
    lblSelect[1] = makeLabel(this, QStringLiteral("lblSelect"), 1, QStringLiteral("TEMA"), {360, 960, 1335, 375});

    // Created in tab order: the phrase first, then the topic.
    txtWord = makeTextBox(QStringLiteral("txtWord"), 480, kPhraseLength);
    txtWord->setToolTip(QStringLiteral(" Frase a jugar "));
    setTextInk(txtWord, kPhraseInk);
    connect(txtWord, &QLineEdit::textChanged, this, &FrmWord1::txtWord_Change);

    txtTheme = makeTextBox(QStringLiteral("txtTheme"), 960, kTopicNameLength);
    txtTheme->setToolTip(QStringLiteral(" Tema "));
    connect(txtTheme, &QLineEdit::textChanged, this, &FrmWord1::txtTheme_Change);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old == txtTheme)
            txtTheme_LostFocus();
        if (now == txtTheme)
            txtTheme_GotFocus();
        // Back in the phrase box, typing goes on after the phrase, as in the topic box: Qt's
        // Tab would select the phrase, and the next key would type over it.
        if (now == txtWord)
            txtWord->end(false);
    });

    buildOkButton();
    tabBetweenInputsOnly();
    txtWord->setFocus();
}

QLineEdit *FrmWord1::makeTextBox(const QString &name, int top, int maxLength)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    box->setFont(screenFont(kRoundedFamily, kScreenPoints));
    box->setMaxLength(maxLength);
    box->setAlignment(Qt::AlignCenter);
    box->setFrame(false);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, toQColor(kWhite));
    box->setPalette(colours);
    placeTwips(box, {1800, top, 6495, 375});
    return box;
}

void FrmWord1::buildOkButton()
{
    const OkButton ok = makeOkButton(this, {240, 1680, 8295, 510}, {240, 1740, 8295, 375}, {240, 1680, 8295, 495}, [this] { lblOk_Click(); });
    shpOk = ok.shpOk;
    lblOk = ok.lblOk;
}

void FrmWord1::formLoad()
{
    applyEnglishCaptions();
    holdGameScreenInput(host(), this);
    const SharedState &s = state();
    shpFond->setFillColor(s.gColorBase);
    shpFond->setBorderColor(s.gColorBase);
    if (Screen *game = host().screen(ScreenId::Game))
        imgBack->setPicture(game->backgroundPicture());
    // Setting the text runs the topic box's change rule, which picks its ink.
    txtTheme->setText(s.gClassicTopic.isEmpty() ? noTopic() : s.gClassicTopic);
}

void FrmWord1::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    // The game screen behind takes no input: the keys must come here, not wait for a click.
    activateWindow();
}

void FrmWord1::beforeUnload()
{
    holdGameScreenInput(host(), nullptr);
}

QString FrmWord1::noTopic()
{
    return state().eLang(QStringLiteral("(NINGÚN TEMA)"), QStringLiteral("(NO TOPIC)"));
}

void FrmWord1::txtWord_Change()
{
    const bool phrase = !trimBlanks(txtWord->text()).isEmpty();
    lblOk[0]->setEnabled(phrase);
    lblOk[1]->setEnabled(phrase);
}

void FrmWord1::txtTheme_Change()
{
    const QString capitals = txtTheme->text().toUpper();
    if (capitals != txtTheme->text()) {
        const int caret = txtTheme->cursorPosition();
        // Re-enters this handler once, with the text already in capitals.
        txtTheme->setText(capitals);
        txtTheme->setCursorPosition(caret);
        return;
    }
    setTextInk(txtTheme, capitals == noTopic().toUpper() ? state().gColorPressed : state().gColorInk);
}

void FrmWord1::txtTheme_GotFocus()
{
    if (txtTheme->text() == noTopic().toUpper()) {
        txtTheme->clear();
        // Qt tells the focus after this handler, and Orca, hearing the box's text change
        // first, takes the box as focused already and says nothing: the box is said here.
        announce(this, txtTheme->accessibleName() + QStringLiteral(", ") + noTopic());
    }
    txtTheme->end(false);
}

void FrmWord1::txtTheme_LostFocus()
{
    if (txtTheme->text().isEmpty())
        txtTheme->setText(noTopic());
}

void FrmWord1::lblOk_Click()
{
    SharedState &s = state();
    const QString phrase = txtWord->text();
    const QString allowed = eValidChars(true);
    for (QChar c : phrase) {
        if (c != QChar(kBlank) && !allowed.contains(c)) {
            platform().messageBox(Platform::Message::Information,
                                  s.eLang(QStringLiteral("Tu frase tiene caracteres no permitidos; sólo letras y números."),
                                          QStringLiteral("Your phrase has characters not allowed; only letters and "
                                                         "numbers.")));
            return;
        }
    }
    if (txtTheme->text().isEmpty())
        txtTheme->setText(noTopic());
    const QString topic = trimBlanks(txtTheme->text());
    s.gClassicTopic = topic;
    host().playPhrase({trimBlanks(phrase).toUpper(), topic.toUpper(), ChosenPhrase::kClassicPhrase});
    unload();
}

bool FrmWord1::formKeyDown(QKeyEvent *event)
{
    const int key = event->key();
    // Esc leaves from either box, and so from wherever the keys arrive.
    if (key == Qt::Key_Escape) {
        unload();
        return true;
    }
    QWidget *focus = focusWidget();
    if (focus != txtWord && focus != txtTheme)
        return false;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (focus == txtWord) {
        if (!enter)
            return phraseKey(event);
        txtTheme->setFocus();
        return true;
    }
    if (enter && lblOk[0]->isEnabled()) {
        lblOk_Click();
        return true;
    }
    return false;
}

// Lets the key through when the filter keeps what it types, types the filtered characters
// itself when the filter changed them, and drops the key when nothing is left.
bool FrmWord1::phraseKey(QKeyEvent *event)
{
    const QString typed = typedText(event);
    if (typed.isEmpty())
        return false;
    QString kept;
    for (QChar c : typed) {
        if (const char16_t code = eCheck_Key(c.unicode(), !txtWord->text().isEmpty() || !kept.isEmpty()))
            kept += QChar(code);
    }
    // The box drops what it has no room for, and a screen reader echoes the key all the same.
    if (!kept.isEmpty() && txtWord->text().size() >= txtWord->maxLength() && !txtWord->hasSelectedText())
        announceRefusal(txtWord, state().eLang(QStringLiteral("%1 letras como máximo"), QStringLiteral("%1 letters at most"))
                                     .arg(txtWord->maxLength()));
    if (kept.isEmpty())
        announceRefusal(txtWord, state().eLang(QStringLiteral("ese signo no se usa"), QStringLiteral("that sign is not used")));
    if (kept == typed)
        return false;
    if (!kept.isEmpty())
        txtWord->insert(kept);
    return true;
}

}  // namespace qx
