// The hint file reader: any file beside a topic gives hints that are one line each, within the
// length, held by the code page and one per phrase; written back, they read back the same.

#include "core/hints.h"
#include "core/text_utils.h"
#include "tests/fuzz/fuzz_support.h"

#include <QSet>

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QDir folder(fuzz::freshFolder());
    const QString topic = folder.filePath(QStringLiteral("A.txt"));
    fuzz::writeFile(hintFilePath(topic), fuzz::bytes(data, size));

    const QList<PhraseHint> hints = readHints(topic);
    QSet<QString> keys;
    for (const PhraseHint &hint : hints) {
        QX_FUZZ_CHECK(!hint.hint.isEmpty() && hint.hint.size() <= kHintLength);
        QX_FUZZ_CHECK(hintText(hint.hint) == hint.hint);
        QX_FUZZ_CHECK(!hint.phrase.contains(u'\t') && !hint.phrase.contains(u'\r'));
        QX_FUZZ_CHECK(keepWindows1252(hint.phrase) == hint.phrase);
        const QString key = hintKey(hint.phrase);
        QX_FUZZ_CHECK(!key.isEmpty() && !keys.contains(key));
        keys.insert(key);
        QX_FUZZ_CHECK(TopicHints(hints).hintFor(hint.phrase) == hint.hint);
    }

    QX_FUZZ_CHECK(writeHints(topic, hints));
    const QList<PhraseHint> again = readHints(topic);
    QX_FUZZ_CHECK(again.size() == hints.size());
    for (qsizetype i = 0; i < hints.size(); ++i) {
        QX_FUZZ_CHECK(again.at(i).phrase == hints.at(i).phrase);
        QX_FUZZ_CHECK(again.at(i).hint == hints.at(i).hint);
    }
    return 0;
}
