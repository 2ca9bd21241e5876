// Any text splits into CSV records without a fault, any record read back is refused or taken
// whole, and fields written as one record read back as the same fields.

#include "core/stats_report.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(qx::fuzz::bytes(data, size));
    for (const QStringList &record : qx::parseCsv(text)) {
        qx::FinishedGame game;
        if (qx::gameFromCsvFields(record, &game))
            QX_FUZZ_CHECK(qx::gameFromCsvFields(qx::csvFields(game), &game));
    }
    // The input's parts as the first fields of a record (which are never marked): one record,
    // the same fields.
    const QStringList fields = text.split(QChar(0x1F)).mid(0, 3);
    const QVector<QStringList> back = qx::parseCsv(qx::csvLine(fields));
    QX_FUZZ_CHECK(back.size() == 1 && back.first() == fields);
    return 0;
}
