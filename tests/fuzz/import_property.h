#pragma once

// The property both word-list fuzz targets check: whatever the file held, every topic the
// import writes is one the loader reads back exactly as written, within a topic's 51 lines,
// and every phrase in it is one the game can play, once.

#include "core/new_topic.h"
#include "core/text_file.h"
#include "core/word_import.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzzing {

[[noreturn]] inline void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "property broken: %s: %s\n", what, qPrintable(detail));
    std::abort();
}

inline void checkPhrases(const QStringList &lines)
{
    QSet<QString> seen;
    for (qsizetype row = 1; row < lines.size(); ++row) {
        const QString &phrase = lines.at(row);
        if (phrase.isEmpty() || phrase != qx::normalisedPhrase(phrase) || phrase != phrase.toLower())
            fail("a phrase not as the inventor writes it", phrase);
        if (qx::phraseProblem(phrase))
            fail("a phrase the game cannot play", phrase);
        if (seen.contains(phrase))
            fail("a phrase twice", phrase);
        seen.insert(phrase);
    }
}

inline void checkImport(const qx::WordList &list, bool english)
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        fail("no temporary folder", dir.path());
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("Topics"));
    QString name = qx::importTopicName(list.name);
    if (qx::inventorFileName(name).isEmpty())
        name = QStringLiteral("TOPIC");
    const qx::ImportOutcome outcome = qx::importWordList(list, name, folder, english);
    for (const qx::WrittenTopic &topic : outcome.written) {
        if (QFileInfo(topic.path).absolutePath() != QFileInfo(folder).absoluteFilePath())
            fail("a topic file outside the topic folder", topic.path);
        const auto read = qx::readTextLines(topic.path, 52);
        if (!read || !read->complete || read->lines != topic.lines)
            fail("a topic file that does not read back as written", topic.path);
        if (topic.lines.size() < 3 || topic.lines.size() > 51)
            fail("a topic of the wrong size", QString::number(topic.lines.size()));
        checkPhrases(topic.lines);
    }
    QDir(folder).removeRecursively();
}

}  // namespace fuzzing
