/*
 * Opens the real modal boxes of QtPlatform and checks their buttons, accessible names, width and
 * closing, in Spanish and in English where language matters. Since a box blocks its caller,
 * whileTheBoxIsOpen starts a timer first and runs the test's checks from inside the box's own
 * event loop. Those checks mostly copy what they see into local variables, which are compared once
 * the box has closed. Each callback therefore has to see to it that its box ends.
 */
#include "support/program_folder.h"
#include "ui/qt_platform.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QListView>
#include <QTimer>
#include <QtTest>

using namespace qx;

// The real boxes speak the interface's language: their standard buttons, and Qt's own texts
// such as a text box's context menu.
class TestQtPlatform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void boxButtons_data();
    void boxButtons();
    void closeQuestionsClosesTheOpenBoxes_data();
    void closeQuestionsClosesTheOpenBoxes();
    void chosenListShowsWholeNames();
    void contextMenuFollowsTheLanguage_data();
    void contextMenuFollowsTheLanguage();
    void boxInputsAreNamedByTheirPrompt_data();
    void boxInputsAreNamedByTheirPrompt();
};

namespace {

// Runs `open`, which shows a modal box, and `act` on that box once it is up (the box must be
// closed by `act` or by what it calls, or `open` never returns).
void whileTheBoxIsOpen(const std::function<void()> &open, const std::function<void(QDialog *)> &act)
{
    // Can live on the stack, and the lambda can capture by reference, because open() blocks in
    // this same function for as long as the box is up.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The cast is unchecked: it holds because the boxes opened through this helper are
        // QDialogs.
        auto *box = static_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before act, which may handle events itself; a timer still running could call act
        // again on the same box.
        watch.stop();
        act(box);
    });
    watch.start();
    // If no box appears, this returns without act having run, and the caller's variables keep
    // their starting values.
    open();
}

// The buttons' texts of the box that `open` shows (without the access-key marks), read while
// it is open; the box is then closed with its last button.
QStringList buttonsOfTheBox(const std::function<void()> &open)
{
    QStringList texts;
    whileTheBoxIsOpen(open, [&](QDialog *box) {
        const QList<QAbstractButton *> buttons = box->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons)
            texts << button->text().remove(u'&');
        // A box without buttons is rejected, or the blocked open() would not come back.
        if (buttons.isEmpty())
            box->reject();
        else
            buttons.last()->click();
    });
    return texts;
}

}  // namespace

// One row for each kind of box and language. The kind picks the platform call in boxButtons, where
// a name outside the four it compares opens the input box.
void TestQtPlatform::boxButtons_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("Spanish notice") << false << "information" << QStringList{"Aceptar"};
    QTest::newRow("Spanish error") << false << "critical" << QStringList{"Aceptar"};
    QTest::newRow("Spanish question") << false << "question" << QStringList{"Sí", "No"};
    QTest::newRow("Spanish input") << false << "input" << QStringList{"Aceptar", "Cancelar"};
    QTest::newRow("Spanish about") << false << "about" << QStringList{"Aceptar"};
    QTest::newRow("English notice") << true << "information" << QStringList{"OK"};
    QTest::newRow("English error") << true << "critical" << QStringList{"OK"};
    QTest::newRow("English question") << true << "question" << QStringList{"Yes", "No"};
    QTest::newRow("English input") << true << "input" << QStringList{"OK", "Cancel"};
    QTest::newRow("English about") << true << "about" << QStringList{"OK"};
}

void TestQtPlatform::boxButtons()
{
    QFETCH(bool, english);
    QFETCH(QString, kind);
    QFETCH(QStringList, buttons);
    QtPlatform platform;
    platform.setLanguage(english);
    // Both start at values the box must change: Ok has to become No and true has to become false,
    // so a call that left them alone would fail the checks at the end.
    Platform::Answer answer = Platform::Answer::Ok;
    bool accepted = true;
    QStringList shown = buttonsOfTheBox([&] {
        if (kind == QLatin1String("information"))
            answer = platform.messageBox(Platform::Message::Information, QStringLiteral("x"));
        else if (kind == QLatin1String("critical"))
            answer = platform.messageBox(Platform::Message::Critical, QStringLiteral("x"));
        else if (kind == QLatin1String("question"))
            answer = platform.messageBox(Platform::Message::Question, QStringLiteral("x"));
        else if (kind == QLatin1String("about"))
            platform.aboutBox(QStringLiteral("Quorvix"), QStringLiteral("x"));
        else {
            QString typed;
            accepted = platform.inputBox(QStringLiteral("x"), QStringLiteral("y"), &typed);
        }
    });
    // Both lists are sorted, since the order of the buttons varies with the platform's layout and
    // only their texts matter here.
    shown.sort();
    buttons.sort();
    QCOMPARE(shown, buttons);
    // The last button closed the box: No for the question, Cancel for the input box.
    if (kind == QLatin1String("question"))
        QCOMPARE(answer, Platform::Answer::No);
    if (kind == QLatin1String("input"))
        QVERIFY(!accepted);
}

void TestQtPlatform::closeQuestionsClosesTheOpenBoxes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("closes");
    QTest::newRow("answer box") << "input" << true;
    QTest::newRow("question") << "question" << true;
    // A notice asks nothing, so closeQuestions has to leave it on the screen.
    QTest::newRow("notice stays") << "information" << false;
}

// Calls closeQuestions while a box is blocking, from a timer inside that box's loop. A question
// closed this way must answer No, and an answer box must report that it was not accepted.
void TestQtPlatform::closeQuestionsClosesTheOpenBoxes()
{
    QFETCH(QString, kind);
    QFETCH(bool, closes);
    QtPlatform platform;
    bool stillOpen = false;
    QString typed;
    bool accepted = false;
    Platform::Answer answer = Platform::Answer::Ok;
    const auto open = [&] {
        if (kind == QLatin1String("input"))
            accepted = platform.inputBox(QStringLiteral("x"), QString(), &typed);
        else
            answer = platform.messageBox(kind == QLatin1String("question") ? Platform::Message::Question
                                                                           : Platform::Message::Information,
                                         QStringLiteral("x"));
    };
    whileTheBoxIsOpen(open, [&](QDialog *box) {
        // Text is put in the field beforehand so that the check on typed means something: a
        // half-written answer must not reach the caller when the box is closed from outside.
        if (auto *line = box->findChild<QLineEdit *>())
            line->setText(QStringLiteral("la mesa"));
        platform.closeQuestions();
        stillOpen = box->isVisible();
        // The notice is still open by design, so the test closes it itself; otherwise open would
        // stay blocked.
        if (stillOpen)
            box->accept();
    });
    QCOMPARE(stillOpen, !closes);
    QVERIFY(!accepted);
    QVERIFY(typed.isEmpty());
    if (kind == QLatin1String("question"))
        QCOMPARE(answer, Platform::Answer::No);
    // Catches a box that gave its answer but stayed up as the modal window.
    QVERIFY(!QApplication::activeModalWidget());
}

// Ctrl+O's list cut "CAPITALES DEL MUNDO 1   (CAPITALES": it is as wide as its longest name.
void TestQtPlatform::chosenListShowsWholeNames()
{
    QtPlatform platform;
    const QStringList items{QStringLiteral("LOBO   (LOBO.txt)"),
                            QStringLiteral("CAPITALES DEL MUNDO 1   (CAPITALES DEL MUNDO 1.txt)")};
    // Both start at 0 and the final comparison is strict, so the test also fails when no box
    // opened and nothing was measured.
    int shownWidth = 0, needed = 0;
    int index = -1;
    whileTheBoxIsOpen([&] { platform.chooseItem(QStringLiteral("x"), items, &index); },
                      [&](QDialog *box) {
                          auto *list = box->findChild<QListView *>();
                          QVERIFY(list);
                          // The viewport is measured and not the list, because the frame and a
                          // vertical scroll bar take width away from the names.
                          shownWidth = list->viewport()->width();
                          // The last item is the longest, and its width is taken in the list's own
                          // font.
                          needed = list->fontMetrics().horizontalAdvance(items.last());
                          box->reject();
                      });
    QVERIFY2(shownWidth > needed, qPrintable(QStringLiteral("%1 <= %2").arg(shownWidth).arg(needed)));
}

void TestQtPlatform::contextMenuFollowsTheLanguage_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("actions");
    QTest::newRow("Spanish") << false << QStringList{"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar"};
    QTest::newRow("English") << true << QStringList{"Undo", "Redo", "Cut", "Copy", "Paste"};
}

void TestQtPlatform::contextMenuFollowsTheLanguage()
{
    QFETCH(bool, english);
    QFETCH(QStringList, actions);
    QtPlatform platform;
    // Spanish then the language of the row: switching back to English removes Qt's Spanish.
    platform.setLanguage(false);
    // In the Spanish row this repeats the language already set, so setting it twice must do no
    // harm.
    platform.setLanguage(english);
    QLineEdit box;
    // The caller owns the menu. It is declared after box and so destroyed before it, which matters
    // because the menu is also a child of box.
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList shown;
    for (QAction *action : menu->actions()) {
        // An action's text can carry its shortcut after a tab: "Cu&t\tCtrl+X" is cut at the tab to
        // "Cu&t" and then loses the mark, leaving "Cut".
        if (!action->isSeparator())
            shown << action->text().section(u'\t', 0, 0).remove(u'&');
    }
    // Only looked for, not compared as a whole, since Qt's menu holds further entries such as the
    // one that selects everything.
    for (const QString &action : actions)
        QVERIFY2(shown.contains(action), qPrintable(shown.join(u',')));
}

void TestQtPlatform::boxInputsAreNamedByTheirPrompt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("current");
    // The answer box's warning is a line of its prompt: said with the box's name.
    QTest::newRow("answer box es") << "input" << false << QStringLiteral("Escriba la frase:\nSolo 3 intentos")
                                   << "Escriba la frase, Solo 3 intentos" << "";
    // The bar between the two parts is heard as a comma, as the colon and line break are in the
    // row above. ANIMALS is expected as the current entry because the list opens on its first
    // item.
    QTest::newRow("topic list en") << "list" << true << QStringLiteral("Choose a topic | 2 topics")
                                   << "Choose a topic, 2 topics" << "ANIMALS";
}

void TestQtPlatform::boxInputsAreNamedByTheirPrompt()
{
    QFETCH(QString, kind);
    QFETCH(bool, english);
    QFETCH(QString, prompt);
    QFETCH(QString, name);
    QFETCH(QString, current);
    QtPlatform platform;
    platform.setLanguage(english);
    // Filled while the box is open, because its widgets may be gone once open returns.
    QString field, chosen;
    whileTheBoxIsOpen(
        [&] {
            QString typed;
            int index = -1;
            if (kind == QLatin1String("input"))
                platform.inputBox(prompt, QString(), &typed);
            else
                platform.chooseItem(prompt, {QStringLiteral("ANIMALS"), QStringLiteral("CITIES")}, &index);
        },
        [&](QDialog *box) {
            // The cast gives both branches one type, QWidget *, which the conditional needs: a
            // line edit and an item view do not convert to each other.
            QWidget *input = kind == QLatin1String("input") ? static_cast<QWidget *>(box->findChild<QLineEdit *>())
                                                            : box->findChild<QAbstractItemView *>();
            QAccessibleInterface *read = input ? QAccessible::queryAccessibleInterface(input) : nullptr;
            // A missing widget gives a readable text, so the comparison below fails with "(no
            // input)" and not with a crash.
            field = read ? read->text(QAccessible::Name) : QStringLiteral("(no input)");
            // For the answer box this cast gives null and chosen stays empty, which is what its
            // row expects.
            if (auto *list = qobject_cast<QAbstractItemView *>(input))
                chosen = list->currentIndex().data().toString();
            box->reject();
        });
    QCOMPARE(field, name);
    QCOMPARE(chosen, current);
}

QTEST_MAIN(TestQtPlatform)
#include "tst_qt_platform.moc"
