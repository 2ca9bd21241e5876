/*
 * Drives the game's word-list chooser with key presses and compares what it tells a screen reader
 * with fixed sentences. initTestCase builds one folder tree in m_lists, shared by the tests except
 * folderThatCannotBeRead, and init empties the recorded announcements before each row. A test
 * either shows a FileChooser itself and sends keys to its list, or arms whileModal before a call
 * that blocks in a dialog's own event loop. The last test runs the whole way from F6 in the game
 * to the topics in its store. Cursor positions and counts in the expected rows follow from the
 * exact files in the tree, so adding one there changes them.
 */
#include "app/program.h"
#include "game/frm_game.h"
#include "support/announcements.h"
#include "support/program_folder.h"
#include "support/word_lists.h"
#include "core/file_names.h"
#include "core/spoken.h"
#include "core/topics.h"
#include "ui/file_chooser.h"
#include "ui/qt_platform.h"
#include "ui/text_window.h"

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include <functional>

using namespace qx;

namespace {

// Sets the active flag of Qt's platform accessibility by way of Qt's private headers, so no real
// screen reader has to run. platformOpensItOnlyForAReader expects QtPlatform to choose its dialog
// by this flag, which is global to the process and stays as set until the next call.
void setScreenReader(bool on)
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
}

// Goes through POSIX calls with the bytes of fileNameBytes, because the fixture needs a file whose
// name is not valid UTF-8. Parent folders are made on the way and a file already there is
// overwritten.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray name = fileNameBytes(path);
    const int fd = ::open(name.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    QVERIFY2(fd >= 0, name.constData());
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

// A key into the list, as the player presses it.
void press(FileChooser &chooser, const QString &key)
{
    // Names used in the rows of keys_data and in the modal tests. "Ctrl+F" maps to the plain F
    // key; the modifier is added below from the "Ctrl+" prefix. A name missing here fails the
    // check instead of sending some default key.
    static const QHash<QString, Qt::Key> keys{{"Down", Qt::Key_Down},       {"Up", Qt::Key_Up},
                                              {"Return", Qt::Key_Return},   {"Space", Qt::Key_Space},
                                              {"Backspace", Qt::Key_Backspace}, {"Escape", Qt::Key_Escape},
                                              {"Ctrl+F", Qt::Key_F}};
    QVERIFY2(keys.contains(key), qPrintable(key));
    const QString text = key == QLatin1String("Space") ? QStringLiteral(" ") : QString();
    // Sent straight to the list widget, so the keys arrive even when the test window never becomes
    // the active one.
    QTest::sendKeyEvent(QTest::Click, chooser.list(), keys.value(key), text,
                        key.startsWith(QLatin1String("Ctrl+")) ? Qt::ControlModifier : Qt::NoModifier);
}

// What a screen reader says of the entry under the cursor.
QString currentSaid(const FileChooser &chooser)
{
    // Asks the accessibility interface, not the item's own text, since the two may differ: a
    // folder shown in the list is heard as "carpeta Animales". The list's children are taken to
    // match its rows one to one, and with no current row the answer is an empty string.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(chooser.list());
    const int row = chooser.list()->currentRow();
    QAccessibleInterface *item = row < 0 ? nullptr : list->child(row);
    return item ? item->text(QAccessible::Name) : QString();
}

// Runs act on the modal window that opens inside call, then returns: the platform's chooser
// runs its own event loop. Bounded: a window that never opens fails the test.
void whileModal(const std::function<void(QWidget *)> &act)
{
    // On the heap because it has to go on firing after this function returns, when the caller has
    // entered the dialog's loop. Call whileModal before the blocking call; armed afterwards it
    // would come too late.
    auto *poll = new QTimer;
    int tries = 0;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, &tries] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal || ++tries > 500) {
            // deleteLater and not delete, because the lambda being run belongs to a connection of
            // this timer. Stopping comes before act, so that events handled during act cannot
            // start it a second time.
            poll->deleteLater();
            poll->stop();
            if (modal)
                act(modal);
        }
    });
    poll->start(10);
}

const QString kTitle = QStringLiteral("Importar listas de palabras");

}  // namespace

// The game's own chooser of word lists, which a screen reader hears in place of Qt's dialog:
// what it says, the keys, and the import fed by it.
class TestFileChooser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test calls this before each data row, not just once for each test function.
    void init();
    void saysWhatItIsAndEachEntry_data();
    void saysWhatItIsAndEachEntry();
    void keys_data();
    void keys();
    void folderThatCannotBeRead();
    void platformOpensItOnlyForAReader_data();
    void platformOpensItOnlyForAReader();
    void gameKeyImportsWhatWasPicked();
    void cleanupTestCase();

private:
    // Removed with everything in it when the test object is destroyed, save for what
    // cleanupTestCase has to delete by hand.
    QTemporaryDir m_lists;
    // Cleaned so that it compares equal to the paths the chooser returns. An empty name gives the
    // fixture folder itself, which is what the rows with an empty folder column rely on.
    QString path(const QString &name) const { return QDir::cleanPath(m_lists.filePath(name)); }
};

void TestFileChooser::initTestCase()
{
    installTestMessageFilter();
    // From here on accessibility updates go to recordAnnouncement, and announcements() is where
    // the tests read them back.
    QAccessible::installUpdateHandler(recordAnnouncement);
    QVERIFY(m_lists.isValid());
    writeFile(path("Animales/granja.kvtml"), vocabulary("es", "Granja", {"vaca", "oveja", "caballo", "pato"}));
    writeFile(path("Animales/aves.txt"), "loro\npaloma\nganso\n");
    // Made separately because writeFile creates folders only as parents of a file, and this one
    // must stay empty.
    QVERIFY(QDir(m_lists.path()).mkdir(QString::fromUtf8("Vacía")));
    writeFile(path("frutas.txt"), "pera\nmanzana\nuva\n");
    writeFile(path("colores.kvtml"), vocabulary("es", "Colores", {"rojo", "verde", "azul"}));
    // Left out by the filter of word lists and let in by the one of every file: it takes the count
    // from 3 to 4 in the "Control F" row.
    writeFile(path("notas.pdf"), "%PDF");
    // Hidden by its leading dot. It matches *.txt, yet neither the 3 lists nor the 4 files of the
    // expected sentences include it.
    writeFile(path(".oculta.txt"), "no\n");
    // A name in Windows-1252, as a stick written on Windows holds it: not UTF-8.
    writeFile(fileNameFromBytes(fileNameBytes(m_lists.path()) + "/CAF\xC9.txt"), "caf\xC3\xA9\ntostada\nleche\n");
}

// The reader goes back on because a row of platformOpensItOnlyForAReader turns it off. Clearing
// the announcements makes last() in keys() belong to the current row.
void TestFileChooser::init()
{
    setScreenReader(true);
    announcements().clear();
}

void TestFileChooser::saysWhatItIsAndEachEntry_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("entries");
    // The temporary folder's name differs from run to run, so the expected sentence takes it from
    // the path.
    const QString folder = QDir(m_lists.path()).dirName();
    QTest::newRow("Spanish")
        << false
        << QStringLiteral("Carpeta %1, 3 listas de palabras y 2 carpetas. Las flechas recorren sus carpetas y listas, "
                          "Intro abre una carpeta o importa la lista, Espacio marca varias listas, Retroceso sube a "
                          "la carpeta de arriba, Control F cambia el filtro, Escape cancela")
               .arg(folder)
        << QStringList{"carpeta Animales", QString::fromUtf8("carpeta Vacía"),
                       QString::fromUtf8("CAFÉ.txt"), "colores.kvtml", "frutas.txt"};
    QTest::newRow("English")
        << true
        << QStringLiteral("Folder %1, 3 word lists and 2 folders. The arrows go through its folders and lists, Enter "
                          "opens a folder or imports the list, Space marks several lists, Backspace goes up to the "
                          "folder above, Control F changes the filter, Escape cancels")
               .arg(folder)
        << QStringList{"folder Animales", QString::fromUtf8("folder Vacía"),
                       QString::fromUtf8("CAFÉ.txt"), "colores.kvtml", "frutas.txt"};
}

void TestFileChooser::saysWhatItIsAndEachEntry()
{
    QFETCH(bool, english);
    QFETCH(QString, description);
    QFETCH(QStringList, entries);
    FileChooser chooser(nullptr, kTitle, m_lists.path(), {QStringLiteral("Listas (*.kvtml *.txt)")}, english);
    chooser.show();
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&chooser);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), kTitle);
    QCOMPARE(window->text(QAccessible::Description), description);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(chooser.list());
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), english ? QStringLiteral("Folders and word lists")
                                                    : QStringLiteral("Carpetas y listas de palabras"));
    QStringList heard;
    // The children are read in order, so the comparison below checks the sorting too: folders
    // first, then files.
    for (int i = 0; i < list->childCount(); ++i) {
        QCOMPARE(list->child(i)->role(), QAccessible::ListItem);
        heard << list->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(heard, entries);
    // Focus can be demanded only of an active window, and some platforms leave a test window
    // inactive; in that case the check is passed over.
    QVERIFY(chooser.list()->hasFocus() || !chooser.isActiveWindow());
    QCOMPARE(currentSaid(chooser), entries.first());
}

// Each row is a run of keys from a fresh chooser, whose cursor starts on row 0. With the filter of
// lists the rows are 0 Animales, 1 Vacía, 2 CAFÉ.txt, 3 colores.kvtml and 4 frutas.txt, so "Down
// Down Down Down" ends on frutas.txt. An empty current or lastSaid means that it is not checked,
// not that nothing is said.
void TestFileChooser::keys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("result");          // -1: still open
    QTest::addColumn<QStringList>("chosen");  // under the fixture folder
    QTest::addColumn<QString>("folder");      // where the chooser is at the end, under the fixture
    QTest::addColumn<QString>("current");     // the entry under the cursor as said
    QTest::addColumn<QString>("lastSaid");    // the last notification, when one is expected
    const QString top = QDir(m_lists.path()).dirName();
    const QString topSummary = QStringLiteral("Carpeta %1, 3 listas de palabras y 2 carpetas").arg(top);
    // Open is -1 because QDialog already uses 0 for Rejected and 1 for Accepted.
    const int open = -1, accepted = QDialog::Accepted, rejected = QDialog::Rejected;
    QTest::newRow("into a folder") << "Return" << open << QStringList() << "Animales" << "aves.txt"
                                   << "Carpeta Animales, 2 listas de palabras";
    QTest::newRow("up to the folder left") << "Return Backspace" << open << QStringList() << ""
                                           << "carpeta Animales" << topSummary;
    QTest::newRow("pick one") << "Down Down Down Down Return" << accepted << QStringList{"frutas.txt"} << "" << ""
                              << "";
    // Inside Animales row 0 is aves.txt, so a single Down reaches granja.kvtml.
    QTest::newRow("pick in a folder") << "Return Down Return" << accepted << QStringList{"Animales/granja.kvtml"}
                                      << "Animales" << "" << "Carpeta Animales, 2 listas de palabras";
    // Return takes the marked lists and the one under the cursor as well: colores.kvtml is marked
    // on row 3, frutas.txt is merely the current entry on row 4.
    QTest::newRow("mark one, pick another") << "Down Down Down Space Down Return" << accepted
                                            << QStringList{"colores.kvtml", "frutas.txt"} << "" << ""
                                            << "colores.kvtml marcada, 1 lista marcada";
    // Space marks aves.txt inside the folder and Backspace returns to Animales on row 0, so four
    // Downs reach frutas.txt. The announced total of 2 counts the mark left in the other folder.
    QTest::newRow("marks kept across folders")
        << "Return Space Backspace Down Down Down Down Space Return" << accepted
        << QStringList{"Animales/aves.txt", "frutas.txt"} << "" << "" << "frutas.txt marcada, 2 listas marcadas";
    QTest::newRow("a marked file picked once") << "Down Down Down Down Space Return" << accepted
                                               << QStringList{"frutas.txt"} << "" << "" << "";
    // The second Space takes the mark off, and the Return on frutas.txt must not bring
    // colores.kvtml along.
    QTest::newRow("unmark") << "Down Down Down Space Space Down Return" << accepted << QStringList{"frutas.txt"} << ""
                            << "" << "colores.kvtml sin marcar, 0 listas marcadas";
    QTest::newRow("Space on a folder marks nothing") << "Space" << open << QStringList() << "" << "carpeta Animales"
                                                     << "";
    QTest::newRow("Control F: every file") << "Ctrl+F" << open << QStringList() << "" << "carpeta Animales"
                                           << QStringLiteral("Filtro Todos los archivos. Carpeta %1, 4 archivos y 2 "
                                                             "carpetas").arg(top);
    // With two filters the second press wraps round to the first, and the summary counts 3 lists
    // again.
    QTest::newRow("Control F twice: the lists again") << "Ctrl+F Ctrl+F" << open << QStringList() << "" << ""
                                                      << QStringLiteral("Filtro Listas. ") + topSummary;
    // Under the second filter notas.pdf follows frutas.txt as row 5, hence five Downs.
    QTest::newRow("a file of every kind picked") << "Ctrl+F Down Down Down Down Down Return" << accepted
                                                 << QStringList{"notas.pdf"} << "" << "" << "";
    // colores.kvtml is marked when Escape comes, and the chosen files must still be empty.
    QTest::newRow("cancel") << "Down Down Down Space Escape" << rejected << QStringList() << "" << "" << "";
    // Said once, as the entry under the cursor: no notification of the same line.
    QTest::newRow("an empty folder") << "Down Return Return" << open << QStringList() << QString::fromUtf8("Vacía")
                                     << QString::fromUtf8("La carpeta Vacía está vacía, no tiene carpetas ni listas "
                                                          "de palabras. Retroceso sube")
                                     << QString();
    // Read as it reads, picked by its own bytes.
    QTest::newRow("a name that is not UTF-8") << "Down Down Space Return" << accepted
                                              << QStringList{fileNameFromBytes("CAF\xC9.txt")} << "" << ""
                                              << QString::fromUtf8("CAFÉ.txt marcada, 1 lista marcada");
}

void TestFileChooser::keys()
{
    QFETCH(QString, keys);
    QFETCH(int, result);
    QFETCH(QStringList, chosen);
    QFETCH(QString, folder);
    QFETCH(QString, current);
    QFETCH(QString, lastSaid);
    // Two filters, so that Ctrl+F has something to change to; the chooser starts on the first.
    FileChooser chooser(nullptr, kTitle, m_lists.path(),
                        {QStringLiteral("Listas (*.kvtml *.txt)"), QStringLiteral("Todos los archivos (*)")}, false);
    chooser.show();
    for (const QString &key : keys.split(u' '))
        press(chooser, key);
    // Visibility is asked first because the result of a dialog still open is 0, the same as
    // Rejected.
    QCOMPARE(chooser.isVisible() ? -1 : chooser.result(), result);
    QStringList expected;
    for (const QString &file : chosen)
        expected << path(file);
    // Compared as ordered lists, so a row must name its files in the order the chooser returns
    // them.
    QCOMPARE(chooser.chosenFiles(), expected);
    QCOMPARE(chooser.folder(), path(folder));
    if (!current.isEmpty())
        QCOMPARE(currentSaid(chooser), current);
    if (!lastSaid.isEmpty()) {
        QVERIFY(!announcements().isEmpty());
        // The expected sentence goes through spokenText as well, so the rows can be written as
        // plain text.
        QCOMPARE(announcements().last(), spokenText(lastSaid, false));  // as the notification says it
    }
}

// A folder gone (or closed to the player) between the listing and the key: said, and
// Backspace leads out of it.
void TestFileChooser::folderThatCannotBeRead()
{
    // A folder of its own, because the test deletes from it and the shared tree has to stay whole.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Se irá")));
    FileChooser chooser(nullptr, kTitle, dir.path(), {QStringLiteral("Listas (*.txt)")}, true);
    chooser.show();
    // Has to come after the chooser has listed the folder: removed earlier, there would be no
    // entry to press Return on.
    QVERIFY(QDir(dir.filePath(QStringLiteral("Se irá"))).removeRecursively());
    press(chooser, QStringLiteral("Return"));
    const QString why = QStringLiteral("The folder Se irá cannot be read. Backspace goes up");
    QCOMPARE(currentSaid(chooser), why);  // the entry under the cursor says it, once
    QVERIFY(!announcements().contains(why));
    press(chooser, QStringLiteral("Return"));  // on the line that says so: nothing
    QVERIFY(chooser.isVisible());
    // Going up reads the parent again. Its one subfolder is gone by now, so the parent is
    // announced as empty instead of showing the old entry.
    press(chooser, QStringLiteral("Backspace"));
    QCOMPARE(chooser.folder(), QDir::cleanPath(dir.path()));
    QCOMPARE(currentSaid(chooser), QStringLiteral("The folder %1 is empty, it holds no folders and no word lists. "
                                                  "Backspace goes up")
                                       .arg(QDir(dir.path()).dirName()));
}

// With a screen reader the platform opens the game's list, whose pick is its answer; with none,
// Qt's dialog, as before.
void TestFileChooser::platformOpensItOnlyForAReader_data()
{
    QTest::addColumn<bool>("reader");
    QTest::newRow("a screen reader") << true;
    QTest::newRow("none") << false;
}

void TestFileChooser::platformOpensItOnlyForAReader()
{
    QFETCH(bool, reader);
    setScreenReader(reader);
    QtPlatform platform;
    QString opened;
    // Armed before chooseFiles, which does not return until the dialog closes. The lambda notes
    // the class of the window that opened and then closes it, by keys or by reject.
    whileModal([&opened](QWidget *modal) {
        opened = QString::fromLatin1(modal->metaObject()->className());
        if (auto *chooser = qobject_cast<FileChooser *>(modal)) {
            // Three Downs reach colores.kvtml, Space marks it, and Return on the next row adds
            // frutas.txt: two files for the reader row. The rejected Qt dialog gives an empty
            // list.
            for (const char *key : {"Down", "Down", "Down", "Space", "Down", "Return"})
                press(*chooser, QString::fromLatin1(key));
        } else {
            static_cast<QDialog *>(modal)->reject();
        }
    });
    const QStringList files = platform.chooseFiles(kTitle, m_lists.path(), {QStringLiteral("Listas (*.kvtml *.txt)")});
    QCOMPARE(opened, reader ? QStringLiteral("qx::FileChooser") : QStringLiteral("QFileDialog"));
    QCOMPARE(files, (reader ? QStringList{path("colores.kvtml"), path("frutas.txt")} : QStringList()));
}

// F6 on the game screen, with a reader on and the real platform: the lists picked in the
// game's chooser are imported, reported and in the store.
void TestFileChooser::gameKeyImportsWhatWasPicked()
{
    ProgramFolder folder;
    QtPlatform platform;
    Program program{platform, folder.path(), QStringLiteral("quorvix"), {}};
    SharedState &s = program.state();
    s.setStartColours();
    s.gScore = s.gScoreSaved = 1000;
    s.gSettingsLoaded = true;
    // One topic is in the store before the import, so the test can tell added topics from those
    // already there. The file is written in single-byte text, where \xF1 is ñ, and has to exist
    // before eLoadWords reads the folder.
    folder.write(topicFolderName(s) + QStringLiteral("/DEMO.txt"), "FRASES [espa\xF1ol]\r\nlobo\r\ndanza\r\n");
    eLoadWords(s);
    // The environment belongs to the whole process, so both values are kept and put back after the
    // key press.
    const QByteArray home = qgetenv("HOME"), dataDirs = qgetenv("XDG_DATA_DIRS");
    // Points at a folder that this test does not create, so word lists installed on the machine
    // cannot decide where the chooser opens.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(folder.file(QStringLiteral("no-data"))));
    qputenv("HOME", QFile::encodeName(m_lists.path()));  // no word-list folder: the chooser opens at home
    program.showScreen(ScreenId::Game);
    FrmGame &game = program.frmGame();
    whileModal([](QWidget *modal) {
        auto *chooser = qobject_cast<FileChooser *>(modal);
        QVERIFY(chooser);
        // Return enters Animales, Down and Space mark granja.kvtml, Backspace lands on Animales
        // again. Two Downs and Space mark CAFÉ.txt, and Return on colores.kvtml adds the third
        // list.
        for (const char *key : {"Return", "Down", "Space", "Backspace", "Down", "Down", "Space", "Down", "Return"})
            press(*chooser, QString::fromLatin1(key));
    });
    // Returns only after the chooser has closed, since its event loop runs inside the handling of
    // this key; the environment can therefore be restored straight after.
    QTest::keyClick(&game, Qt::Key_F6);
    qputenv("HOME", home);
    qputenv("XDG_DATA_DIRS", dataDirs);
    QStringList topics;
    for (const TopicRows &topic : s.gTopics)
        topics << topic[0];
    // The list named in Windows bytes too, its topic named as the name reads.
    QCOMPARE(topics, (QStringList{QString::fromUtf8("CAFÉ [ESPAÑOL]"), QString::fromUtf8("COLORES [ESPAÑOL]"),
                                  QString::fromUtf8("FRASES [ESPAÑOL]"), QString::fromUtf8("GRANJA [ESPAÑOL]")}));
    auto *report = game.findChild<TextWindow *>(QStringLiteral("frmImportReport"));
    QVERIFY(report);
    // Three and not four: FRASES was loaded before the import and is not new.
    QVERIFY2(report->text()->toPlainText().startsWith(QStringLiteral("Temas nuevos: 3.")),
             qPrintable(report->text()->toPlainText()));
    // No event loop runs at this point, so objects waiting on deleteLater are destroyed here,
    // while program, platform and folder still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs before the test object, and with it m_lists, is destroyed, so the folder can then be
// removed. The name is given as raw bytes, just as it was written.
void TestFileChooser::cleanupTestCase()
{
    // QDir passes over a name that is not UTF-8, so the folder would stay behind.
    ::unlink((QFile::encodeName(m_lists.path()) + "/CAF\xC9.txt").constData());
}

// Makes the QApplication the widgets need and runs the slots in the order of their declaration.
// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFileChooser)
#include "tst_file_chooser.moc"
