#include "core/word_lists.h"

#include "core/text_file.h"

#include <QList>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <optional>

namespace qx {

namespace {

// Stands in for an entity the reader does not expand. No playable phrase holds it, so the
// entry is set aside, and the report shows where it was.
constexpr char16_t kEntityMark = 0xE000;

// Every entity that is not one of XML's own reaches this resolver once its declaration is
// out of the way (see withoutInternalSubset): it is never looked up, only marked.
class EntityMarker : public QXmlStreamEntityResolver {
public:
    QString resolveUndeclaredEntity(const QString &) override { return QString(QChar(kEntityMark)); }
};

// Where the DOCTYPE that starts at `at` ends (one past its '>'), skipping quoted text,
// comments and processing instructions of its internal subset; -1 when it never ends.
qsizetype doctypeEnd(const QByteArray &bytes, qsizetype at)
{
    const QByteArrayView view(bytes);
    int depth = 0;
    char quote = 0;
    for (qsizetype i = at + 2; i < view.size(); ++i) {
        const char c = view.at(i);
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (view.sliced(i).startsWith("<!--") || view.sliced(i).startsWith("<?")) {
            const QByteArray close = bytes.at(i + 1) == '!' ? "-->" : "?>";
            const qsizetype end = bytes.indexOf(close, i + 2);
            if (end < 0)
                return -1;
            i = end + close.size() - 1;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            --depth;
        } else if (c == '>' && depth <= 0) {
            return i + 1;
        }
    }
    return -1;
}

// The bytes to parse. Qt expands the entities that an internal DTD subset declares, also
// ones that name other files (silently, as empty text), so a DOCTYPE with an internal subset
// is replaced by the line breaks it spans: its entities become undeclared and meet
// EntityMarker, and every line number stays right. nullopt when the DOCTYPE cannot be found
// among the bytes (a document in UTF-16, say); the parser then refuses the document.
std::optional<QByteArray> withoutInternalSubset(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    EntityMarker marker;
    reader.setEntityResolver(&marker);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::Invalid)
            break;
        if (token != QXmlStreamReader::DTD || !reader.text().contains(u'['))
            continue;
        const qsizetype start = bytes.indexOf("<!DOCTYPE");
        const qsizetype end = start < 0 ? -1 : doctypeEnd(bytes, start);
        if (end < 0)
            return std::nullopt;
        QByteArray lineBreaks;
        for (const char c : QByteArrayView(bytes).sliced(start, end - start)) {
            if (c == '\n' || c == '\r')
                lineBreaks += c;
        }
        return QByteArray(bytes).replace(start, end - start, lineBreaks);
    }
    return bytes;
}

// One entry's translations, by identifier, until the identifiers are known.
struct Translation {
    QString identifier;
    WordEntry entry;
};
struct Entry {
    qint64 line = 0;
    QList<Translation> translations;
};

class KvtmlParser {
public:
    explicit KvtmlParser(const QByteArray &bytes) : m_reader(bytes) { m_reader.setEntityResolver(&m_marker); }

    WordList parse();

private:
    bool readToRoot();
    void readInformation();
    void readIdentifiers();
    void readEntry();
    std::optional<WordEntry> readTranslationText();
    QString text();

    QXmlStreamReader m_reader;
    EntityMarker m_marker;
    WordList m_list;
    std::optional<QString> m_identifier;  // the first identifier: its entries are the phrases
    QList<Entry> m_entries;
    WordEntry chosenText(const Entry &entry) const;
};

QString KvtmlParser::text()
{
    return m_reader.readElementText(QXmlStreamReader::SkipChildElements);
}

bool KvtmlParser::readToRoot()
{
    while (!m_reader.atEnd()) {
        const QXmlStreamReader::TokenType token = m_reader.readNext();
        // A second DOCTYPE with declarations would be expanded: refuse rather than guess.
        if (token == QXmlStreamReader::DTD && (m_reader.text().contains(u'[') || !m_reader.entityDeclarations().isEmpty())) {
            m_list.error = ListError::UnsafeEntities;
            return false;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (m_reader.name() != u"kvtml") {
            m_list.error = ListError::NotKvtml;
            return false;
        }
        const QStringView version = m_reader.attributes().value(QStringLiteral("version"));
        if (!version.startsWith(u'2')) {
            m_list.error = ListError::OldKvtml;
            m_list.errorText = version.toString();
            return false;
        }
        return true;
    }
    return false;
}

void KvtmlParser::readInformation()
{
    while (m_reader.readNextStartElement()) {
        if (m_reader.name() == u"title" && m_list.name.isEmpty())
            m_list.name = text().simplified();
        else
            m_reader.skipCurrentElement();
    }
}

void KvtmlParser::readIdentifiers()
{
    while (m_reader.readNextStartElement()) {
        if (m_reader.name() != u"identifier") {
            m_reader.skipCurrentElement();
            continue;
        }
        const QString id = m_reader.attributes().value(QStringLiteral("id")).toString();
        QString locale;
        while (m_reader.readNextStartElement()) {
            if (m_reader.name() == u"locale")
                locale = text().trimmed();
            else
                m_reader.skipCurrentElement();
        }
        if (!m_identifier) {
            m_identifier = id;
            m_list.locale = locale;
        }
    }
}

std::optional<WordEntry> KvtmlParser::readTranslationText()
{
    std::optional<WordEntry> found;
    QString comment;
    bool commentRead = false;
    while (m_reader.readNextStartElement()) {
        if (m_reader.name() == u"text" && !found) {
            WordEntry entry;
            entry.line = m_reader.lineNumber();
            entry.text = text();
            entry.entity = entry.text.contains(QChar(kEntityMark));
            entry.text.replace(QChar(kEntityMark), QStringLiteral("&…;"));
            found = entry;
        } else if (m_reader.name() == u"comment" && !commentRead) {
            // The hint KDE's lists give a word; it may come before or after the word itself.
            comment = text();
            commentRead = true;
        } else {
            m_reader.skipCurrentElement();
        }
    }
    if (found) {
        // An entity in a hint is not expanded either: the hint is left out, the word stays.
        found->comment = comment.contains(QChar(kEntityMark)) ? QString() : comment.trimmed();
    }
    return found;
}

void KvtmlParser::readEntry()
{
    Entry entry{m_reader.lineNumber(), {}};
    while (m_reader.readNextStartElement()) {
        if (m_reader.name() != u"translation") {
            m_reader.skipCurrentElement();
            continue;
        }
        const QString id = m_reader.attributes().value(QStringLiteral("id")).toString();
        if (const std::optional<WordEntry> text = readTranslationText())
            entry.translations.append({id, *text});
    }
    m_entries.append(entry);
}

WordEntry KvtmlParser::chosenText(const Entry &entry) const
{
    for (const Translation &t : entry.translations) {
        if (t.identifier == *m_identifier && !t.entry.text.trimmed().isEmpty())
            return t.entry;
    }
    WordEntry missing;
    missing.line = entry.line;
    missing.noText = true;
    return missing;
}

WordList KvtmlParser::parse()
{
    if (readToRoot()) {
        while (m_reader.readNextStartElement()) {
            const QStringView name = m_reader.name();
            if (name == u"information") {
                readInformation();
            } else if (name == u"identifiers") {
                readIdentifiers();
            } else if (name == u"entries") {
                while (m_reader.readNextStartElement()) {
                    if (m_reader.name() == u"entry")
                        readEntry();
                    else
                        m_reader.skipCurrentElement();
                }
            } else {
                m_reader.skipCurrentElement();
            }
        }
        // What follows the root must still be well-formed: a second document glued on is
        // as broken as a first one cut short.
        while (!m_reader.atEnd())
            m_reader.readNext();
    }
    if (m_reader.hasError() && m_list.error == ListError::None) {
        m_list.error = ListError::Malformed;
        m_list.errorText = m_reader.errorString();
        m_list.errorLine = m_reader.lineNumber();
        m_list.errorColumn = m_reader.columnNumber();
    }
    if (m_list.error != ListError::None || !m_identifier)
        return m_list;
    for (const Entry &entry : std::as_const(m_entries))
        m_list.entries.append(chosenText(entry));
    return m_list;
}

}  // namespace

WordList readKvtml(const QByteArray &bytes)
{
    const std::optional<QByteArray> document = withoutInternalSubset(bytes);
    if (!document) {
        WordList refused;
        refused.error = ListError::UnsafeEntities;
        return refused;
    }
    return KvtmlParser(*document).parse();
}

WordList readPlainList(const QByteArray &bytes)
{
    QString text = decodePlainText(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');
    WordList list;
    bool first = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i);
        if (line.trimmed().isEmpty())
            continue;
        if (first && line.trimmed().startsWith(u'#'))
            list.name = line.trimmed().mid(1).simplified();
        else
            list.entries.append({line, i + 1, false, false, QString()});
        first = false;
    }
    return list;
}

bool looksLikeXml(const QByteArray &bytes)
{
    QByteArray start = bytes.left(256);
    if (start.startsWith("\xEF\xBB\xBF"))
        start = start.mid(3);
    return start.trimmed().startsWith('<');
}

}  // namespace qx
