#include "app/player_folder.h"
#include "support/started_program.h"

#include <QFile>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace qx;

namespace {

// The player's folder made read-only for this process: a read-only tmpfs over it as root (who
// may write into any folder whatever its mode), its mode 0555 otherwise. The files given are
// written first. Undone on destruction.
class ReadOnlyFolder {
public:
    ReadOnlyFolder(const QString &folder, const QStringList &files) : m_folder(QFile::encodeName(folder))
    {
#ifdef Q_OS_LINUX
        if (geteuid() == 0) {
            m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=64k,mode=0755") == 0;
            if (!m_mounted)
                return;
        }
        for (const QString &name : files)
            QFile(QDir(folder).filePath(name)).open(QIODevice::WriteOnly);
        m_ready = m_mounted ? ::mount("tmpfs", m_folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0
                            : ::chmod(m_folder.constData(), 0555) == 0;
#endif
    }
    ~ReadOnlyFolder()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
        else
            ::chmod(m_folder.constData(), 0755);
#endif
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;
    bool ready() const { return m_ready; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    bool m_ready = false;
};

}  // namespace

// A player's folder the game cannot write to: it says so once, before its windows, in its own
// language, naming the folder and the way out; then it plays as always, saving nothing.
class TestUnwritableFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void saysSoOnceAndPlays_data();
    void saysSoOnceAndPlays();
    void saysNothingOfAWritableFolder();
};

void TestUnwritableFolder::saysSoOnceAndPlays_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("start");
    QTest::newRow("Spanish") << QStringList{} << "El juego no puede escribir en la carpeta \"";
    QTest::newRow("English") << QStringList{"English.txt"} << "The game cannot write to the folder \"";
}

void TestUnwritableFolder::saysSoOnceAndPlays()
{
    QFETCH(QStringList, files);
    QFETCH(QString, start);
    StartedProgram p;
    const ReadOnlyFolder readOnly(p.folder.path(), files);
    if (!readOnly.ready())
        QSKIP("the folder cannot be made read-only here");
    QVERIFY(p.openMenu());
    QCOMPARE(p.platform.messages.size(), 1);
    const FakePlatform::MessageCall &notice = p.platform.messages.first();
    QCOMPARE(notice.kind, Platform::Message::Information);
    QVERIFY2(notice.text.startsWith(start + p.folder.path() + "\""), qPrintable(notice.text));
    QVERIFY(notice.text.contains("--folder"));
    // It played on without saving: no settings file, no sample topic.
    QVERIFY(!QFileInfo::exists(p.folder.file("QX-Config.ini")));
}

void TestUnwritableFolder::saysNothingOfAWritableFolder()
{
    StartedProgram p;
    QVERIFY(p.openMenu());
    QVERIFY(p.platform.messages.isEmpty());
    QVERIFY(unwritableFolderNotice(p.folder.path(), false).isEmpty());
}

QTEST_MAIN(TestUnwritableFolder)
#include "tst_unwritable_folder.moc"
