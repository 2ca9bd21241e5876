/*
 * Checks how a folder on disk becomes the rows of a file chooser, and how raw file names become
 * text. The main test makes real files by their bytes, lists them through listFolder, then
 * compares names, order and folder marks and follows each returned path back to its file. The
 * smaller tests are tables: Qt Test runs a slot once for each row its _data partner adds.
 */
#include "core/file_names.h"
#include "core/folder_listing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using namespace qx;

// What the game's own file chooser lists: subfolders, then the files its filter takes, names
// as the disk holds them.
class TestFolderListing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsFoldersThenMatchingFiles();
    void folderThatCannotBeOpened();
    void shownFileName_data();
    void shownFileName();
    void filterPatterns_data();
    void filterPatterns();
    void spokenEntry_data();
    void spokenEntry();
};

namespace {

// A file of the given raw name in folder.
void touch(const QString &folder, const QByteArray &name)
{
    // Only the folder goes through encodeName. The name is appended as raw bytes, so a lone 0xC9,
    // which is not valid UTF-8, reaches the disk unchanged.
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0644);
    // QVERIFY2 returns from touch alone: a failed open is recorded, but the calling test goes on.
    QVERIFY2(fd >= 0, path.constData());
    ::close(fd);
}

}  // namespace

void TestFolderListing::listsFoldersThenMatchingFiles()
{
    QTemporaryDir dir;
    QDir root(dir.path());
    for (const char *folder : {"b", "A", ".oculta"})
        QVERIFY(root.mkdir(QString::fromUtf8(folder)));
    // zeta.TXT must pass *.txt in spite of its capitals; notas.pdf and "sin nombre" fit neither
    // pattern, and .oculto.txt stays out for its leading dot although it fits one.
    for (const char *file : {"zeta.TXT", "ñu.kvtml", "árbol.txt", "notas.pdf", ".oculto.txt", "sin nombre"})
        touch(dir.path(), file);
    touch(dir.path(), "CAF\xC9.txt");
    touch(dir.path(), "l\xC3\xADnea\nrota.txt");  // shown with "?", opened by its own name
    touch(dir.path(), ":recurso.txt");              // not one of Qt's resources
    QVERIFY(QFile::link(root.filePath("A"), root.filePath("enlace")));       // a link to a folder
    QVERIFY(QFile::link(root.filePath("nada"), root.filePath("roto.txt")));  // a dangling one
    QVERIFY(root.mkdir(QStringLiteral("carpeta.txt")));                     // a folder, whatever its name

    const FolderListing listing = listFolder(dir.path(), {"*.kvtml", "*.txt"});
    QVERIFY(listing.readable);
    QStringList names, paths;
    QList<bool> folders;
    for (const FolderEntry &entry : listing.entries) {
        names << entry.name;
        paths << entry.path;
        folders << entry.folder;
    }
    // Folders come first, and each group is sorted without regard to case or accent: á falls
    // before C and ñ before z, where plain code order would put both after z. roto.txt fits the
    // filter but is absent, as its target does not exist.
    QCOMPARE(names, (QStringList{"A", "b", "carpeta.txt", "enlace", ":recurso.txt", QString::fromUtf8("árbol.txt"),
                                 QString::fromUtf8("CAFÉ.txt"), QString::fromUtf8("línea?rota.txt"), QString::fromUtf8("ñu.kvtml"),
                                 "zeta.TXT"}));
    QCOMPARE(folders, (QList<bool>{true, true, true, true, false, false, false, false, false, false}));
    // Every path names its own file, by the name's bytes: the Windows one too, which reads
    // "CAFÉ" but is not "CAFÉ" in UTF-8.
    for (const QString &path : std::as_const(paths)) {
        QVERIFY2(fileKindAt(path) != FileKind::Missing, qPrintable(readableFileName(path)));
        QVERIFY2(path.startsWith(dir.path() + u'/'), qPrintable(readableFileName(path)));
    }
    // Index 6 is CAFÉ.txt, after four folders, :recurso.txt and árbol.txt.
    QVERIFY(fileNameBytes(paths.at(6)).endsWith("/CAF\xC9.txt"));
    // QDir passes over a name that is not UTF-8, so the folder would stay behind.
    ::unlink((QFile::encodeName(dir.path()) + "/CAF\xC9.txt").constData());
}

void TestFolderListing::folderThatCannotBeOpened()
{
    QTemporaryDir dir;
    // Nothing creates "gone". Since entries is empty for an empty folder too, only readable tells
    // the two cases apart.
    const FolderListing missing = listFolder(dir.filePath("gone"), {"*"});
    QVERIFY(!missing.readable);
    QVERIFY(missing.entries.isEmpty());
    QVERIFY(listFolder(dir.path(), {"*"}).readable);  // empty, but read
}

void TestFolderListing::shownFileName_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9.txt") << QString::fromUtf8("café.txt");
    QTest::newRow("Windows-1252") << QByteArray("CAF\xC9.txt") << QString::fromUtf8("CAFÉ.txt");
    // Both encodings in one name: C3 B1 is read as ñ while the lone C9 is read as Windows-1252, so
    // the choice cannot be made once for the whole name.
    QTest::newRow("UTF-8 and a Windows byte") << QByteArray("ni\xC3\xB1o \xC9.txt") << QString::fromUtf8("niño É.txt");
    QTest::newRow("a line break") << QByteArray("a\nb.txt") << QStringLiteral("a?b.txt");
    QTest::newRow("an escape") << QByteArray("\x1b[31m.txt") << QStringLiteral("?[31m.txt");
}

void TestFolderListing::shownFileName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    // The qx:: is needed: inside the class the bare name would find the test slot instead of the
    // function under test.
    QCOMPARE(qx::shownFileName(bytes), shown);
}

void TestFolderListing::filterPatterns_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("patterns");
    QTest::newRow("two") << "Listas de palabras (*.kvtml *.txt)" << QStringList{"*.kvtml", "*.txt"};
    QTest::newRow("every file") << "All files (*)" << QStringList{"*"};
    // The patterns are those of the last parentheses; (KDE) belongs to the description.
    QTest::newRow("a parenthesis in the name") << "Lists (KDE) (*.kvtml)" << QStringList{"*.kvtml"};
    QTest::newRow("bare patterns") << "*.txt *.csv" << QStringList{"*.txt", "*.csv"};
}

void TestFolderListing::filterPatterns()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, patterns);
    QCOMPARE(qx::filterPatterns(filter), patterns);
}

void TestFolderListing::spokenEntry_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("said");
    QTest::newRow("folder, es") << true << false << "carpeta Animales";
    QTest::newRow("folder, en") << true << true << "folder Animales";
    QTest::newRow("file") << false << false << "Animales";
}

void TestFolderListing::spokenEntry()
{
    QFETCH(bool, folder);
    QFETCH(bool, english);
    QFETCH(QString, said);
    FolderEntry entry;
    entry.name = QStringLiteral("Animales");
    entry.folder = folder;
    QCOMPARE(qx::spokenEntry(entry, english), said);
}

QTEST_GUILESS_MAIN(TestFolderListing)
#include "tst_folder_listing.moc"
