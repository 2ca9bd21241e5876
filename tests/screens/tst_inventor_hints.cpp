#include "support/arcade_program.h"

#include "core/hints.h"
#include "core/text_utils.h"
#include "core/topics.h"
#include "screens/frm_inventor.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx;

namespace {

// The inventor over a Spanish folder whose ANIMALES topic has hints for two of its phrases.
struct Inventor {
    ArcadeProgram arcade{plainTopics(1)};
    FrmInventor *screen = nullptr;

    Inventor()
    {
        arcade.folder.write("Temas/ANIMALES.txt", "ANIMALES [espa\xF1ol]\r\noso\r\ngato\r\ndelf\xEDn\r\n");
        arcade.folder.write("Temas/ANIMALES.hints", "oso\tUn animal grande\r\ndelf\xEDn\tMam\xED" "fero marino\r\n");
        eLoadWords(arcade.state());
        arcade.program.showScreen(ScreenId::Inventor);
        screen = static_cast<FrmInventor *>(arcade.program.screen(ScreenId::Inventor));
        screen->activateWindow();
        if (!QTest::qWaitForWindowActive(screen))
            qWarning("the inventor did not become active");
    }

    FakePlatform &platform() { return arcade.platform; }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void openAnimals()
    {
        platform().itemAnswers.enqueue(0);  // ANIMALES sorts before T0
        press(Qt::Key_O, Qt::ControlModifier);
    }
    QStringList tooltips() const
    {
        QStringList shown;
        for (int i = 0; i < screen->lstTopics->count(); ++i)
            shown << screen->lstTopics->item(i)->toolTip();
        return shown;
    }
    QList<PhraseHint> savedHints() { return readHints(arcade.folder.file("Temas/ANIMALES.txt")); }
};

}  // namespace

// The inventor shows each phrase's hint and lets the player write it (F7 in the list); saving
// writes the hint file beside the topic, and a topic without hints keeps none.
class TestInventorHints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        installTestMessageFilter();
        // The desktop's trash of this run, never the developer's.
        QVERIFY(m_dataHome.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
    }
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void openShowsTheHints();
    void editAndSaveTheHints();
    void hintsTravelWithTheirPhrase();
    void aNewTopicGetsItsHints();
    void aChangedHintIsUnsavedWork();
    void aHintFileThatCannotBeWrittenIsSaid();
    void aTopicTakenToTheTrashTakesItsHints();

private:
    QTemporaryDir m_dataHome;
};

void TestInventorHints::aTopicTakenToTheTrashTakesItsHints()
{
    Inventor t;
    t.openAnimals();
    t.platform().questionAnswers.enqueue(Platform::Answer::Yes);
    t.press(Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(!QFileInfo::exists(t.arcade.folder.file("Temas/ANIMALES.txt")));
    // Gone with it, to the same trash: a topic of that name made later starts without them.
    QVERIFY(!QFileInfo::exists(t.arcade.folder.file("Temas/ANIMALES.hints")));
    QVERIFY(QFileInfo::exists(m_dataHome.filePath("Trash/files/ANIMALES.hints")));
}

void TestInventorHints::aHintFileThatCannotBeWrittenIsSaid()
{
    Inventor t;
    t.openAnimals();
    // A folder where the hint file goes: the topic saves, its hints cannot.
    QVERIFY(QFile::remove(t.arcade.folder.file("Temas/ANIMALES.hints")));
    QVERIFY(QDir().mkpath(t.arcade.folder.file("Temas/ANIMALES.hints")));
    t.screen->lstTopics->setFocus();
    t.screen->lstTopics->setCurrentRow(1);
    t.platform().inputAnswers.enqueue(QStringLiteral("Felino"));
    t.press(Qt::Key_F7);
    t.press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(t.platform().messageTexts().contains(
        QString::fromUtf8("El tema se guardó, pero sus pistas no: el archivo de pistas no se pudo escribir.")));
    QVERIFY(QFileInfo(t.arcade.folder.file("Temas/ANIMALES.hints")).isDir());
}

void TestInventorHints::openShowsTheHints()
{
    Inventor t;
    t.openAnimals();
    QCOMPARE(t.tooltips(), (QStringList{"Un animal grande", QString(), QString::fromUtf8("Mamífero marino")}));
    QCOMPARE(t.screen->lstTopics->item(0)->data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("pista: Un animal grande"));
}

void TestInventorHints::editAndSaveTheHints()
{
    Inventor t;
    t.openAnimals();
    t.screen->lstTopics->setFocus();
    t.screen->lstTopics->setCurrentRow(1);
    t.platform().inputAnswers.enqueue(QStringLiteral("  Felino\tdoméstico "));
    t.press(Qt::Key_F7);
    QVERIFY(t.platform().inputPrompts.last().contains(QString::fromUtf8("«GATO»")));
    t.screen->lstTopics->setCurrentRow(0);
    t.platform().inputAnswers.enqueue(QString());  // emptied: no hint
    t.press(Qt::Key_F7);
    t.screen->lstTopics->setCurrentRow(2);
    t.platform().inputAnswers.enqueue(std::nullopt);  // cancelled: as it was
    t.press(Qt::Key_F7);
    t.press(Qt::Key_S, Qt::ControlModifier);
    // The topic file as it was; the hints beside it as the list has them.
    QCOMPARE(t.arcade.folder.read("Temas/ANIMALES.txt"), QByteArray("ANIMALES [espa\xF1ol]\r\noso\r\ngato\r\ndelf\xEDn\r\n"));
    QCOMPARE(t.arcade.folder.read("Temas/ANIMALES.hints"),
             QByteArray("gato\tFelino dom\xE9stico\r\ndelf\xEDn\tMam\xED" "fero marino\r\n"));
}

void TestInventorHints::hintsTravelWithTheirPhrase()
{
    Inventor t;
    t.openAnimals();
    t.screen->lstTopics->setFocus();
    t.screen->lstTopics->setCurrentRow(0);
    t.press(Qt::Key_Down, Qt::AltModifier);  // OSO below GATO
    t.screen->lstTopics->setCurrentRow(2);
    t.press(Qt::Key_Delete);  // DELFÍN goes, and its hint with it
    t.press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(t.tooltips(), (QStringList{QString(), "Un animal grande"}));
    QCOMPARE(t.arcade.folder.read("Temas/ANIMALES.hints"), QByteArray("oso\tUn animal grande\r\n"));
}

void TestInventorHints::aNewTopicGetsItsHints()
{
    Inventor t;
    t.screen->txtTheme->setText(QStringLiteral("Frutas"));
    for (const char *phrase : {"mango", "pera"}) {
        t.screen->txtWord->setText(QString::fromUtf8(phrase));
        t.screen->lblOk_Click();
    }
    t.screen->lstTopics->setFocus();
    t.screen->lstTopics->setCurrentRow(0);
    t.platform().inputAnswers.enqueue(QStringLiteral("Fruta tropical"));
    t.press(Qt::Key_F7);
    t.platform().questionAnswers.enqueue(Platform::Answer::No);  // no restart
    t.screen->lblSave_Click();
    QCOMPARE(TopicHints(readHints(t.arcade.folder.file("Temas/FRUTAS.txt"))).hintFor("MANGO"), "Fruta tropical");
    // A new topic without hints keeps no hint file, also over an old one of that name.
    t.arcade.folder.write("Temas/PAISES.hints", "chile\tViejo\r\n");
    t.screen->txtTheme->setText(QString::fromUtf8("Paises"));
    for (const char *phrase : {"chile", "peru"}) {
        t.screen->txtWord->setText(QString::fromUtf8(phrase));
        t.screen->lblOk_Click();
    }
    t.platform().questionAnswers.enqueue(Platform::Answer::No);
    t.screen->lblSave_Click();
    QVERIFY(QFileInfo::exists(t.arcade.folder.file("Temas/PAISES.txt")));
    QVERIFY(!QFileInfo::exists(t.arcade.folder.file("Temas/PAISES.hints")));
}

void TestInventorHints::aChangedHintIsUnsavedWork()
{
    Inventor t;
    t.openAnimals();
    t.screen->lstTopics->setFocus();
    t.screen->lstTopics->setCurrentRow(1);
    t.platform().inputAnswers.enqueue(QStringLiteral("Felino"));
    t.press(Qt::Key_F7);
    // Opening another topic now asks first; No keeps the work.
    t.platform().questionAnswers.enqueue(Platform::Answer::No);
    t.platform().itemAnswers.enqueue(1);
    t.press(Qt::Key_O, Qt::ControlModifier);
    QVERIFY(t.platform().messageTexts().last().contains(QString::fromUtf8("no está guardado")));
    QCOMPARE(t.tooltips().at(1), QStringLiteral("Felino"));
}

QTEST_MAIN(TestInventorHints)
#include "tst_inventor_hints.moc"
