#pragma once

#include "core/folder_listing.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;

namespace qx {

// The game's own chooser of word-list files, which the platform opens in place of Qt's file
// dialog while a screen reader is on: Qt 6.4's dialog opens on its detail view, whose files
// Orca does not say as the arrows move, leaves out names that are not UTF-8, and says nothing
// of a folder it cannot read. One list of the folder's subfolders and of the files the filter
// takes (the dialog's filters, the first to begin with; Ctrl+F the next), each said with its
// kind: Enter opens a folder or picks the file (with those marked), Space marks or unmarks a
// file, Backspace goes up, Esc cancels. What it says is in
// the game's language; the window's description says what it is and what to do.
class FileChooser : public QDialog {
    Q_OBJECT
public:
    FileChooser(QWidget *parent, const QString &title, const QString &folder, const QStringList &filters, bool english);

    // The files picked, the marked ones first in the order they were marked; empty until the
    // chooser was accepted.
    QStringList chosenFiles() const { return result() == Accepted ? m_chosen : QStringList(); }
    QString folder() const { return m_folder; }
    QListWidget *list() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The title, the folder's line, the list and the line of keys, on the base colour's band.
    void buildControls(const QString &title, double scale);
    QString eLang(const char *spanish, const char *english) const;
    // Lists folder, says what it holds and puts the focus on its first entry (or on the
    // entry for the folder just left, after Backspace).
    void openFolder(const QString &folder, const QString &cameFrom = QString(), const QString &saidBefore = QString());
    // Ctrl+F: the next of the dialog's filters, said with the folder listed again.
    void nextFilter();
    void fillList(const FolderListing &listing, const QString &cameFrom);
    QString folderSummary(const FolderListing &listing) const;
    void updateDescription();
    void enterCurrent();
    void markCurrent();
    void goUp();
    // The entry of the current row, or nullptr on the line that stands for an empty or
    // unreadable folder.
    const FolderEntry *currentEntry() const;
    void showMark(int row);
    void sayCurrentEntry();

    bool m_english;
    QStringList m_filters;
    int m_filter = 0;
    QString m_folder;
    FolderListing m_listing;
    QStringList m_marked;
    QStringList m_chosen;
    QLabel *m_where = nullptr;
    QListWidget *m_list = nullptr;
};

}  // namespace qx
