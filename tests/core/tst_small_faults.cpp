// The small faults met when the readers and writers were tried as a hostile user would: each
// row is one input and what the game must make of it.

#include "core/new_topic.h"
#include "core/save_leftovers.h"
#include "core/settings.h"
#include "core/wav_image.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"

#include <QDir>
#include <QtEndian>
#include <QtTest>

using namespace qx;

namespace {

enum class Reader {
    FileName,      // the inventor's file name for a typed topic name
    GameWay,       // the way the game screen starts with, from line 9
    OptionsWay,    // the way the settings screen takes from line 9
    Number,        // a settings line's number
    Leftover,      // a file in the program folder at start-up: "kept" or "removed"
    Wav,           // a WAV image with one data chunk of these bytes (16-bit stereo)
};

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

QByteArray stereoWav(const QByteArray &samples)
{
    const QByteArray format = QByteArray::fromHex("01000200" "44ac0000" "10b10200" "04001000");
    const QByteArray chunks = "fmt " + le32(16) + format + "data" + le32(quint32(samples.size())) + samples;
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

QByteArray settingsWithWay(const QByteArray &way)
{
    return "0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n" + way + "\r\n0\r\n0\r\n";
}

// What the game makes of the input, as text.
QString outcome(Reader reader, const QByteArray &input)
{
    ProgramFolder folder;
    FakePlatform platform;
    SharedState s = folder.state();
    switch (reader) {
    case Reader::FileName:
        return inventorFileName(QString::fromUtf8(input));
    case Reader::GameWay:
    case Reader::OptionsWay: {
        folder.write(QStringLiteral("QX-Config.ini"), settingsWithWay(input));
        s.gOptionsOpened = true;
        s.gSelection = 2;
        SettingsChecks checks;
        if (reader == Reader::GameWay)
            eLoadDataGame(s, platform);
        else if (!eLoadDataOptions(s, platform, &checks))
            return QStringLiteral("failure path");
        return QString::number(s.gSelection);
    }
    case Reader::Number: {
        const double value = settingsNumber(QString::fromLatin1(input));
        return value == 0 ? QStringLiteral("0") : QString::number(value);
    }
    case Reader::Leftover: {
        folder.write(QString::fromUtf8(input), "left\r\n");
        removeSaveLeftovers(folder.path());
        return QFileInfo::exists(folder.file(QString::fromUtf8(input))) ? QStringLiteral("kept") : QStringLiteral("removed");
    }
    case Reader::Wav: {
        const std::optional<WavImage> wav = readWavImage(stereoWav(input));
        return wav ? QStringLiteral("%1 bytes").arg(wav->dataSize) : QStringLiteral("refused");
    }
    }
    return QString();
}

}  // namespace

class TestSmallFaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachInputIsReadSafely_data();
    void eachInputIsReadSafely();
};

void TestSmallFaults::eachInputIsReadSafely_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");

    // A pasted NUL cut the file name where the system reads it: "Temas/AB", never loaded.
    QTest::newRow("file name: NUL") << Reader::FileName << QByteArray("A\0B", 3) << "AB";
    QTest::newRow("file name: tab, escape, DEL") << Reader::FileName << QByteArray("Z\to\x1b" "o\x7f") << "ZOO";
    QTest::newRow("file name: C1 control") << Reader::FileName << QByteArray("ZO\xc2\x85O") << "ZOO";
    QTest::newRow("file name: accents stay") << Reader::FileName << QByteArray("\xc3\xb1u") << QString::fromUtf8("ÑU");

    // The settings screen's reader follows the game screen's: a way the menus do not know is
    // manual. A number too large for a whole number is still that reader's failure.
    QTest::newRow("game screen: way 7") << Reader::GameWay << QByteArray("7") << "0";
    QTest::newRow("settings screen: way 7") << Reader::OptionsWay << QByteArray("7") << "0";
    QTest::newRow("settings screen: way -1") << Reader::OptionsWay << QByteArray("-1") << "0";
    QTest::newRow("settings screen: way 4") << Reader::OptionsWay << QByteArray("4") << "4";
    QTest::newRow("settings screen: way 40000") << Reader::OptionsWay << QByteArray("40000") << "failure path";

    // Too small for a double is 0, not infinity and the failure path.
    const QByteArray tiny = "0." + QByteArray(400, '0') + "1";
    QTest::newRow("number: underflow") << Reader::Number << tiny << "0";
    QTest::newRow("number: negative underflow") << Reader::Number << "-" + tiny << "0";
    QTest::newRow("number: smallest double kept") << Reader::Number << "0." + QByteArray(310, '0') + "1" << "1e-311";
    QTest::newRow("number: overflow") << Reader::Number << "1" + QByteArray(400, '0') << "inf";

    // What a save cut short leaves (QSaveFile's six letters), and what is the player's.
    QTest::newRow("leftover: settings") << Reader::Leftover << QByteArray(".QX-Config.ini.quorvix-save-AbCdEf") << "removed";
    QTest::newRow("leftover: Spanish topic") << Reader::Leftover << QByteArray("Temas/.ZOO.txt.quorvix-save-qWeRtY") << "removed";
    QTest::newRow("leftover: English topic") << Reader::Leftover << QByteArray("Topics/.DEMO.txt.quorvix-save-Zz9ZZZ") << "removed";
    QTest::newRow("kept: a copy in mixed case") << Reader::Leftover << QByteArray("Temas/ZOO.txt.MyCopy") << "kept";
    QTest::newRow("kept: a copy in capitals") << Reader::Leftover << QByteArray("QX-Config.ini.BACKUP") << "kept";
    QTest::newRow("kept: the settings file") << Reader::Leftover << QByteArray("QX-Config.ini") << "kept";
    QTest::newRow("kept: a topic") << Reader::Leftover << QByteArray("Temas/ZOO.txt") << "kept";
    QTest::newRow("kept: tag and no name") << Reader::Leftover << QByteArray("Temas/.quorvix-save-AbCdEf") << "kept";
    QTest::newRow("kept: tag, five letters") << Reader::Leftover << QByteArray(".QX-Config.ini.quorvix-save-AbCdE") << "kept";
    QTest::newRow("kept: tag, seven letters") << Reader::Leftover << QByteArray("Temas/.ZOO.txt.quorvix-save-AbCdEfG") << "kept";
    QTest::newRow("kept: other folder") << Reader::Leftover << QByteArray("Fotos/.ZOO.txt.quorvix-save-AbCdEf") << "kept";

    // 16-bit stereo: a frame is four bytes.
    QTest::newRow("wav: less than a frame") << Reader::Wav << QByteArray(3, '\1') << "refused";
    QTest::newRow("wav: one frame") << Reader::Wav << QByteArray(4, '\1') << "4 bytes";
    QTest::newRow("wav: a torn last frame") << Reader::Wav << QByteArray(7, '\1') << "4 bytes";
}

void TestSmallFaults::eachInputIsReadSafely()
{
    QFETCH(Reader, reader);
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    QCOMPARE(outcome(reader, input), expected);
}

QTEST_GUILESS_MAIN(TestSmallFaults)
#include "tst_small_faults.moc"
