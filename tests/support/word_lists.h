/*
 * Builds the XML in memory by plain concatenation: one header naming a single language, then one
 * entry per word in list order.
 */
#pragma once

// A KDE vocabulary file (.kvtml) of one language, for the import's tests.

#include <QByteArray>
#include <QList>

namespace qx {

// The arguments go in unescaped: for well-formed XML they must be UTF-8 with & and < already
// written as entities.
inline QByteArray vocabulary(const char *locale, const char *title, const QList<const char *> &words)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n<information><title>";
    xml += title;
    xml += "</title></information>\n<identifiers><identifier id=\"0\"><locale>";
    xml += locale;
    xml += "</locale></identifier></identifiers>\n<entries>\n";
    // Entries count from 0, so two words get ids 0 and 1; the translation's id stays 0, matching
    // the one identifier above.
    int id = 0;
    for (const char *word : words)
        xml += "<entry id=\"" + QByteArray::number(id++) + "\"><translation id=\"0\"><text>" + word
            + "</text></translation></entry>\n";
    return xml + "</entries>\n</kvtml>\n";
}

}  // namespace qx
