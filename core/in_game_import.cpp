/*
 * Runs a word-list import from inside the game and words its result for a window. wordListFolder
 * and wordListFilters prepare the file chooser; importIntoGame takes the chosen paths, has
 * importWordLists write the topics, reloads the topic store and then counts the written topics by
 * folder. The SharedState gives the folder and the language, and its store is refreshed in the
 * same call.
 */
#include "core/in_game_import.h"

#include "core/topic_edit.h"
#include "core/topics.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace qx {

QString wordListFolder(bool english)
{
    const QString first = english ? QStringLiteral("en") : QStringLiteral("es");
    const QString second = english ? QStringLiteral("es") : QStringLiteral("en");
    // The game's language is tried first: an English game with both folders installed opens en,
    // and falls back to es just when en is not found.
    for (const QString &language : {first, second}) {
        const QString folder = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                      QStringLiteral("apps/kvtml/") + language,
                                                      QStandardPaths::LocateDirectory);
        if (!folder.isEmpty())
            return folder;
    }
    return QDir::homePath();
}

QStringList wordListFilters(bool english)
{
    if (english)
        return {QStringLiteral("Word lists (*.kvtml *.txt)"), QStringLiteral("KDE vocabulary files (*.kvtml)"),
                QStringLiteral("Plain lists (*.txt)"), QStringLiteral("All files (*)")};
    return {QStringLiteral("Listas de palabras (*.kvtml *.txt)"),
            QStringLiteral("Archivos de vocabulario de KDE (*.kvtml)"), QStringLiteral("Listas simples (*.txt)"),
            QStringLiteral("Todos los archivos (*)")};
}

InGameImport importIntoGame(SharedState &s, const QStringList &files)
{
    InGameImport result;
    // Taken before anything is written: after the import this list would already include the new
    // files.
    const QStringList before = topicFiles(s);
    result.report = importWordLists(files, s.programFolder, s.gEnglish);
    reloadTopics(s, before);

    const QString ownFolder = QDir(s.path(topicFolderName(s))).absolutePath();
    for (const FileImport &file : result.report.files) {
        for (const WrittenTopic &topic : file.outcome.written) {
            ++result.topicsWritten;
            // The folder tells a topic's language. absolutePath drops the file name, and ownFolder
            // is made absolute too, so a relative programFolder still matches. With five topics
            // written and three in this folder, playableNow is 3 and other below is 2.
            if (QFileInfo(topic.path).absolutePath() == ownFolder)
                ++result.playableNow;
        }
    }
    QString details;
    QTextStream stream(&details);
    // One stream for both: each file's failure follows its own entries, as the window reads
    // top to bottom.
    printImportReport(result.report, s.gEnglish, stream, stream);
    const int other = result.topicsWritten - result.playableNow;
    QString summary = s.eLang(QStringLiteral("Temas nuevos: %1. Ya se pueden jugar: elígelos en la lista de temas.")
                                  .arg(result.playableNow),
                              QStringLiteral("New topics: %1. They can be played now: choose them in the topic list.")
                                  .arg(result.playableNow));
    // Replaces the counted sentence instead of announcing zero; the line about the other language
    // can still follow.
    if (result.playableNow == 0)
        summary = s.eLang(QStringLiteral("No se escribió ningún tema nuevo en este idioma."),
                          QStringLiteral("No new topic was written in this language."));
    if (other > 0)
        summary += u'\n' + s.eLang(QString::fromUtf8("Temas en inglés: %1; se juegan con el juego en inglés.").arg(other),
                                   QString::fromUtf8("Spanish topics: %1; they are played with the game in Spanish.")
                                       .arg(other));
    result.text = summary + QStringLiteral("\n\n") + details;
    return result;
}

}  // namespace qx
