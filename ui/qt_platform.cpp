#include "ui/qt_platform.h"

#include "core/spoken.h"
#include "ui/file_chooser.h"
#include "ui/sound_player.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QFontInfo>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QListView>
#include <QStandardPaths>
#include <QPushButton>
#include <QUrl>

#include <unistd.h>

namespace qx {

namespace {

const QString kProgramName = QStringLiteral("Quorvix");

// The box's text field or list named by its prompt, as a screen reader says it on the focus:
// Qt names neither, and the prompt (the answer box's warning with it) reached Orca only inside
// the dialog's one long utterance. A list starts on its first entry, which is then said.
void nameInputsByPrompt(QInputDialog &box, const QString &prompt, bool english)
{
    const QString name = spokenText(prompt, english);
    if (auto *field = box.findChild<QLineEdit *>())
        field->setAccessibleName(name);
    if (auto *list = box.findChild<QListView *>()) {
        list->setAccessibleName(name);
        if (list->model() && list->model()->rowCount() > 0)
            list->setCurrentIndex(list->model()->index(0, 0));
    }
}

}  // namespace

// The milliseconds are cut to their low 32 bits, which is enough to vary the sequence from run to
// run.
QtPlatform::QtPlatform() : m_random(quint32(QDateTime::currentMSecsSinceEpoch()))
{
}

void QtPlatform::setLanguage(bool english)
{
    m_english = english;
    if (english) {
        if (m_qtTexts)
            QCoreApplication::removeTranslator(m_qtTexts.get());
        m_qtTexts.reset();
        return;
    }
    if (m_qtTexts)
        return;
    // Without the file (the translations package missing) Qt's texts stay English; the boxes'
    // buttons below are Spanish either way.
    auto texts = std::make_unique<QTranslator>();
    // Qt keeps only a pointer to an installed translator, so m_qtTexts must own it for as long as
    // it is installed. When loading or installing fails, m_qtTexts stays null and the next switch
    // to Spanish tries again.
    if (texts->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(texts.get()))
        m_qtTexts = std::move(texts);
}

Platform::Answer QtPlatform::messageBox(Message kind, const QString &text)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(kProgramName);
    box.setText(text);
    // The standard buttons' texts, set in the interface's language whatever Qt's own
    // translations hold.
    if (kind == Message::Question) {
        box.setIcon(QMessageBox::Question);
        box.addButton(QMessageBox::Yes)->setText(eLang(QStringLiteral("&Sí"), QStringLiteral("&Yes")));
        box.addButton(QMessageBox::No)->setText(QStringLiteral("&No"));  // the same in both
        box.setDefaultButton(QMessageBox::Yes);
        // Anything but Yes counts as No, including Escape and a rejection by closeQuestions().
        return askQuestion(box) == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setIcon(kind == Message::Critical ? QMessageBox::Critical : QMessageBox::Information);
    box.addButton(QMessageBox::Ok)->setText(okText());
    box.exec();
    return Answer::Ok;
}

bool QtPlatform::inputBox(const QString &prompt, const QString &defaultText, QString *text)
{
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(kProgramName);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    nameInputsByPrompt(box, prompt, m_english);
    box.setOkButtonText(okText());
    box.setCancelButtonText(eLang(QStringLiteral("Cancelar"), QStringLiteral("Cancel")));
    if (askQuestion(box) != QDialog::Accepted)
        return false;
    *text = box.textValue();
    return true;
}

namespace {

// A list as wide as its longest item, so that no name is cut ("CAPITALES DEL MUNDO 1
// (CAPITALES"), as far as the screen holds; past that an item elides, and the list's own
// tooltip names the item under the pointer in full.
void fitListToItems(QListView *list, const QStringList &items)
{
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (const QString &item : items)
        widest = qMax(widest, metrics.horizontalAdvance(item));
    const int chrome = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width() + 4 * metrics.averageCharWidth();
    const QScreen *screen = list->screen();
    const int room = screen ? screen->availableGeometry().width() * 9 / 10 : widest + chrome;
    list->setMinimumWidth(qMin(widest + chrome, room));
    list->setTextElideMode(Qt::ElideMiddle);
    list->setMouseTracking(true);
    QObject::connect(list, &QListView::entered, list, [list](const QModelIndex &index) {
        list->setToolTip(index.data().toString());
    });
}

}  // namespace

bool QtPlatform::chooseItem(const QString &prompt, const QStringList &items, int *index)
{
    if (items.isEmpty())
        return false;
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(kProgramName);
    box.setLabelText(prompt);
    box.setComboBoxItems(items);
    box.setComboBoxEditable(false);
    // A list rather than a drop-down: every topic in sight, chosen with the arrows and Enter.
    box.setOption(QInputDialog::UseListViewForComboBoxItems);
    nameInputsByPrompt(box, prompt, m_english);
    box.setOkButtonText(okText());
    box.setCancelButtonText(eLang(QStringLiteral("Cancelar"), QStringLiteral("Cancel")));
    if (QListView *list = box.findChild<QListView *>())
        fitListToItems(list, items);
    if (askQuestion(box) != QDialog::Accepted)
        return false;
    const qsizetype chosen = items.indexOf(box.textValue());
    if (chosen < 0)
        return false;
    *index = int(chosen);
    return true;
}

QStringList QtPlatform::chooseFiles(const QString &title, const QString &folder, const QStringList &filters)
{
    // Qt's dialog says no file to a screen reader (ui/file_chooser.h); the game's own list does.
    if (QAccessible::isActive()) {
        FileChooser chooser(QApplication::activeWindow(), title, folder, filters, m_english);
        askQuestion(chooser);
        return chooser.chosenFiles();
    }
    QFileDialog box(QApplication::activeWindow(), title, folder);
    box.setFileMode(QFileDialog::ExistingFiles);
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setNameFilters(filters);
    if (askQuestion(box) != QDialog::Accepted)
        return {};
    return box.selectedFiles();
}

int QtPlatform::askQuestion(QDialog &box)
{
    // The box lives on the caller's stack, so its entry is taken out again before returning. A
    // question opened while exec() runs is appended behind this one and removed first.
    m_questions.append(&box);
    const int answer = box.exec();
    m_questions.removeAll(&box);
    return answer;
}

void QtPlatform::closeQuestions()
{
    // A closed box answers Rejected: a message box's No, an input box's Cancel.
    for (const QPointer<QDialog> &box : std::as_const(m_questions)) {
        // reject() only tells the box's event loop to end. The entries are removed later, as each
        // askQuestion call resumes, so the list does not change during this loop.
        if (box)
            box->reject();
    }
}

void QtPlatform::playSound(const QByteArray &wav)
{
    playWav(wav);
}

namespace {

// The desktop's own opener (xdg-utils), started with the children's environment; Qt's
// opener, which starts its programs with the game's, where there is none.
bool openWithDesktop(const QUrl &url, const QProcessEnvironment &environment)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    QProcess process;
    process.setProgram(opener);
    process.setArguments({url.toString(QUrl::FullyEncoded)});
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

}  // namespace

bool QtPlatform::openFile(const QString &path)
{
    return openWithDesktop(QUrl::fromLocalFile(path), m_children);
}

bool QtPlatform::openUrl(const QString &url)
{
    const QUrl strict(url, QUrl::StrictMode);
    return strict.isValid() && openWithDesktop(strict, m_children);
}

bool QtPlatform::startProgram(const QString &executable, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setProcessEnvironment(m_children);
    return process.startDetached();
}

// Ends the process at once, without static destructors, exit handlers or flushing of stdio
// buffers, so whatever must be kept has to be written before.
void QtPlatform::exitProcess(int code)
{
    ::_exit(code);
}

void QtPlatform::aboutBox(const QString &applicationName, const QString &text)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(applicationName);
    box.setText(text);
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box.addButton(QMessageBox::Ok)->setText(okText());
    box.exec();
}

void QtPlatform::beep()
{
    QApplication::beep();
}

QString QtPlatform::clipboardText()
{
    return QApplication::clipboard()->text();
}

void QtPlatform::clearClipboard()
{
    QApplication::clipboard()->clear();
}

void QtPlatform::setClipboardText(const QString &text)
{
    QApplication::clipboard()->setText(text);
}

QTime QtPlatform::currentTime()
{
    return QTime::currentTime();
}

double QtPlatform::random()
{
    // At least 0 and below 1.
    return m_random.generateDouble();
}

QString QtPlatform::resolvedFontFamily(const QString &family)
{
    QFont font(family);
    // QFontInfo names the family Qt really matched, which differs from the requested one when that
    // is missing.
    return QFontInfo(font).family();
}

}  // namespace qx
