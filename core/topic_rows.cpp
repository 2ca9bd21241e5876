#include "core/topic_rows.h"

#include <algorithm>

namespace qx {

TopicRows::TopicRows(QString text, const QList<qsizetype> &ends) : m_text(std::move(text))
{
    const int rows = std::min(int(ends.size()), kTopicRows);
    m_text.truncate(rows > 0 ? ends.at(rows - 1) : 0);
    // The reader reserves for the whole file, line ends included; the store keeps only text.
    m_text.squeeze();
    for (int r = 0; r < kTopicRows; ++r)
        m_ends[r] = quint32(r < rows ? ends.at(r) : m_text.size());
}

const QString TopicRows::at(int row) const
{
    Q_ASSERT(row >= 0 && row < kTopicRows);
    const qsizetype length = m_ends[row] - begin(row);
    return length == 0 ? QString() : m_text.mid(begin(row), length);
}

}  // namespace qx
