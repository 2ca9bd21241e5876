// The inventor's changes to a topic that exists: open, change its phrases, save it back or as
// a topic of its own, move it to the trash; and the board preview beside the inventor.

#include "screens/frm_inventor.h"

#include "core/board_plan.h"
#include "core/file_names.h"
#include "core/new_topic.h"
#include "core/platform.h"
#include "core/screen_limits.h"
#include "core/text_utils.h"
#include "core/topic_choice.h"
#include "core/topic_edit.h"
#include "core/topics.h"
#include "ui/board_preview.h"
#include "ui/controls.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

namespace qx {

namespace {

// Ink for phrases that carry a warning in the list; markPhrase sets and removes it.
const QColor kWarningInk(200, 0, 0);

}  // namespace

void FrmInventor::notice(const QString &spanish, const QString &english)
{
    platform().messageBox(Platform::Message::Information, state().eLang(spanish, english));
}

bool FrmInventor::editKeyDown(QKeyEvent *event)
{
    // Keys of the numeric pad carry an extra modifier; without removing it, Ctrl with the pad's
    // Delete would fail the exact comparisons below. Those comparisons are exact so that
    // Ctrl+Shift+S is not taken for Ctrl+S.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_O) {
        openTopic();
        return true;
    }
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_S) {
        lblSave_Click();
        return true;
    }
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && event->key() == Qt::Key_S) {
        saveAsNewTopic();
        return true;
    }
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_Delete) {
        deleteTopic();
        return true;
    }
    return false;
}

// Gives the inventor's whole content as lines, in a fixed order, so that two moments can be
// compared. keepUnsavedChanges holds the result against m_savedLines, which is taken with this
// same method after opening or saving; anything added here therefore counts as a change to be
// saved.
QStringList FrmInventor::currentLines()
{
    QStringList entries;
    for (int i = 0; i < lstTopics->count(); ++i)
        entries.append(lstTopics->item(i)->text());
    // A phrase still in the box is work too.
    if (!trimBlanks(txtWord->text()).isEmpty())
        entries.append(txtWord->text());
    // The hints are work too: their lines (phrase, tab, hint) after the topic's.
    return inventorTopicLines(txtTheme->text(), entries, state().gEnglish) + hintFileLines(currentHints());
}

// Returns true when the player wants to stay, so callers stop on true. Nothing is asked when the
// inventor is empty or its lines equal those last saved. An answer other than Yes counts as
// staying, so a dismissed question loses no work.
bool FrmInventor::keepUnsavedChanges(Leaving leaving)
{
    const QStringList lines = currentLines();
    // With no phrases and no hints the name's line is the only one left, and a blank name then
    // means there is nothing to lose.
    const bool empty = lines.size() == 1 && trimBlanks(txtTheme->text()).isEmpty();
    if (empty || lines == m_savedLines)
        return false;
    const QString question =
        leaving == Leaving::ForAnotherTopic
            ? state().eLang(QString::fromUtf8("Lo que escribiste no está guardado. ¿Quieres dejarlo y abrir otro tema?"),
                            QStringLiteral("What you wrote is not saved. Do you want to leave it and open another topic?"))
            : state().eLang(QString::fromUtf8("Lo que escribiste no está guardado. ¿Quieres dejarlo y salir del inventor?"),
                            QStringLiteral("What you wrote is not saved. Do you want to leave it and close the inventor?"));
    return platform().messageBox(Platform::Message::Question, question) != Platform::Answer::Yes;
}

bool FrmInventor::mayLeave()
{
    // The restart after GUARDAR Y CREAR leaves a saved topic behind.
    return fRestarting || !keepUnsavedChanges(Leaving::TheInventor);
}

void FrmInventor::leave()
{
    if (mayLeave())
        unload();
}

void FrmInventor::closeEvent(QCloseEvent *event)
{
    // A close event starts out accepted, so it has to be ignored explicitly for the window to stay
    // open.
    if (!mayLeave()) {
        event->ignore();
        return;
    }
    Screen::closeEvent(event);
}

// Compares the file on disk with the digest kept when it was opened or last saved here. The
// inventor's own saves renew that digest, so saving twice in a row asks nothing; a change from
// elsewhere makes the two differ and brings the question. m_editedFile must name a file.
bool FrmInventor::mayReplaceEditedFile()
{
    const QString path = topicFilePath(state(), m_editedFile);
    if (fileDigest(path) == m_editedDigest)
        return true;
    const Platform::Answer answer = platform().messageBox(
        Platform::Message::Question,
        state().eLang(QString::fromUtf8("Otro programa cambió %1 después de que lo abrieras. ¿Quieres reemplazarlo "
                                        "con lo que hay en el inventor?")
                          .arg(readableFileName(m_editedFile)),
                      QStringLiteral("Another program changed %1 after you opened it. Do you want to replace it with "
                                     "what is in the inventor?")
                          .arg(readableFileName(m_editedFile))));
    return answer == Platform::Answer::Yes;
}

// Call it after reloadTopics, since the phrase count comes from the store and not from the list on
// screen. A file's place in topicFiles is used as its index in gTopics. If the file is not listed,
// or the store ends before it, the plain message is shown.
void FrmInventor::savedNotice(const QString &savedFile)
{
    const int index = int(topicFiles(state()).indexOf(savedFile));
    const QString fileName = readableFileName(savedFile);
    const SharedState &s = state();
    // The topic selection's own rule, on the topic as the store now holds it.
    if (index >= 0 && index < s.gTopics.size() && !hasEnoughPhrases(s.gTopics[index])) {
        notice(QString::fromUtf8("Se guardó el tema en %1, pero tiene menos de dos frases: el juego no lo jugará "
                                 "hasta que tenga al menos dos.")
                   .arg(fileName),
               QStringLiteral("The topic was saved in %1, but it has fewer than two phrases: the game will not play "
                              "it until it has at least two.")
                   .arg(fileName));
        return;
    }
    notice(QStringLiteral("Se guardó el tema en %1; ya puedes jugarlo.").arg(fileName),
           QStringLiteral("The topic was saved in %1; you can play it now.").arg(fileName));
}

void FrmInventor::openTopic()
{
    // Asked before anything is read or cleared, so a refusal leaves the inventor as it was.
    if (keepUnsavedChanges(Leaving::ForAnotherTopic))
        return;
    const QList<TopicFileEntry> topics = topicFileEntries(state());
    if (topics.isEmpty()) {
        notice(QStringLiteral("No hay temas que cambiar."), QStringLiteral("There is no topic to change."));
        return;
    }
    QStringList names;
    // The file name stands beside the topic's name so that two topics with the same name can be
    // told apart.
    for (const TopicFileEntry &topic : topics)
        names << QStringLiteral("%1   (%2)").arg(topic.name, topic.shownFileName);
    int chosen = -1;
    if (!platform().chooseItem(state().eLang(QStringLiteral("Elige el tema que quieres cambiar:"),
                                             QStringLiteral("Choose the topic you want to change:")),
                               names, &chosen))
        return;
    const QString fileName = topics.at(chosen).fileName;
    // The digest is taken before the text is read. If another program writes in between, the kept
    // digest is the older one and the next save asks; the other way round, that change would be
    // replaced without a question.
    const QByteArray digest = fileDigest(topicFilePath(state(), fileName));
    const std::optional<EditableTopic> topic = readEditableTopic(topicFilePath(state(), fileName));
    if (!topic) {
        // The inventor has not been touched yet, so the topic that was open stays open with its
        // digest.
        notice(QStringLiteral("No se pudo leer el tema %1.").arg(topics.at(chosen).shownFileName),
               QStringLiteral("The topic %1 could not be read.").arg(topics.at(chosen).shownFileName));
        return;
    }
    fillFromTopic(fileName, topic->phrases, topic->name);
    m_editedDigest = digest;
    // One row of a topic goes to its name, so the phrases that fit are kTopicRows less one.
    if (topic->tooMany) {
        notice(QString::fromUtf8("El tema tiene más de %1 frases; el juego solo usa las primeras, y solo esas se "
                                 "guardarán.").arg(kTopicRows - 1),
               QStringLiteral("The topic holds more than %1 phrases; the game uses only the first, and only those "
                              "will be saved.").arg(kTopicRows - 1));
    }
}

void FrmInventor::fillFromTopic(const QString &fileName, const QStringList &phrases, const QString &name)
{
    m_editedFile = fileName;
    // The remembered row belongs to the old list and would point at an unrelated phrase of the new
    // one.
    m_changingRow = -1;
    txtWord->clear();
    lstTopics->clear();
    for (const QString &phrase : phrases)
        lstTopics->addItem(inventorListEntry(phrase));
    for (int row = 0; row < lstTopics->count(); ++row)
        markPhrase(row);
    loadHints(topicFilePath(state(), fileName));
    txtTheme->setText(name);
    // A text box reports no change when the new name equals the old one; the direct call runs the
    // handler in that case too.
    txtTheme_Change();
    lstTopics->setFocus();
    if (lstTopics->count() > 0)
        lstTopics->setCurrentRow(0);
    // Must follow the filling of the phrases, the hints and the name, which currentLines reads.
    // Taken earlier, it would make a topic that was just opened look changed.
    m_savedLines = currentLines();
    updatePreview();
}

// Returns true when the save must stop, and has then already told the player why. With three rows
// more than kTopicPhrases, extra is 3 and the message asks to remove 3; nothing is cut off
// silently.
bool FrmInventor::tooManyToSave()
{
    const int extra = lstTopics->count() - kTopicPhrases;
    if (extra <= 0)
        return false;
    // The loader stops at a file longer than a topic, and every topic after it would be lost.
    notice(QString::fromUtf8("Un tema tiene como mucho %1 frases: quita %2 antes de guardarlo.")
               .arg(kTopicPhrases)
               .arg(extra),
           QStringLiteral("A topic holds at most %1 phrases: remove %2 before saving it.").arg(kTopicPhrases).arg(extra));
    return true;
}

void FrmInventor::saveEditedTopic()
{
    // The size is checked first, so the player is not asked about replacing a file that could not
    // be saved anyway.
    if (tooManyToSave() || !mayReplaceEditedFile())
        return;
    const QStringList before = topicFiles(state());
    if (!writeTopicFile(m_editedFile)) {
        notice(QString::fromUtf8("No se pudo guardar el tema; el archivo anterior quedó como estaba."),
               QStringLiteral("The topic could not be saved; the old file is as it was."));
        return;
    }
    reloadTopics(state(), before);
    // Both marks move only after a successful write. When it fails, the content still counts as
    // unsaved and the digest still describes the file as it was opened.
    m_savedLines = currentLines();
    m_editedDigest = fileDigest(topicFilePath(state(), m_editedFile));
    savedNotice(m_editedFile);
}

void FrmInventor::saveAsNewTopic()
{
    const QString stem = inventorFileName(txtTheme->text());
    // Only phrases in the list count here; one still being typed in the box is not enough.
    if (lstTopics->count() == 0 || !isUsableFileName(stem)) {
        notice(QString::fromUtf8("Para guardar un tema nuevo hacen falta un nombre y al menos una frase."),
               QStringLiteral("A new topic needs a name and at least one phrase."));
        return;
    }
    if (tooManyToSave())
        return;
    // Taken before the write, because afterwards the list could already include the new file.
    const QStringList before = topicFiles(state());
    const QString fileName = fileReadingAs(before, stem + QStringLiteral(".txt"));
    const QString shownName = readableFileName(fileName);
    // Three cases follow. Suppose A.txt is open: saving as A.txt asks only if another program
    // changed it, saving as an existing B.txt asks whether to replace that topic, and a free name
    // is written without a question.
    if (fileName == m_editedFile && !mayReplaceEditedFile())
        return;
    if (fileName != m_editedFile && eFileExists(topicFilePath(state(), fileName))) {
        const Platform::Answer answer = platform().messageBox(
            Platform::Message::Question,
            state().eLang(QString::fromUtf8("Ya hay un tema en %1. ¿Quieres reemplazarlo?").arg(shownName),
                          QStringLiteral("There is already a topic in %1. Do you want to replace it?").arg(shownName)));
        if (answer != Platform::Answer::Yes)
            return;
    }
    if (!writeTopicFile(fileName)) {
        notice(QStringLiteral("No se pudo guardar el tema en %1.").arg(shownName),
               QStringLiteral("The topic could not be saved in %1.").arg(shownName));
        return;
    }
    // From here on the inventor works on the new file, so later saves and Ctrl+Delete act on it,
    // and the file opened before stays as it is. The name box has not changed, so its handler is
    // called by hand, once the new file name is in place.
    m_editedFile = fileName;
    txtTheme_Change();
    reloadTopics(state(), before);
    m_savedLines = currentLines();
    m_editedDigest = fileDigest(topicFilePath(state(), fileName));
    savedNotice(fileName);
}

void FrmInventor::deleteTopic()
{
    // Deleting works on the file that is open, not on the name typed in the box.
    if (m_editedFile.isEmpty()) {
        notice(QStringLiteral("Abre primero el tema que quieres quitar (Ctrl+O)."),
               QStringLiteral("First open the topic you want to remove (Ctrl+O)."));
        return;
    }
    const Platform::Answer answer = platform().messageBox(
        Platform::Message::Question,
        state().eLang(QString::fromUtf8("¿Quieres llevar el tema %1 a la papelera?").arg(readableFileName(m_editedFile)),
                      QStringLiteral("Do you want to move the topic %1 to the trash?").arg(readableFileName(m_editedFile))));
    if (answer != Platform::Answer::Yes)
        return;
    const QStringList before = topicFiles(state());
    QString path = topicFilePath(state(), m_editedFile);
    // The trash keeps the file to be put back; a desktop without one leaves it where it is.
    if (!moveToDesktopTrash(path)) {
        // Returning here leaves the hints, the store and the inventor's content alone, so the
        // topic can still be edited or saved.
        notice(QStringLiteral("No se pudo llevar el tema a la papelera; el archivo sigue en su sitio."),
               QStringLiteral("The topic could not be moved to the trash; the file is still in its place."));
        return;
    }
    // Its hints go with it, so that a topic of that name made later does not take them.
    if (fileKindAt(hintFilePath(path)) == FileKind::File)
        moveToDesktopTrash(hintFilePath(path));
    // A language with no topic left gets the sample again, as at start-up.
    if (topicFiles(state()).isEmpty())
        eCreateDemo(state(), platform());
    // Comes after the sample may have been written, so that the store picks it up along with the
    // loss of the deleted topic.
    reloadTopics(state(), before);
    clearForNextTopic();
    updatePreview();
}

void FrmInventor::changeChosenPhrase()
{
    // The current row can exist without being selected, so both are checked before a phrase is
    // taken for changing.
    const int row = lstTopics->currentRow();
    if (row < 0 || !lstTopics->item(row)->isSelected())
        return;
    // The phrase stays in the list while its text is in the box; this row number ties the two
    // together, so code that reorders or refills the list has to keep it right.
    m_changingRow = row;
    txtWord->setText(trimBlanks(lstTopics->item(row)->text()));
    txtWord->setFocus();
    // With the text selected, typing replaces the whole phrase, while a cursor key keeps it for a
    // small correction.
    txtWord->selectAll();
}

// Swaps the chosen phrase with its neighbour; step has to be +1 or -1, because the bookkeeping of
// m_changingRow covers just those two rows. Without a current row, or at either end of the list,
// nothing moves.
void FrmInventor::moveChosenPhrase(int step)
{
    const int row = lstTopics->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= lstTopics->count())
        return;
    // The item itself moves, so its ink, tooltip and spoken warning go with it. The target also
    // fits once the item is out: in A B C D, moving C by +1 leaves A B D and inserts at 3, giving
    // A B D C; by -1 it inserts at 1, giving A C B D.
    QListWidgetItem *item = lstTopics->takeItem(row);
    lstTopics->insertItem(to, item);
    // If row 2 moves to 3 while phrase 3 is being changed, that phrase is now at 2, and the
    // remembered row must follow it.
    if (m_changingRow == row)
        m_changingRow = to;
    else if (m_changingRow == to)
        m_changingRow = row;
    lstTopics->setCurrentRow(to);
}

// Refreshes one row's warning from its present text, so it has to run again after that text
// changes. A row outside the list is ignored. An empty QVariant removes the role, which returns a
// corrected phrase to the list's normal ink.
void FrmInventor::markPhrase(int row)
{
    QListWidgetItem *item = lstTopics->item(row);
    if (!item)
        return;
    const QString warning =
        phraseWarningText(phraseWarning(planPhrase(trimBlanks(item->text()))), state().gEnglish);
    // Beside the phrase, before the topic is saved: the phrase keeps its place and its text.
    item->setData(Qt::ForegroundRole, warning.isEmpty() ? QVariant() : QVariant(kWarningInk));
    item->setToolTip(warning);
    item->setData(Qt::AccessibleDescriptionRole, warning.isEmpty() ? QVariant() : QVariant(warning));
}

void FrmInventor::showPreview()
{
    if (!m_preview) {
        // Made on the first call and kept. The connections belong inside this check as well: made
        // again on each call, they would run updatePreview several times for one key.
        m_preview = new BoardPreviewWindow(this, state());
        connect(txtWord, &QLineEdit::textChanged, this, &FrmInventor::updatePreview);
        connect(lstTopics, &QListWidget::currentRowChanged, this, &FrmInventor::updatePreview);
    }
    updatePreview();
    // Shown before the inventor itself, which then takes the keys as it always did; placed
    // beside it once the inventor has its place on the screen.
    m_preview->show();
    // A zero delay waits for the event loop, when the pending window work has had its turn. With
    // the preview as the timer's context, the call is dropped if that window is destroyed first.
    QTimer::singleShot(0, m_preview, &BoardPreviewWindow::placeBesideOwner);
}

void FrmInventor::updatePreview()
{
    // There is no preview until showPreview has run, so other methods may call this without
    // checking.
    if (!m_preview)
        return;
    // The box comes before the list: with "hola" typed and GATO current, the preview shows HOLA;
    // once the box is empty or blank, it shows GATO.
    QString phrase = trimBlanks(txtWord->text());
    if (phrase.isEmpty() && lstTopics->currentItem())
        phrase = trimBlanks(lstTopics->currentItem()->text());
    m_preview->showPhrase(phrase.toUpper());
    // Who types by ear hears the warning where the typing is, not only in the preview's window.
    // Without a warning the description is the box's name, which a reader leaves out (an
    // empty one would give the tooltip, blanks and all, as a second name).
    const QString warning = m_preview->warning()->text();
    const QString description = warning.isEmpty() ? txtWord->accessibleName() : warning;
    // Set only when it differs, so keys that leave the warning as it is do not touch the
    // description.
    if (txtWord->accessibleDescription() != description)
        txtWord->setAccessibleDescription(description);
}

}  // namespace qx
