#pragma once

// The property both word-list fuzz targets check: whatever the file held, every topic the
// import writes is one the loader reads back exactly as written, within a topic's 51 lines,
// in the topic folder, and every phrase in it is one the game can play, once; its hints are
// those of its own phrases.

#include "core/hints.h"
#include "core/new_topic.h"
#include "core/text_file.h"
#include "core/word_import.h"
#include "tests/fuzz/fuzz_support.h"

#include <QSet>

namespace qx::fuzz {

inline void checkPhrases(const QStringList &lines)
{
    QSet<QString> seen;
    for (qsizetype row = 1; row < lines.size(); ++row) {
        const QString &phrase = lines.at(row);
        // As the inventor writes it: blanks only between words, small letters.
        QX_FUZZ_CHECK(!phrase.isEmpty() && phrase == normalisedPhrase(phrase) && phrase == phrase.toLower());
        QX_FUZZ_CHECK(!phraseProblem(phrase));
        // No sentence punctuation left: it is taken off or made a blank, never kept.
        QX_FUZZ_CHECK(withoutSentencePunctuation(phrase) == phrase);
        QX_FUZZ_CHECK(!seen.contains(phrase));
        seen.insert(phrase);
    }
}

inline void checkImport(const WordList &list, bool english)
{
    const QString folder = QDir(freshFolder()).filePath(QStringLiteral("Topics"));
    QString name = importTopicName(list.name);
    QX_FUZZ_CHECK(name.size() <= kTopicNameLength);
    if (inventorFileName(name).isEmpty())
        name = QStringLiteral("TOPIC");
    const ImportOutcome outcome = importWordList(list, name, folder, english);
    for (const WrittenTopic &topic : outcome.written) {
        QX_FUZZ_CHECK(QFileInfo(topic.path).absolutePath() == QFileInfo(folder).absoluteFilePath());
        const auto read = readTextLines(topic.path, 52);
        QX_FUZZ_CHECK(read && read->complete && read->lines == topic.lines);
        QX_FUZZ_CHECK(topic.lines.size() >= 3 && topic.lines.size() <= 51);
        checkPhrases(topic.lines);
        // The hints written beside it are its own phrases', as many as it says, and no more.
        const QList<PhraseHint> hints = readHints(topic.path);
        QX_FUZZ_CHECK(hints.size() == topic.hints);
        for (const PhraseHint &hint : hints)
            QX_FUZZ_CHECK(topic.lines.indexOf(hint.phrase) > 0 && !hint.hint.isEmpty());
    }
}

}  // namespace qx::fuzz
