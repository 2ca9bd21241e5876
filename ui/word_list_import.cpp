/*
 * Passes the chosen paths straight to importIntoGame along with the shared state, then puts the
 * text it returns in a report window.
 */
#include "ui/word_list_import.h"

#include "core/in_game_import.h"
#include "core/platform.h"
#include "ui/text_window.h"

#include <QPlainTextEdit>

namespace qx {

bool importWordListsInGame(QWidget *owner, SharedState &s, Platform &platform)
{
    const QStringList files = platform.chooseFiles(
        s.eLang(QStringLiteral("Importar listas de palabras"), QStringLiteral("Import word lists")),
        wordListFolder(s.gEnglish), wordListFilters(s.gEnglish));
    // An empty choice leaves before importIntoGame runs, so a report still open keeps its text.
    if (files.isEmpty())
        return false;
    const InGameImport imported = importIntoGame(s, files);
    TextWindow *report = TextWindow::show(
        owner, QStringLiteral("frmImportReport"),
        s.eLang(QStringLiteral("Quorvix | Listas importadas"), QStringLiteral("Quorvix | Imported lists")),
        imported.text, s.gColorBase);
    // A report still open from an earlier import shows this one.
    report->text()->setPlainText(imported.text);
    // Returned whatever the import's outcome, which reaches the player only through the report
    // text.
    return true;
}

}  // namespace qx
