#pragma once

#include "core/topic_rows.h"

#include <QStringList>

namespace qx {

// A topic made from its lines as the loader would make it from a file: rows 0, 1, ... are the
// first kTopicRows lines, the rows after them empty.
inline TopicRows topicFromLines(const QStringList &lines)
{
    QString text;
    QList<qsizetype> ends;
    for (const QString &line : lines) {
        text += line;
        ends.append(text.size());
    }
    return TopicRows(text, ends);
}

}  // namespace qx
