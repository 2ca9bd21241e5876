#include "core/wav_image.h"

#include <QtEndian>

namespace qx {

namespace {

constexpr int kFormatPcm = 0x0001;
constexpr int kFormatFloat = 0x0003;
constexpr int kFormatExtensible = 0xFFFE;

quint16 u16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// Reads the fmt chunk; false when it is too short to describe samples.
bool readFormat(const QByteArray &image, qsizetype at, quint32 size, WavImage *wav)
{
    if (size < 16)
        return false;
    wav->formatTag = u16(image, at);
    wav->channels = u16(image, at + 2);
    wav->sampleRate = int(u32(image, at + 4) & 0x7FFFFFFF);
    wav->bitsPerSample = u16(image, at + 14);
    int tag = wav->formatTag;
    // WAVE_FORMAT_EXTENSIBLE names the real format in the first two bytes of its sub-format.
    if (tag == kFormatExtensible && size >= 26)
        tag = u16(image, at + 24);
    wav->encoding = tag == kFormatPcm ? WavImage::Pcm : tag == kFormatFloat ? WavImage::Float : WavImage::Other;
    return true;
}

}  // namespace

bool WavImage::isPlayable() const
{
    if (channels < 1 || channels > 8 || sampleRate < 1000 || sampleRate > 384000)
        return false;
    if (encoding == Pcm)
        return bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 32;
    return encoding == Float && bitsPerSample == 32;
}

qint64 WavImage::durationMs() const
{
    if (!isPlayable())
        return 0;
    const qint64 frames = dataSize / bytesPerFrame();
    return (frames * 1000 + sampleRate - 1) / sampleRate;
}

std::optional<WavImage> readWavImage(const QByteArray &image)
{
    if (image.size() < 12 || !image.startsWith("RIFF") || image.mid(8, 4) != "WAVE")
        return std::nullopt;
    WavImage wav;
    bool haveFormat = false;
    qsizetype at = 12;
    // Chunks are walked with the sizes clamped to the bytes present, so a damaged or hostile
    // header can neither read past the image nor loop.
    while (at + 8 <= image.size()) {
        const QByteArray id = image.mid(at, 4);
        const quint32 size = u32(image, at + 4);
        const qsizetype body = at + 8;
        const qsizetype present = qMin<qsizetype>(size, image.size() - body);
        if (id == "fmt ") {
            if (present < qsizetype(size) || !readFormat(image, body, size, &wav))
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || present <= 0)
                return std::nullopt;
            wav.dataOffset = body;
            wav.dataSize = present;
            if (wav.bytesPerFrame() > 0) {
                // Less than one whole frame is no sound: a sink would be fed a torn sample.
                if (wav.dataSize < wav.bytesPerFrame())
                    return std::nullopt;
                wav.dataSize -= wav.dataSize % wav.bytesPerFrame();
            }
            return wav;
        }
        at = body + present + (size & 1);
    }
    return std::nullopt;
}

}  // namespace qx
