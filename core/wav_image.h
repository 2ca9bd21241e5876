#pragma once

#include <QByteArray>
#include <optional>

namespace qx {

// What a player needs from a RIFF WAVE image in memory: the sample layout and where the
// samples are. The game's own sounds are 16-bit PCM; the reader also accepts the other common
// PCM layouts so that a replaced sound file still plays rather than going silent.
struct WavImage {
    enum Encoding { Pcm, Float, Other };

    Encoding encoding = Other;
    int formatTag = 0;  // as written in the header; 0x0055 is MPEG layer 3
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qsizetype dataOffset = 0;  // first sample byte within the image
    qsizetype dataSize = 0;    // sample bytes actually present (a header may claim more)

    int bytesPerFrame() const { return channels * (bitsPerSample / 8); }
    // True for the layouts a plain PCM sink takes as they are.
    bool isPlayable() const;
    // How long the samples last, in milliseconds (0 when the layout is not playable).
    qint64 durationMs() const;
};

// Reads the header of a WAV image; nothing when it is not one or has not one whole frame of
// sample data.
std::optional<WavImage> readWavImage(const QByteArray &image);

}  // namespace qx
