// The inventor's hints: each phrase of the list may carry one (the hint a word list gave it,
// or one the player writes with F7), shown after the phrase in grey and written beside the
// topic file in its hint file (core/hints.h) when the topic is saved.

#include "screens/frm_inventor.h"

#include "core/hints.h"
#include "core/new_topic.h"
#include "core/platform.h"
#include "core/text_utils.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace qx {

namespace {

constexpr int kHintRole = Qt::UserRole + 1;

// The phrase as the list shows it, then its hint in grey in the room left on its row.
class HintDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QString hint = index.data(kHintRole).toString();
        if (hint.isEmpty())
            return;
        const QFontMetrics metrics(option.font);
        const int phraseWidth = metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
        const QRect room = option.rect.adjusted(phraseWidth + 3 * metrics.averageCharWidth(), 0, -metrics.averageCharWidth(), 0);
        if (room.width() <= metrics.averageCharWidth() * 4)
            return;
        painter->save();
        // The view scale sets the list's font in pixels or points; the hint is smaller either way.
        QFont small = option.font;
        if (small.pixelSize() > 0)
            small.setPixelSize(qMax(1, small.pixelSize() * 7 / 10));
        else
            small.setPointSizeF(small.pointSizeF() * 0.7);
        painter->setFont(small);
        painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color() : QColor(110, 110, 110));
        painter->drawText(room, Qt::AlignRight | Qt::AlignVCenter, QFontMetrics(small).elidedText(hint, Qt::ElideRight, room.width()));
        painter->restore();
    }
};

}  // namespace

void FrmInventor::showHintsInList()
{
    lstTopics->setItemDelegate(new HintDelegate(lstTopics));
}

void FrmInventor::setPhraseHint(int row, const QString &hint)
{
    QListWidgetItem *item = lstTopics->item(row);
    if (!item)
        return;
    const QString text = hintText(hint);
    item->setData(kHintRole, text);
    // A screen reader hears the hint after the phrase, a mouse sees it whole.
    item->setToolTip(text);
    item->setData(Qt::AccessibleDescriptionRole, text.isEmpty() ? QString() : state().eLang(QStringLiteral("pista: "), QStringLiteral("hint: ")) + text);
}

QString FrmInventor::phraseHint(int row) const
{
    const QListWidgetItem *item = lstTopics->item(row);
    return item ? item->data(kHintRole).toString() : QString();
}

void FrmInventor::editChosenHint()
{
    const int row = lstTopics->currentRow();
    if (row < 0)
        return;
    const SharedState &s = state();
    QString hint = phraseHint(row);
    const QString phrase = trimBlanks(lstTopics->item(row)->text());
    if (!platform().inputBox(s.eLang(QString::fromUtf8("Pista de «%1» (vacía: sin pista):").arg(phrase),
                                     QString::fromUtf8("Hint of “%1” (empty: no hint):").arg(phrase)),
                             hint, &hint))
        return;
    setPhraseHint(row, hint);
}

QList<PhraseHint> FrmInventor::currentHints() const
{
    QList<PhraseHint> hints;
    for (int row = 0; row < lstTopics->count(); ++row)
        hints.append({trimBlanks(lstTopics->item(row)->text()).toLower(), phraseHint(row)});
    return hints;
}

void FrmInventor::loadHints(const QString &topicPath)
{
    const TopicHints hints(readHints(topicPath));
    for (int row = 0; row < lstTopics->count(); ++row)
        setPhraseHint(row, hints.hintFor(lstTopics->item(row)->text()));
}

bool FrmInventor::writeHintsBeside(const QString &topicPath)
{
    if (writeHints(topicPath, currentHints(), [this](const QString &path) { return platform().saveFile(path); }))
        return true;
    notice(QString::fromUtf8("El tema se guardó, pero sus pistas no: el archivo de pistas no se pudo escribir."),
           QStringLiteral("The topic was saved, but not its hints: the hint file could not be written."));
    return false;
}

}  // namespace qx
