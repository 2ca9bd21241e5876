#include "core/file_names.h"

#include <QStringDecoder>
#include <QtTest>

using namespace qx;

class TestFileNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void aNameOfValidTextIsNoEscape_data();
    void aNameOfValidTextIsNoEscape();
};

namespace {

QString units(std::initializer_list<char16_t> list)
{
    QString text;
    for (const char16_t unit : list)
        text.append(QChar(unit));
    return text;
}

}  // namespace

void TestFileNames::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");      // as the game keeps it
    QTest::addColumn<QString>("readable");  // as the player reads it
    QTest::newRow("ascii") << QByteArray("ANIMALES.txt") << QStringLiteral("ANIMALES.txt")
                           << QStringLiteral("ANIMALES.txt");
    QTest::newRow("utf-8") << QByteArray("CAF\xC3\x89.txt") << QString::fromUtf8("CAFÉ.txt")
                           << QString::fromUtf8("CAFÉ.txt");
    QTest::newRow("a Windows-1252 name") << QByteArray("CAF\xC9.txt") << QStringLiteral("CAF") + units({0xDCC9}) + ".txt"
                                         << QString::fromUtf8("CAFÉ.txt");
    QTest::newRow("lone bytes, each its own")
        << QByteArray("\x80\xFF\xF1") << units({0xDC80, 0xDCFF, 0xDCF1}) << QString::fromUtf8("€ÿñ");
    QTest::newRow("UTF-8 and a stray byte") << QByteArray("\xC3\xB1\xF1") << QString::fromUtf8("ñ") + units({0xDCF1})
                                            << QString::fromUtf8("ññ");
    // What an escape looks like once encoded in UTF-8 is no UTF-8: its three bytes stay bytes,
    // so it can never be taken for the escape of one.
    QTest::newRow("an encoded surrogate") << QByteArray("\xED\xB3\x89") << units({0xDCED, 0xDCB3, 0xDC89})
                                          << QString::fromUtf8("í³‰");
    QTest::newRow("an encoded high surrogate") << QByteArray("\xED\xA0\x80") << units({0xDCED, 0xDCA0, 0xDC80})
                                               << QString::fromUtf8("í\u00A0€");
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << units({0xDCC0, 0xDCAF}) << QString::fromUtf8("À¯");
    QTest::newRow("overlong of three") << QByteArray("\xE0\x80\xAF") << units({0xDCE0, 0xDC80, 0xDCAF})
                                       << QString::fromUtf8("à€¯");
    QTest::newRow("overlong of four") << QByteArray("\xF0\x80\x80\xAF") << units({0xDCF0, 0xDC80, 0xDC80, 0xDCAF})
                                      << QString::fromUtf8("ð€€¯");
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << units({0xDCF4, 0xDC90, 0xDC80, 0xDC80})
                                   << QString::fromUtf8("ô\\x90€€");
    QTest::newRow("a sequence cut short") << QByteArray("a\xE2\x82") << QStringLiteral("a") + units({0xDCE2, 0xDC82})
                                          << QString::fromUtf8("aâ‚");
    // A character past U+FFFF whose low half lies in the escape range is a character, not two.
    QTest::newRow("U+10080") << QByteArray("\xF0\x90\x82\x80") << units({0xD800, 0xDC80}) << units({0xD800, 0xDC80});
    QTest::newRow("undefined in Windows-1252")
        << QByteArray("A\x81\x8D\x8F\x90\x9D") << QStringLiteral("A") + units({0xDC81, 0xDC8D, 0xDC8F, 0xDC90, 0xDC9D})
        << QStringLiteral("A\\x81\\x8D\\x8F\\x90\\x9D");
    // Qt's decoder drops a byte order mark that begins the text; a name keeps it (found by fuzzing).
    QTest::newRow("a leading byte order mark") << QByteArray("\xEF\xBB\xBF\xC9") << units({0xFEFF, 0xDCC9})
                                               << units({0xFEFF, 0xC9});
    QTest::newRow("empty") << QByteArray() << QString() << QString();
}

void TestFileNames::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, readable);
    QCOMPARE(fileNameFromBytes(bytes), name);
    QCOMPARE(fileNameBytes(name), bytes);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString decoded = utf8.decode(bytes);
    QCOMPARE(hasUndecodedBytes(name), utf8.hasError());
    QCOMPARE(readableFileName(name), readable);
    QVERIFY(!readableFileName(name).contains(QChar::ReplacementCharacter));
    // A name that is UTF-8 is exactly the one Qt makes of it, so Qt's own paths still reach it.
    if (!utf8.hasError())
        QCOMPARE(name, decoded);
}

void TestFileNames::aNameOfValidTextIsNoEscape_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("ZOO.txt");
    QTest::newRow("accents") << QString::fromUtf8("ÁRBOL Ñ.txt");
    QTest::newRow("a pair whose low half is in the escape range") << units({u'a', 0xD800, 0xDCFF});
}

void TestFileNames::aNameOfValidTextIsNoEscape()
{
    QFETCH(QString, name);
    QVERIFY(!hasUndecodedBytes(name));
    QCOMPARE(fileNameBytes(name), name.toUtf8());
    QCOMPARE(fileNameFromBytes(fileNameBytes(name)), name);
    QCOMPARE(readableFileName(name), name);
}

QTEST_APPLESS_MAIN(TestFileNames)
#include "tst_file_names.moc"
