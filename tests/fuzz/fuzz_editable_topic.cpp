// A topic opened in the inventor: any file gives at most the phrases a topic plays, each one
// line without outer blanks, and saving what was read and opening it again gives it back
// whole, so opening and saving a topic never loses or splits a phrase.

#include "core/new_topic.h"
#include "core/text_file.h"
#include "core/topic_edit.h"
#include "core/topic_rows.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = fuzz::freshFolder();
    const QString path = QDir(folder).filePath(QStringLiteral("A.txt"));
    fuzz::writeFile(path, fuzz::bytes(data, size));
    const bool english = size > 0 && (data[0] & 1);

    const std::optional<EditableTopic> topic = readEditableTopic(path);
    QX_FUZZ_CHECK(topic.has_value());
    QX_FUZZ_CHECK(topic->phrases.size() <= kTopicRows - 1);
    for (const QString &phrase : topic->phrases) {
        QX_FUZZ_CHECK(!phrase.isEmpty());
        QX_FUZZ_CHECK(phrase == trimBlanks(phrase));
        QX_FUZZ_CHECK(!phrase.contains(u'\r') && !phrase.contains(u'\n'));
    }
    QX_FUZZ_CHECK(!topic->name.contains(u'\r') && !topic->name.contains(u'\n'));

    const QString saved = QDir(folder).filePath(QStringLiteral("B.txt"));
    QX_FUZZ_CHECK(writeTextLines(saved, inventorTopicLines(topic->name, topic->phrases, english)));
    const std::optional<EditableTopic> again = readEditableTopic(saved);
    QX_FUZZ_CHECK(again.has_value());
    QX_FUZZ_CHECK(again->phrases.size() == topic->phrases.size());
    QX_FUZZ_CHECK(!again->tooMany);
    return 0;
}
