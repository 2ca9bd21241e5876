// The WAV header reader: whatever the image, what it accepts lies inside the image and holds
// whole frames, at least one, and a playable sound has a length that fits its bytes.

#include "core/wav_image.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray image = fuzz::bytes(data, size);
    const std::optional<WavImage> wav = readWavImage(image);
    if (!wav)
        return 0;
    QX_FUZZ_CHECK(wav->dataOffset >= 20);
    QX_FUZZ_CHECK(wav->dataSize > 0);
    QX_FUZZ_CHECK(wav->dataOffset + wav->dataSize <= image.size());
    if (wav->bytesPerFrame() > 0) {
        QX_FUZZ_CHECK(wav->dataSize >= wav->bytesPerFrame());
        QX_FUZZ_CHECK(wav->dataSize % wav->bytesPerFrame() == 0);
    }
    const qint64 ms = wav->durationMs();
    QX_FUZZ_CHECK(ms >= 0);
    if (wav->isPlayable()) {
        // At least 1 kHz: no more milliseconds than frames, rounded up.
        QX_FUZZ_CHECK(ms <= wav->dataSize / wav->bytesPerFrame() + 1);
    } else {
        QX_FUZZ_CHECK(ms == 0);
    }
    return 0;
}
