#include "ui/file_chooser.h"

#include "core/file_names.h"
#include "core/spoken.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/screen.h"
#include "ui/view_scale.h"

#include <QAccessibleWidget>
#include <QDir>
#include <QFontMetrics>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace qx {

namespace {

// The design size at scale 1, as the import's report window: a screenful of entries.
constexpr int kWidth = 720;
constexpr int kHeight = 520;
constexpr int kBand = 16;
constexpr int kEntryRole = Qt::UserRole + 1;  // the entry's index in the listing; none on the
                                              // line that says a folder is empty or unreadable

QLabel *bandLabel(QWidget *parent, double points, bool bold, double scale)
{
    auto *label = new QLabel(parent);
    label->setFont(scaledFont(screenFont(kRoundedFamily, points, bold), scale));
    label->setStyleSheet(QStringLiteral("color: white;"));
    label->setWordWrap(true);
    return label;
}

// A window to a screen reader, as the game's screens are, not a dialog: Orca 43 says a dialog's
// name and its loose labels again before every notification shown in it ("Importar listas de
// palabras dialog Intro: abre…" before each "marcada"), and a window's only when it opens.
QAccessibleInterface *chooserAccessible(const QString &, QObject *object)
{
    if (auto *chooser = qobject_cast<FileChooser *>(object))
        return new QAccessibleWidget(chooser, QAccessible::Window);
    return nullptr;
}

}  // namespace

FileChooser::FileChooser(QWidget *parent, const QString &title, const QString &folder, const QStringList &filters,
                         bool english)
    : QDialog(parent), m_english(english), m_filters(filters.isEmpty() ? QStringList{QStringLiteral("*")} : filters)
{
    installAccessibility();  // its notification, also before any screen opened
    static const bool installed = (QAccessible::installFactory(chooserAccessible), true);
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("frmFileChooser"));
    setWindowTitle(title);
    const double scale = parent ? viewScaleOf(parent->window()) : 1.0;
    resize(int(kWidth * scale), int(kHeight * scale));
    // On a band of the game's base colour, as the import's report window (the design's own
    // blue when no screen opened it: the white lines need a dark ground).
    QPalette colours = palette();
    auto *screen = parent ? qobject_cast<Screen *>(parent->window()) : nullptr;
    colours.setColor(QPalette::Window, screen ? toQColor(screen->state().gColorBase) : QColor(20, 140, 220));
    setPalette(colours);
    setAutoFillBackground(true);

    buildControls(title, scale);
    m_list->setFocus();
    openFolder(QDir(folder).absolutePath());
}

void FileChooser::buildControls(const QString &title, double scale)
{
    QLabel *heading = bandLabel(this, 14, true, scale);
    heading->setText(title);
    m_where = bandLabel(this, 11, false, scale);
    m_where->setObjectName(QStringLiteral("lblFolder"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstFiles"));
    m_list->setFont(scaledFont(screenFont(kRoundedFamily, 12), scale));
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: white; color: rgb(0, 0, 64); }"));
    m_list->setAccessibleName(eLang("Carpetas y listas de palabras", "Folders and word lists"));
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemActivated, this, [this] { enterCurrent(); });
    QLabel *keys = bandLabel(this, 11, false, scale);
    keys->setText(eLang("Intro: abre la carpeta o importa la lista · Espacio: marca varias · Retroceso: sube · "
                        "Control+F: otro filtro · Escape: cancela",
                        "Enter: opens the folder or imports the list · Space: marks several · Backspace: goes up · "
                        "Control+F: another filter · Escape: cancels"));

    auto *layout = new QVBoxLayout(this);
    const int band = int(kBand * scale);
    layout->setContentsMargins(band, band, band, band);
    layout->addWidget(heading);
    layout->addWidget(m_where);
    layout->addWidget(m_list, 1);
    layout->addWidget(keys);
}

QString FileChooser::eLang(const char *spanish, const char *english) const
{
    return QString::fromUtf8(m_english ? english : spanish);
}

void FileChooser::openFolder(const QString &folder, const QString &cameFrom, const QString &saidBefore)
{
    m_folder = QDir::cleanPath(folder);
    m_listing = listFolder(m_folder, filterPatterns(m_filters.at(m_filter)));
    // A deep folder is cut in its middle, on one line: wrapped, it took the list's room.
    const QMargins margins = layout()->contentsMargins();
    const QString path = QFontMetrics(m_where->font())
                             .elidedText(readableFileName(m_folder), Qt::ElideMiddle,
                                         width() - margins.left() - margins.right());
    m_where->setText(path + QLatin1Char('\n') + m_filters.at(m_filter));
    updateDescription();
    // Said first; the entry the focus lands on follows it. An empty or unreadable folder's
    // line is that entry, and Orca said it twice.
    const QString said = saidBefore + (m_listing.entries.isEmpty() ? QString() : folderSummary(m_listing));
    if (isVisible() && !said.isEmpty())
        announce(this, said);
    fillList(m_listing, cameFrom);
}

void FileChooser::nextFilter()
{
    m_filter = (m_filter + 1) % int(m_filters.size());
    // The filter's name, without its patterns, which a synthesizer would spell out.
    const QString filter = m_filters.at(m_filter);
    const qsizetype patterns = filter.lastIndexOf(QStringLiteral(" ("));
    openFolder(m_folder, QString(),
               eLang("Filtro %1. ", "Filter %1. ").arg(patterns > 0 ? filter.left(patterns) : filter));
}

void FileChooser::fillList(const FolderListing &listing, const QString &cameFrom)
{
    m_list->clear();
    int current = 0;
    for (int i = 0; i < listing.entries.size(); ++i) {
        const FolderEntry &entry = listing.entries.at(i);
        auto *item = new QListWidgetItem(style()->standardIcon(entry.folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon),
                                         entry.name, m_list);
        item->setData(kEntryRole, i);
        item->setData(Qt::AccessibleTextRole, spokenEntry(entry, m_english));
        if (!entry.folder) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            showMark(i);
        }
        if (entry.folder && QFileInfo(entry.path).fileName() == cameFrom)
            current = i;
    }
    if (listing.entries.isEmpty())
        new QListWidgetItem(folderSummary(listing), m_list);
    m_list->setCurrentRow(current);
}

QString FileChooser::folderSummary(const FolderListing &listing) const
{
    const QString name = m_folder == QLatin1String("/") ? m_folder : readableFileName(QFileInfo(m_folder).fileName());
    if (!listing.readable)
        return eLang("No se puede leer la carpeta %1. Retroceso sube", "The folder %1 cannot be read. Backspace goes up")
            .arg(name);
    // The dialog's first filter is the word lists; the others may show any file.
    const bool lists = m_filter == 0;
    if (listing.entries.isEmpty())
        return (lists ? eLang("La carpeta %1 está vacía, no tiene carpetas ni listas de palabras. Retroceso sube",
                              "The folder %1 is empty, it holds no folders and no word lists. Backspace goes up")
                      : eLang("La carpeta %1 está vacía, no tiene carpetas ni archivos. Retroceso sube",
                              "The folder %1 is empty, it holds no folders and no files. Backspace goes up"))
            .arg(name);
    const int folders = int(std::count_if(listing.entries.begin(), listing.entries.end(),
                                          [](const FolderEntry &entry) { return entry.folder; }));
    const int files = int(listing.entries.size()) - folders;
    QStringList counted;
    if (files > 0 && lists)
        counted << (m_english ? spokenCount(files, QStringLiteral("word list"), QStringLiteral("word lists"))
                              : spokenCount(files, QStringLiteral("lista de palabras"), QStringLiteral("listas de palabras")));
    else if (files > 0)
        counted << (m_english ? spokenCount(files, QStringLiteral("file"), QStringLiteral("files"))
                              : spokenCount(files, QStringLiteral("archivo"), QStringLiteral("archivos")));
    if (folders > 0)
        counted << (m_english ? spokenCount(folders, QStringLiteral("folder"), QStringLiteral("folders"))
                              : spokenCount(folders, QStringLiteral("carpeta"), QStringLiteral("carpetas")));
    return eLang("Carpeta %1, %2", "Folder %1, %2").arg(name, counted.join(m_english ? QStringLiteral(" and ") : QStringLiteral(" y ")));
}

void FileChooser::updateDescription()
{
    setAccessibleDescription(
        folderSummary(m_listing) + QStringLiteral(". ")
        + eLang("Las flechas recorren sus carpetas y listas, Intro abre una carpeta o importa la lista, Espacio marca "
                "varias listas, Retroceso sube a la carpeta de arriba, Control F cambia el filtro, Escape cancela",
                "The arrows go through its folders and lists, Enter opens a folder or imports the list, Space marks "
                "several lists, Backspace goes up to the folder above, Control F changes the filter, Escape cancels"));
}

const FolderEntry *FileChooser::currentEntry() const
{
    const QListWidgetItem *item = m_list->currentItem();
    if (!item || !item->data(kEntryRole).isValid())
        return nullptr;
    return &m_listing.entries.at(item->data(kEntryRole).toInt());
}

void FileChooser::showMark(int row)
{
    const FolderEntry &entry = m_listing.entries.at(row);
    m_list->item(row)->setCheckState(m_marked.contains(entry.path) ? Qt::Checked : Qt::Unchecked);
}

void FileChooser::enterCurrent()
{
    const FolderEntry *entry = currentEntry();
    if (!entry)
        return;
    if (entry->folder) {
        openFolder(entry->path);
        return;
    }
    m_chosen = m_marked;
    if (!m_chosen.contains(entry->path))
        m_chosen << entry->path;
    accept();
}

void FileChooser::markCurrent()
{
    const FolderEntry *entry = currentEntry();
    if (!entry || entry->folder)
        return;
    const bool marked = !m_marked.removeOne(entry->path);
    if (marked)
        m_marked << entry->path;
    showMark(m_list->currentRow());
    const QString count = m_english ? spokenCount(int(m_marked.size()), QStringLiteral("list marked"), QStringLiteral("lists marked"))
                                    : spokenCount(int(m_marked.size()), QStringLiteral("lista marcada"), QStringLiteral("listas marcadas"));
    announce(this, (marked ? eLang("%1 marcada, %2", "%1 marked, %2") : eLang("%1 sin marcar, %2", "%1 unmarked, %2"))
                       .arg(entry->name, count));
}

void FileChooser::goUp()
{
    // By the path's text: QDir's cdUp asks Qt whether the folder above exists, and Qt cannot
    // reach a name that is not UTF-8.
    const qsizetype slash = m_folder.lastIndexOf(u'/');
    if (m_folder == QLatin1String("/") || slash < 0) {
        announce(this, eLang("No hay ninguna carpeta por encima", "There is no folder above this one"));
        return;
    }
    openFolder(slash == 0 ? QStringLiteral("/") : m_folder.left(slash), m_folder.mid(slash + 1));
}

void FileChooser::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The entry under the cursor, said after the window's name and description: the list
    // tells of its own focus after the activation, and Orca then said only "list, 18 items".
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && QAccessible::isActive())
        QTimer::singleShot(0, this, [this] { sayCurrentEntry(); });
}

void FileChooser::sayCurrentEntry()
{
    if (m_list->currentRow() < 0 || !m_list->hasFocus())
        return;
    QAccessibleEvent focus(m_list, QAccessible::Focus);
    focus.setChild(m_list->currentRow());
    QAccessible::updateAccessibility(&focus);
}

bool FileChooser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier) {
        nextFilter();
        return true;
    }
    if (key->modifiers() & ~(Qt::KeypadModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enterCurrent();
        return true;
    case Qt::Key_Space:
        markCurrent();
        return true;
    case Qt::Key_Backspace:
        goUp();
        return true;
    default:
        return false;
    }
}

}  // namespace qx
