#include "core/import_command.h"

#include "core/new_topic.h"

#include "core/shared_state.h"
#include "core/text_utils.h"
#include "core/topics.h"
#include "core/word_import.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

namespace qx {

namespace {

// A word list is a few kilobytes; anything this large is not one, and is not read into memory.
constexpr qint64 kMaxListBytes = 16 * 1024 * 1024;
constexpr int kShownEntryLength = 60;

// The texts of the import, in the player's interface language.
class Texts {
public:
    explicit Texts(bool english) : m_english(english) {}
    QString operator()(const char *spanish, const char *english) const
    {
        return QString::fromUtf8(m_english ? english : spanish);
    }
    bool english() const { return m_english; }

private:
    bool m_english;
};

// An entry as the report shows it: on one line, and not endless.
QString shownEntry(const QString &text)
{
    const QString line = normalisedPhrase(text);
    return line.size() <= kShownEntryLength ? line : line.left(kShownEntryLength) + QStringLiteral("…");
}

QString shownCharacter(QChar c)
{
    if (c.isPrint() && !c.isSpace())
        return QStringLiteral("'%1'").arg(c);
    return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

QString reasonText(const Texts &t, const LeftOutEntry &e)
{
    switch (e.reason) {
    case LeftOutReason::NoText:
        return t("no tiene texto en el idioma de la lista", "it has no text in the list's language");
    case LeftOutReason::Entity:
        return t("lleva una entidad XML, que no se expande", "it holds an XML entity, which is not expanded");
    case LeftOutReason::Untypable:
        return t("%1 no se puede adivinar en el juego", "%1 cannot be guessed in the game").arg(shownCharacter(e.character));
    case LeftOutReason::TooLong:
        return t("tiene %1 caracteres, más de %2", "%1 characters, more than %2")
            .arg(normalisedPhrase(e.entry.text).size())
            .arg(kPhraseLength);
    case LeftOutReason::DoesNotFit:
        return t("no cabe en las tres filas del tablero", "it does not fit the board's three rows");
    case LeftOutReason::Duplicate:
        return t("repetida (línea %1)", "a repeat of line %1").arg(e.keptLine);
    }
    return {};
}

QString listErrorText(const Texts &t, const WordList &list)
{
    switch (list.error) {
    case ListError::None:
        break;
    case ListError::Malformed:
        return t("no es XML bien formado (línea %1, columna %2: %3); no se escribió nada",
                 "not well-formed XML (line %1, column %2: %3); nothing written")
            .arg(list.errorLine)
            .arg(list.errorColumn)
            .arg(list.errorText);
    case ListError::NotKvtml:
        return t("no es un archivo de vocabulario de KDE (KVTML)", "not a KDE vocabulary file (KVTML)");
    case ListError::OldKvtml:
        return t("es KVTML %1; solo se lee la versión 2", "KVTML version %1; only version 2 is read")
            .arg(list.errorText.isEmpty() ? QStringLiteral("1") : list.errorText);
    case ListError::UnsafeEntities:
        return t("declara entidades que no se pueden apartar sin leerlas; no se escribió nada",
                 "declares entities that cannot be set aside unread; nothing written");
    }
    return {};
}

// The language part of a locale: "es" of "es_MX", "en" of "en-GB", "sr" of "sr@latin".
QString languageOf(const QString &locale)
{
    QString language;
    for (const QChar c : locale.trimmed()) {
        if (!c.isLetter())
            break;
        language += c.toLower();
    }
    return language;
}

// The name the topics get: the list's own, else the file's, else a plain word.
QString chosenName(const WordList &list, const QString &file, bool english)
{
    const QString candidates[] = {list.name, QFileInfo(file).completeBaseName(),
                                  english ? QStringLiteral("TOPIC") : QStringLiteral("TEMA")};
    for (const QString &candidate : candidates) {
        const QString name = importTopicName(candidate);
        if (!inventorFileName(name).isEmpty())
            return name;
    }
    return candidates[2];
}

void report(const Texts &t, const QString &file, const ImportOutcome &outcome, QTextStream &out, QTextStream &err)
{
    for (const LeftOutEntry &e : outcome.leftOut) {
        out << t("%1:%2: \"%3\" omitida: %4", "%1:%2: \"%3\" left out: %4")
                   .arg(file)
                   .arg(e.entry.line)
                   .arg(shownEntry(e.entry.text), reasonText(t, e))
            << '\n';
    }
    for (const WrittenTopic &topic : outcome.written) {
        out << t("Tema \"%1\" (%2 frases) escrito en %3", "Topic \"%1\" (%2 phrases) written to %3")
                   .arg(topic.name)
                   .arg(topic.lines.size() - 1)
                   .arg(QDir::toNativeSeparators(topic.path))
            << '\n';
    }
    if (outcome.tooFew)
        err << t("%1: ningún tema: menos de dos frases que se puedan jugar", "%1: no topic: fewer than two phrases the game can play").arg(file) << '\n';
    if (!outcome.failedPath.isEmpty())
        err << t("%1: no se pudo escribir %2", "%1: cannot write %2").arg(file, QDir::toNativeSeparators(outcome.failedPath)) << '\n';
}

// Reads a file whole, refusing what cannot be a word list; nullopt after saying why.
std::optional<QByteArray> readListFile(const Texts &t, const QString &file, QTextStream &err)
{
    QFile f(file);
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly)) {
        err << t("%1: no se puede leer", "%1: cannot be read").arg(file) << '\n';
        return std::nullopt;
    }
    if (f.size() > kMaxListBytes) {
        err << t("%1: es demasiado grande para una lista de palabras (más de 16 MiB)", "%1: too large for a word list (over 16 MiB)").arg(file) << '\n';
        return std::nullopt;
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        err << t("%1: no se puede leer", "%1: cannot be read").arg(file) << '\n';
        return std::nullopt;
    }
    return bytes;
}

// One file: true when it gave at least one topic and every topic it had was written.
bool importFile(const Texts &t, const QString &programFolder, const QString &file, QTextStream &out, QTextStream &err)
{
    const std::optional<QByteArray> bytes = readListFile(t, file, err);
    if (!bytes)
        return false;
    const bool kvtml = file.endsWith(QStringLiteral(".kvtml"), Qt::CaseInsensitive) || looksLikeXml(*bytes);
    const WordList list = kvtml ? readKvtml(*bytes) : readPlainList(*bytes);
    if (list.error != ListError::None) {
        err << file << ": " << listErrorText(t, list) << '\n';
        return false;
    }
    // A plain list says nothing of its language: it is taken to be the one the game plays.
    const QString language = kvtml ? languageOf(list.locale) : (t.english() ? QStringLiteral("en") : QStringLiteral("es"));
    if (language.isEmpty()) {
        err << t("%1: no dice en qué idioma están sus palabras", "%1: does not say which language its words are in").arg(file) << '\n';
        return false;
    }
    if (language != u"es" && language != u"en") {
        err << t("%1: las palabras están en \"%2\"; solo las listas en español (es) o inglés (en) se vuelven temas",
                 "%1: the words are in \"%2\"; only Spanish (es) and English (en) lists become topics")
                   .arg(file, list.locale)
            << '\n';
        return false;
    }
    SharedState topicLanguage;
    topicLanguage.programFolder = programFolder;
    topicLanguage.gEnglish = language == u"en";
    const QString folder = topicLanguage.path(topicFolderName(topicLanguage));
    const ImportOutcome outcome =
        importWordList(list, chosenName(list, file, topicLanguage.gEnglish), folder, topicLanguage.gEnglish);
    report(t, file, outcome, out, err);
    return !outcome.written.isEmpty() && outcome.failedPath.isEmpty();
}

}  // namespace

int runImport(const QString &programFolder, const QStringList &files, QTextStream &out, QTextStream &err)
{
    const Texts t(eFileExists(QDir(programFolder).filePath(QStringLiteral("English.txt"))));
    if (files.isEmpty()) {
        err << t("Uso: quorvix --import ARCHIVO...", "Usage: quorvix --import FILE...") << '\n';
        err.flush();
        return 2;
    }
    bool everyFileGaveATopic = true;
    for (const QString &file : files) {
        if (!importFile(t, programFolder, file, out, err))
            everyFileGaveATopic = false;
    }
    out.flush();
    err.flush();
    return everyFileGaveATopic ? 0 : 1;
}

}  // namespace qx
