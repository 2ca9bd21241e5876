/*
 * Turns word list files into topic files and words the outcome in Spanish or English. importFile
 * takes one file through reading, parsing, language, name and writing, and returns at the first
 * step that fails with the reason in failure. Nothing is printed on the way: importWordLists
 * collects the results in a report, which printImportReport walks afterwards. The files of one run
 * share a TopicFolders, and runImport ties these steps together and gives the exit status.
 */
#include "core/import_command.h"

#include "core/file_names.h"
#include "core/hints.h"
#include "core/new_topic.h"

#include "core/shared_state.h"
#include "core/text_utils.h"
#include "core/topics.h"
#include "core/word_import.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <optional>

namespace qx {

namespace {

constexpr int kShownEntryLength = 60;
constexpr qint64 kReadChunk = 64 * 1024;

// The texts of the import, in the terminal's language.
class Texts {
public:
    explicit Texts(bool english) : m_english(english) {}
    // Both texts must hold the same numbered places (%1, %2...), because the caller's arg calls
    // run on whichever one is picked.
    QString operator()(const char *spanish, const char *english) const
    {
        return QString::fromUtf8(m_english ? english : spanish);
    }

private:
    bool m_english;
};

// A text from a file or its name as the terminal may show it: control and format characters
// (ESC, BEL, a CR, a right-to-left override) written as escapes instead of acted on.
QString shown(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    // A topic file's name need not be UTF-8 (core/file_names.h): it is shown as it reads.
    for (const QChar c : readableFileName(text)) {
        const QChar::Category category = c.category();
        if (category != QChar::Other_Control && category != QChar::Other_Format) {
            safe += c;
            continue;
        }
        const bool byte = c.unicode() < 0x100;
        safe += (byte ? QStringLiteral("\\x") : QStringLiteral("\\u"))
            + QString::number(c.unicode(), 16).toUpper().rightJustified(byte ? 2 : 4, u'0');
    }
    return safe;
}

// An entry as the report shows it: on one line, and not endless.
QString shownEntry(const QString &text)
{
    const QString line = normalisedPhrase(text);
    // The cut comes before shown writes its escapes, so that none is split in the middle; with
    // escapes in it, the result may be longer than kShownEntryLength.
    return shown(line.size() <= kShownEntryLength ? line : line.left(kShownEntryLength) + QStringLiteral("…"));
}

QString shownCharacter(QChar c)
{
    // A blank or unprintable character could not be seen between quotes, so it is named by its
    // code: a no-break space gives U+00A0.
    if (c.isPrint() && !c.isSpace())
        return QStringLiteral("'%1'").arg(c);
    return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

QString reasonText(const Texts &t, const LeftOutEntry &e)
{
    // There is no default case, so that a compiler which checks enum switches can point out a new
    // reason that has no text yet.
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
            .arg(shown(list.errorText));
    case ListError::NotKvtml:
        return t("no es un archivo de vocabulario de KDE (KVTML)", "not a KDE vocabulary file (KVTML)");
    case ListError::OldKvtml:
        // For this error errorText carries the file's version, shown as 1 when the file gave none.
        return t("es KVTML %1; solo se lee la versión 2", "KVTML version %1; only version 2 is read")
            .arg(list.errorText.isEmpty() ? QStringLiteral("1") : shown(list.errorText));
    case ListError::UnsafeEntities:
        return t("declara entidades que no se pueden apartar sin leerlas; no se escribió nada",
                 "declares entities that cannot be set aside unread; nothing written");
    }
    return {};
}

// The language part of a locale: "es" of "es_MX", "en" of "en-GB", "sr" of "sr@latin".
QString languageOf(const QString &locale)
{
    // Stays empty when the locale is empty or does not begin with a letter, which importFile
    // reports as NoLanguage.
    QString language;
    for (const QChar c : locale.trimmed()) {
        if (!c.isLetter())
            break;
        language += c.toLower();
    }
    return language;
}

// The name the topics get: the list's own, else the file's (an "_" there is a blank, as in
// "mis_palabras.txt"), else a plain word. *given gets the name as the list or file gave it
// when it had to be cut.
QString chosenName(const WordList &list, const QString &file, bool english, QString *given)
{
    // A file's name as it reads: one copied from Windows keeps its Windows bytes (core/file_names.h).
    const QString candidates[] = {list.name, readableFileName(QFileInfo(file).completeBaseName()).replace(u'_', u' '),
                                  english ? QStringLiteral("TOPIC") : QStringLiteral("TEMA")};
    for (const QString &candidate : candidates) {
        bool cut = false;
        const QString name = importTopicName(candidate, &cut);
        // A name is of use only if a file can be called after it. When inventorFileName gives
        // nothing for this candidate, the next one is tried.
        if (!inventorFileName(name).isEmpty()) {
            // An uncut name leaves *given empty, and printEntries takes that as nothing to tell.
            if (cut)
                *given = candidate.simplified();
            return name;
        }
    }
    return candidates[2];
}

// The file's bytes, read up to one past the limit whatever its size claims (a file of /proc
// says 0); nullopt with the failure.
std::optional<QByteArray> readListFile(const QString &file, FileFailure *failure)
{
    // By the name's own bytes: the game's chooser offers a list whose name is not UTF-8 too.
    QFile f;
    if (fileKindAt(file) != FileKind::File || !openFileByName(f, file)) {
        *failure = FileFailure::Unreadable;
        return std::nullopt;
    }
    QByteArray bytes;
    while (bytes.size() <= kMaxListBytes) {
        // The request shrinks near the limit so that at most kMaxListBytes + 1 bytes are ever
        // held. A file of exactly kMaxListBytes passes; the one byte more is what shows that a
        // file is longer.
        const QByteArray chunk = f.read(std::min(kReadChunk, kMaxListBytes + 1 - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (bytes.size() > kMaxListBytes) {
        *failure = FileFailure::TooLarge;
        return std::nullopt;
    }
    // An empty chunk ends the loop both at the end of the file and on a read error. Without this
    // test, a list read only in part would be imported as if it were whole.
    if (f.error() != QFileDevice::NoError) {
        *failure = FileFailure::Unreadable;
        return std::nullopt;
    }
    return bytes;
}

// The topic folders of one import, each listed once, when the first list goes there.
class TopicFolders {
public:
    // playerFolder is the folder the topic folders are looked for in; it takes the place of the
    // game's programFolder.
    explicit TopicFolders(const QString &playerFolder) : m_playerFolder(playerFolder) {}
    QString path(bool english) const
    {
        // A SharedState with only these two fields set is enough to ask for the folder through the
        // same calls topicPhraseHint makes, so that topics are written where the game looks for
        // them.
        SharedState language;
        language.programFolder = m_playerFolder;
        language.gEnglish = english;
        return language.path(topicFolderName(language));
    }
    TopicFolderNames &names(bool english)
    {
        // Slot 0 is the Spanish folder, slot 1 the English one. A slot is filled at its first use
        // and kept, so later files of the same run work with the same object and the folder is not
        // listed again.
        std::optional<TopicFolderNames> &names = m_names[english ? 1 : 0];
        // A folder not made yet lists nothing; the first topic written makes it.
        if (!names)
            names.emplace(path(english));
        return *names;
    }

private:
    QString m_playerFolder;
    std::optional<TopicFolderNames> m_names[2];
};

FileImport importFile(const QString &file, bool englishGame, TopicFolders &folders, const NewFileSaver &saver)
{
    FileImport result;
    result.file = file;
    const std::optional<QByteArray> bytes = readListFile(file, &result.failure);
    if (!bytes)
        return result;
    // The suffix alone decides for a .kvtml file, so a broken one gets an XML error instead of
    // being read as a plain list. Any other file is judged by its content, so a vocabulary saved
    // under another name is still read as KVTML.
    const bool kvtml = file.endsWith(QStringLiteral(".kvtml"), Qt::CaseInsensitive) || looksLikeXml(*bytes);
    result.list = kvtml ? readKvtml(*bytes) : readPlainList(*bytes);
    if (result.list.error != ListError::None) {
        result.failure = FileFailure::BadList;
        return result;
    }
    // A plain list says nothing of its language: it is taken to be the one the game plays.
    const QString language = kvtml ? languageOf(result.list.locale) : (englishGame ? QStringLiteral("en") : QStringLiteral("es"));
    // "es_MX" and "en-GB" have become "es" and "en" by now and pass; "fr" is refused as another
    // language.
    if (language.isEmpty() || (language != u"es" && language != u"en")) {
        result.failure = language.isEmpty() ? FileFailure::NoLanguage : FileFailure::OtherLanguage;
        return result;
    }
    // From here the list's language decides, not the game's: an English vocabulary goes to the
    // English topic folder even when the game plays in Spanish.
    const bool english = language == u"en";
    result.topicName = chosenName(result.list, file, english, &result.givenName);
    // importWordList gets the folder's path and the names kept for it; both must be asked for with
    // the same language, or names would be checked against the wrong folder.
    result.outcome = importWordList(result.list, result.topicName, folders.path(english), english, folders.names(english), saver);
    // The report needs the outcome and the list's locale and error, not its entries, so a run over
    // many files does not keep every list in memory.
    result.list.entries.clear();
    if (result.outcome.tooFew)
        result.failure = FileFailure::TooFew;
    else if (!result.outcome.failedPath.isEmpty())
        result.failure = FileFailure::CannotWrite;
    return result;
}

// Called for failed files too, so that whatever the outcome holds, such as topics written before a
// later write failed, is still reported. A file that failed before the import has an empty
// outcome, and the loops print nothing for it.
void printEntries(const Texts &t, const FileImport &f, QTextStream &out)
{
    const QString file = shown(f.file);
    if (!f.givenName.isEmpty())
        out << t("%1: el nombre \"%2\" es largo para un tema; se acortó a \"%3\"",
                 "%1: the name \"%2\" is too long for a topic; cut to \"%3\"")
                   .arg(file, shown(f.givenName), f.topicName)
            << '\n';
    // inner chooses the wording: true when punctuation between words was replaced as well, false
    // when only the ends were trimmed.
    for (const TrimmedEntry &e : f.outcome.trimmed)
        out << (e.inner ? t("%1:%2: \"%3\" queda como \"%4\": sin su puntuación (entre palabras, un blanco)",
                            "%1:%2: \"%3\" kept as \"%4\": its punctuation taken off (between words, a blank)")
                        : t("%1:%2: \"%3\" queda como \"%4\": sin la puntuación de sus extremos",
                            "%1:%2: \"%3\" kept as \"%4\": the punctuation at its ends taken off"))
                   .arg(file)
                   .arg(e.entry.line)
                   .arg(shownEntry(e.entry.text), e.phrase)
            << '\n';
    for (const LeftOutEntry &e : f.outcome.leftOut)
        out << t("%1:%2: \"%3\" omitida: %4", "%1:%2: \"%3\" left out: %4")
                   .arg(file)
                   .arg(e.entry.line)
                   .arg(shownEntry(e.entry.text), reasonText(t, e))
            << '\n';
    for (const ChangedHint &e : f.outcome.changedHints)
        out << t("%1:%2: la pista de \"%3\" queda como \"%4\": sin lo que el archivo de pistas no guarda",
                 "%1:%2: the hint of \"%3\" kept as \"%4\": without what the hint file cannot hold")
                   .arg(file)
                   .arg(e.entry.line)
                   .arg(shownEntry(e.entry.text), e.hint)
            << '\n';
    const auto printHints = [&](const WrittenTopic &topic) {
        // A topic without hints prints no line. Both loops below call this, because a topic that
        // was already there can have hints to report as well.
        if (topic.hints > 0)
            out << t("Pistas de \"%1\" (%2) escritas en %3", "Hints of \"%1\" (%2) written to %3")
                       .arg(topic.name)
                       .arg(topic.hints)
                       .arg(shown(QDir::toNativeSeparators(hintFilePath(topic.path))))
                << '\n';
    };
    for (const WrittenTopic &topic : f.outcome.alreadyThere) {
        out << t("Tema \"%1\" ya importado: %2 tiene sus mismas frases; no se escribe otra vez",
                 "Topic \"%1\" already imported: %2 holds the same phrases; not written again")
                   .arg(topic.name, shown(QDir::toNativeSeparators(topic.path)))
            << '\n';
        printHints(topic);
    }
    for (const WrittenTopic &topic : f.outcome.written) {
        // One of a topic's lines is not a phrase, hence the 1 taken off: 21 lines are reported as
        // 20 phrases.
        out << t("Tema \"%1\" (%2 frases) escrito en %3", "Topic \"%1\" (%2 phrases) written to %3")
                   .arg(topic.name)
                   .arg(topic.lines.size() - 1)
                   .arg(shown(QDir::toNativeSeparators(topic.path)))
            << '\n';
        printHints(topic);
    }
}

// A hint file not written is no failure of the import (its topic plays), but it is said.
void printHintFailures(const Texts &t, const FileImport &f, QTextStream &err)
{
    // These paths leave failure alone, so they go to err without changing the exit status.
    for (const QString &path : f.outcome.hintFailures)
        err << shown(f.file) << ": "
            << t("no se pudo escribir %1; el tema se juega sin pistas", "cannot write %1; the topic plays without hints")
                   .arg(shown(QDir::toNativeSeparators(path)))
            << '\n';
}

// The text goes after the file's name and a colon, so it is worded to follow them. None gives an
// empty text, but printImportReport asks only for files that are not ok.
QString failureText(const Texts &t, const FileImport &f)
{
    switch (f.failure) {
    case FileFailure::None:
        break;
    case FileFailure::Unreadable:
        return t("no se puede leer", "cannot be read");
    case FileFailure::TooLarge:
        // The size is written out in both texts, so it has to be changed together with
        // kMaxListBytes.
        return t("es demasiado grande para una lista de palabras (más de 16 MiB)", "too large for a word list (over 16 MiB)");
    case FileFailure::BadList:
        return listErrorText(t, f.list);
    case FileFailure::NoLanguage:
        return t("no dice en qué idioma están sus palabras", "does not say which language its words are in");
    case FileFailure::OtherLanguage:
        return t("las palabras están en \"%1\"; solo las listas en español (es) o inglés (en) se vuelven temas",
                 "the words are in \"%1\"; only Spanish (es) and English (en) lists become topics")
            .arg(shown(f.list.locale));
    case FileFailure::TooFew:
        return t("ningún tema: menos de dos frases que se puedan jugar", "no topic: fewer than two phrases the game can play");
    case FileFailure::CannotWrite:
        return t("no se pudo escribir %1", "cannot write %1").arg(shown(QDir::toNativeSeparators(f.outcome.failedPath)));
    }
    return {};
}

}  // namespace

int ImportReport::status() const
{
    // One failed file makes the status 1 even when the others gave topics; a report without files
    // gives 0.
    return std::all_of(files.begin(), files.end(), [](const FileImport &f) { return f.ok(); }) ? 0 : 1;
}

ImportReport importWordLists(const QStringList &files, const QString &playerFolder, bool englishGame,
                             const NewFileSaver &saver)
{
    ImportReport report;
    // Made once, outside the loop, so that all the files share the names it keeps. A file that
    // fails does not stop those after it.
    TopicFolders folders(playerFolder);
    for (const QString &file : files)
        report.files.append(importFile(file, englishGame, folders, saver));
    return report;
}

void printImportReport(const ImportReport &report, bool english, QTextStream &out, QTextStream &err)
{
    const Texts t(english);
    for (const FileImport &f : report.files) {
        printEntries(t, f, out);
        printHintFailures(t, f, err);
        if (!f.ok())
            err << shown(f.file) << ": " << failureText(t, f) << '\n';
    }
    // QTextStream holds text in a buffer, so both streams are flushed here for the report to be
    // out before the caller goes on or the program ends.
    out.flush();
    err.flush();
}

int runImport(const QString &programFolder, const QStringList &files, bool english, QTextStream &out, QTextStream &err,
              const NewFileSaver &saver)
{
    if (files.isEmpty()) {
        err << Texts(english)("Uso: quorvix --import ARCHIVO...", "Usage: quorvix --import FILE...") << '\n';
        err.flush();
        // 2 tells a call without files apart from the 1 that status gives when a file failed.
        return 2;
    }
    // English.txt in the program folder marks a game that plays in English. This settles the
    // language of plain lists, and is separate from english, which only chooses the language of
    // the messages.
    const bool englishGame = eFileExists(QDir(programFolder).filePath(QStringLiteral("English.txt")));
    const ImportReport report = importWordLists(files, programFolder, englishGame, saver);
    printImportReport(report, english, out, err);
    return report.status();
}

}  // namespace qx
