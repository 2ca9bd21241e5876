// Any bytes in the remembered view scale's file read as one of the zoom steps, and every step
// written reads back the same.

#include "core/view_scale.h"
#include "fuzz_support.h"

#include <algorithm>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = QDir(qx::fuzz::freshFolder()).filePath(qx::kViewScaleFile);
    qx::fuzz::writeFile(path, qx::fuzz::bytes(data, size));
    const int percent = qx::readViewScale(path);
    QX_FUZZ_CHECK(std::find(std::begin(qx::kViewSteps), std::end(qx::kViewSteps), percent) != std::end(qx::kViewSteps));
    QX_FUZZ_CHECK(qx::writeViewScale(path, percent));
    QX_FUZZ_CHECK(qx::readViewScale(path) == percent);
    return 0;
}
