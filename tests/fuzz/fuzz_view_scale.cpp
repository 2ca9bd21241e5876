// Any bytes in the remembered view scale's file read as one of the zoom steps, and every step
// written reads back the same.

#include "core/view_scale.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(qx::kViewScaleFile);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const int percent = qx::readViewScale(path);
    if (std::find(std::begin(qx::kViewSteps), std::end(qx::kViewSteps), percent) == std::end(qx::kViewSteps))
        abort();
    if (!qx::writeViewScale(path, percent) || qx::readViewScale(path) != percent)
        abort();
    return 0;
}
