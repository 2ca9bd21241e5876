/*
 * Checks which folder choosePlayerFolder picks from the option and the executable's folder, and
 * which one shippedDataFolder names. Before each row init() builds a new tree, points
 * XDG_DATA_HOME into it and makes work/ the current directory; cleanup() undoes this. Expected
 * paths are written relative to the tree's root and made absolute by at(), so no case touches the
 * tester's own data.
 */
#include "app/player_folder.h"

#include <QtTest>

using namespace qx;

// Each case runs in a fresh temporary tree that stands for a disk: home/ (the per-user data
// folder lives under home/data), work/ (the caller's working directory) and an executable's
// folder laid out as the case says.
class TestPlayerFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void folderOption_data();
    void folderOption();
    void folderThatCannotBeMade_data();
    void folderThatCannotBeMade();
    void withoutOption_data();
    void withoutOption();
    void shippedData();

private:
    QString at(const QString &relative) const { return m_root->filePath(relative); }
    void makeFolders(const QStringList &folders) const;

    // Replaced for each row; its destructor removes the tree from the disk.
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_oldCurrent;
};

void TestPlayerFolder::initTestCase()
{
    // As main() names the program: the per-user folder must come out as .../Quorvix.
    QCoreApplication::setApplicationName(QStringLiteral("Quorvix"));
    // Qt puts a set organization name into the per-user path ahead of the program's name, which
    // would add a folder that the expected paths do not have.
    QCoreApplication::setOrganizationName(QString());
}

void TestPlayerFolder::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    makeFolders({"home/data", "work"});
    // Leads the per-user data folder into the temporary tree; without it the tests would create
    // folders in the tester's home.
    qputenv("XDG_DATA_HOME", at("home/data").toLocal8Bit());
    // Remembered before the change, so cleanup() can go back to it.
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(at("work")));
}

void TestPlayerFolder::cleanup()
{
    // Leaves work/ before the tree that contains it is deleted, so the process does not stay in a
    // folder that no longer exists.
    QDir::setCurrent(m_oldCurrent);
    qunsetenv("XDG_DATA_HOME");
    m_root.reset();
}

void TestPlayerFolder::makeFolders(const QStringList &folders) const
{
    for (const QString &folder : folders)
        QVERIFY(QDir().mkpath(at(folder)));
}

// Qt Test fills the rows before init() runs for them, so the root's path is not known yet; "@"
// holds its place until folderOption() replaces it.
void TestPlayerFolder::folderOption_data()
{
    QTest::addColumn<QString>("option");    // as typed; "@" stands for the temporary root
    QTest::addColumn<QString>("expected");  // relative to the temporary root
    QTest::newRow("relative, from the working directory") << "mine" << "work/mine";
    QTest::newRow("relative with parents, created") << "a/b/c" << "work/a/b/c";
    // Starting in work/, "../elsewhere" climbs to the root, and the result must be the cleaned
    // path without the dots.
    QTest::newRow("relative, going up") << "../elsewhere" << "elsewhere";
    QTest::newRow("absolute, missing, created") << "@/new/deep" << "new/deep";
    QTest::newRow("absolute, existing") << "@/home" << "home";
}

// --folder wins over every layout, also an installed one.
void TestPlayerFolder::folderOption()
{
    QFETCH(QString, option);
    QFETCH(QString, expected);
    // An installed layout, which without the option would lead to the per-user folder, as
    // withoutOption() shows.
    makeFolders({"usr/bin", "usr/share/quorvix"});
    option.replace(QLatin1Char('@'), m_root->path());
    const PlayerFolder chosen = choosePlayerFolder(option, at("usr/bin"));
    QVERIFY2(chosen.ok(), qPrintable(chosen.error));
    QCOMPARE(chosen.folder, QDir::cleanPath(at(expected)));
    QVERIFY(QFileInfo(chosen.folder).isDir());
}

void TestPlayerFolder::folderThatCannotBeMade_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("a file's name") << "taken";
    QTest::newRow("under a file") << "taken/inside";
    QTest::newRow("under a read-only folder") << "locked/inside";
}

void TestPlayerFolder::folderThatCannotBeMade()
{
    QFETCH(QString, option);
    // An ordinary file holds the name "taken", so no folder can be made with that name or below
    // it.
    QFile taken(at("work/taken"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    makeFolders({"work/locked"});
    // The owner may read and enter the folder but not write, so creating "inside" fails.
    QFile::setPermissions(at("work/locked"), QFile::ReadOwner | QFile::ExeOwner);
    // Root is not bound by permission bits, so the row could not fail as intended; the two rows
    // about the file still run.
    if (option.startsWith("locked") && QFileInfo(at("work/locked")).isWritable())
        QSKIP("running as root: a read-only folder is still writable");
    const PlayerFolder chosen = choosePlayerFolder(option, at("work"));
    QVERIFY(!chosen.ok());
    // One line that names the folder the player asked for.
    QVERIFY2(chosen.error.contains(QDir::cleanPath(at("work/" + option))), qPrintable(chosen.error));
    QVERIFY(!chosen.error.contains(QLatin1Char('\n')));
    // Makes the folder writable again before cleanup() removes the tree.
    QFile::setPermissions(at("work/locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A program counts as installed when share/quorvix lies beside its bin folder. So usr/bin with
// usr/share/quorvix leads to home/data/Quorvix, while stick/bin with an empty stick/share keeps
// its own folder. The name must match exactly: share/Quorvix2 does not count.
void TestPlayerFolder::withoutOption_data()
{
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QString>("executableFolder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("installed under /usr") << QStringList{"usr/bin", "usr/share/quorvix"} << "usr/bin" << "home/data/Quorvix";
    QTest::newRow("installed under a home prefix") << QStringList{"home/.local/bin", "home/.local/share/quorvix"}
                                                   << "home/.local/bin" << "home/data/Quorvix";
    QTest::newRow("build folder") << QStringList{"clone/build"} << "clone/build" << "clone/build";
    QTest::newRow("a bin folder without the data") << QStringList{"stick/bin", "stick/share"} << "stick/bin" << "stick/bin";
    QTest::newRow("data named otherwise") << QStringList{"opt/bin", "opt/share/Quorvix2"} << "opt/bin" << "opt/bin";
}

void TestPlayerFolder::withoutOption()
{
    QFETCH(QStringList, layout);
    QFETCH(QString, executableFolder);
    QFETCH(QString, expected);
    makeFolders(layout);
    // An empty option stands for none given, so the layout alone decides.
    const PlayerFolder chosen = choosePlayerFolder(QString(), at(executableFolder));
    QVERIFY2(chosen.ok(), qPrintable(chosen.error));
    QCOMPARE(chosen.folder, at(expected));
    // The per-user folder is made at the first start; nothing new appears in a build folder.
    QVERIFY(QFileInfo(chosen.folder).isDir());
    // The layouts create the executable's folder empty, so anything found in it now would have
    // been left there by the choice.
    QCOMPARE(QDir(at(executableFolder)).isEmpty(), true);
}

void TestPlayerFolder::shippedData()
{
    makeFolders({"usr/bin", "usr/share/quorvix", "clone/build"});
    // The strings are compared as they are, so the way from bin to share must come back without a
    // ".." in it.
    QCOMPARE(shippedDataFolder(at("usr/bin")), at("usr/share/quorvix"));
    // With no share/quorvix beside it, the executable's own folder serves as the data folder.
    QCOMPARE(shippedDataFolder(at("clone/build")), at("clone/build"));
}

QTEST_GUILESS_MAIN(TestPlayerFolder)
#include "tst_player_folder.moc"
