// The topic loader: any topic file loads into the store without failing, as its name line
// and up to 50 phrases in capitals, the same lines the text reader gives, and no more.

#include "core/text_file.h"
#include "core/topics.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SharedState s;
    s.programFolder = fuzz::freshFolder();
    s.gEnglish = size > 0 && (data[0] & 1);
    const QString topics = s.path(topicFolderName(s));
    // Two topic files of the input, cut where it holds a NUL byte, around a plain one: a
    // broken file must not disturb the topics after it.
    const QByteArray contents = fuzz::bytes(data, size);
    const qsizetype cut = contents.indexOf('\0');
    const QByteArray first = cut < 0 ? contents : contents.left(cut);
    const QByteArray second = cut < 0 ? QByteArray() : contents.mid(cut + 1);
    fuzz::writeFile(QDir(topics).filePath(QStringLiteral("A.txt")), first);
    fuzz::writeFile(QDir(topics).filePath(QStringLiteral("B.txt")), "PLAIN\r\nuno\r\ndos\r\n");
    fuzz::writeFile(QDir(topics).filePath(QStringLiteral("C.txt")), second);

    eLoadWords(s);
    QX_FUZZ_CHECK(s.gTopicCount == 2);
    QX_FUZZ_CHECK(s.gTopics.size() == 3);

    const QStringList lines = readTextLines(QDir(topics).filePath(QStringLiteral("A.txt")))->lines;
    for (int row = 0; row < kTopicRows; ++row) {
        const QString expected = row < lines.size() ? lines.at(row).toUpper() : QString();
        QX_FUZZ_CHECK(s.gTopics[0][row] == expected);
    }
    // A file longer than a topic ends the loading there; otherwise the next topic loads whole.
    const bool tooLong = lines.size() > kTopicRows;
    QX_FUZZ_CHECK((s.gTopics[1][0] == QStringLiteral("PLAIN")) == !tooLong);
    QX_FUZZ_CHECK((s.gTopics[1][2] == QStringLiteral("DOS")) == !tooLong);
    QX_FUZZ_CHECK(s.gTopics[1][3].isEmpty());
    return 0;
}
