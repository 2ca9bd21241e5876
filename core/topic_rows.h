#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace qx {

constexpr int kTopicRows = 51;

// One topic: row 0 its name line, rows 1..50 its phrases. The rows lie one after another in a
// single string, so a loaded topic costs one allocation and two bytes a character, about half
// of what 51 strings of their own cost; each row is read as a string of its own.
class TopicRows {
public:
    TopicRows() = default;
    // Rows 0, 1, ... from text, each ending at its entry of ends (ascending, within text).
    TopicRows(QString text, const QList<qsizetype> &ends);

    // A copy of the row, const so that assigning to it is an error rather than a lost change:
    // a topic is made whole, from its lines.
    const QString operator[](int row) const { return at(row); }
    const QString at(int row) const;

private:
    qsizetype begin(int row) const { return row == 0 ? 0 : m_ends[row - 1]; }

    QString m_text;
    std::array<quint32, kTopicRows> m_ends{};  // where each row ends in m_text
};

}  // namespace qx
