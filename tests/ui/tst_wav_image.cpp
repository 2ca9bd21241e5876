/*
 * Checks readWavImage against the embedded sounds and against small RIFF images assembled in
 * memory. The helpers nest: le16 and le32 write the numbers, fmtChunk and literal bytes make
 * chunks, and riff wraps them with a matching outer size, so a test can spoil one detail and leave
 * the rest well formed. Damaged images must give no result; a readable one gives its encoding, the
 * place and size of its samples, and its duration.
 */
#include "core/wav_image.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

using namespace qx;

namespace {

QByteArray le16(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

QByteArray fmtChunk(int tag, int channels, int rate, int bits)
{
    // Bytes in one frame, a sample for every channel: 2 channels of 16 bits give 4, and at 8000 Hz
    // that is 32000 bytes a second. The 16 below is the size of the fields after it: 2 + 2 + 4 + 4
    // + 2 + 2.
    const int frame = channels * bits / 8;
    return "fmt " + le32(16) + le16(tag) + le16(channels) + le32(rate) + le32(rate * frame) + le16(frame) + le16(bits);
}

QByteArray riff(const QByteArray &chunks)
{
    // The outer size counts what follows it: 4 bytes of "WAVE" plus the chunks.
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

}  // namespace

class TestWavImage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gameSounds_data();
    void gameSounds();
    void damagedHeaders_data();
    void damagedHeaders();
    void claimedDataBeyondTheImageIsClamped();
    void chunksBeforeDataAreSkipped();
};

// The embedded sounds are what the game plays: each must be readable PCM of about the length
// its event was timed for.
void TestWavImage::gameSounds_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("lengthMs");
    QTest::newRow("101 fifth strike") << 101 << 1330;
    QTest::newRow("102 new game") << 102 << 1150;
    QTest::newRow("103 death") << 103 << 900;
    QTest::newRow("104 strike") << 104 << 530;
    QTest::newRow("105 victory") << 105 << 1620;
    QTest::newRow("106 letter") << 106 << 780;
    QTest::newRow("107 unused") << 107 << 900;
}

void TestWavImage::gameSounds()
{
    QFETCH(int, number);
    QFETCH(int, lengthMs);
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(number));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<WavImage> wav = readWavImage(file.readAll());
    QVERIFY(wav);
    QCOMPARE(wav->encoding, WavImage::Pcm);
    QCOMPARE(wav->bitsPerSample, 16);
    QVERIFY(wav->isPlayable());
    // Within 20 ms either way: 1600 to 1640 passes for sound 105.
    QVERIFY2(qAbs(wav->durationMs() - lengthMs) <= 20, qPrintable(QString::number(wav->durationMs())));
}

void TestWavImage::damagedHeaders_data()
{
    QTest::addColumn<QByteArray>("image");
    // Well formed in itself, so the rows using it are refused for what surrounds it.
    const QByteArray data = "data" + le32(4) + QByteArray(4, 'x');
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not RIFF") << QByteArray("RIFX") + le32(4) + "WAVE";
    QTest::newRow("not WAVE") << riff(QByteArray()).replace("WAVE", "AVI ");
    QTest::newRow("data before fmt") << riff(data + fmtChunk(1, 1, 8000, 16));
    QTest::newRow("no data") << riff(fmtChunk(1, 1, 8000, 16));
    QTest::newRow("short fmt") << riff("fmt " + le32(8) + QByteArray(8, '\0') + data);
    // Keeps the 8-byte chunk header and 6 of the 16 bytes it announces.
    QTest::newRow("cut inside fmt") << riff(fmtChunk(1, 1, 8000, 16).left(14));
    QTest::newRow("empty data") << riff(fmtChunk(1, 1, 8000, 16) + "data" + le32(0));
}

void TestWavImage::damagedHeaders()
{
    QFETCH(QByteArray, image);
    QVERIFY(!readWavImage(image));
}

void TestWavImage::claimedDataBeyondTheImageIsClamped()
{
    // A header that claims a gigabyte over 10 bytes present: only whole frames present count.
    const QByteArray image = riff(fmtChunk(1, 2, 8000, 16) + "data" + le32(0x40000000) + QByteArray(10, 'x'));
    const std::optional<WavImage> wav = readWavImage(image);
    QVERIFY(wav);
    // A frame is 4 bytes, so the 10 bytes hold two whole frames, 8 bytes, and the last 2 are left
    // out.
    QCOMPARE(wav->dataSize, qsizetype(8));
    QCOMPARE(wav->dataOffset + wav->dataSize, qsizetype(image.size() - 2));
    QCOMPARE(wav->durationMs(), qint64(1));  // two frames at 8 kHz, rounded up
}

void TestWavImage::chunksBeforeDataAreSkipped()
{
    // An odd-sized chunk is padded to an even length; the reader must step over the pad byte.
    const QByteArray list = "LIST" + le32(3) + "abc" + '\0';
    // 64000 bytes in frames of 4 are 16000 frames, one second at 16000 Hz. Format tag 3 is
    // floating point.
    const QByteArray image = riff(fmtChunk(3, 1, 16000, 32) + list + "data" + le32(64000) + QByteArray(64000, '\0'));
    const std::optional<WavImage> wav = readWavImage(image);
    QVERIFY(wav);
    QCOMPARE(wav->encoding, WavImage::Float);
    QCOMPARE(wav->durationMs(), qint64(1000));
    // The chunk's name and size take the 8 bytes before its samples, so finding "data" there
    // proves the offset is not shifted by the pad byte.
    QCOMPARE(image.mid(wav->dataOffset - 8, 4), QByteArray("data"));
}

QTEST_GUILESS_MAIN(TestWavImage)
#include "tst_wav_image.moc"
