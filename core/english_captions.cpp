#include "core/screens.h"

// The English caption rows of every screen, in the order each screen applies them.

namespace qx {

namespace {

using R = CaptionRow;

QVector<CaptionRow> startRows()
{
    return {};
}

QVector<CaptionRow> menuRows()
{
    return {};
}

QVector<CaptionRow> inventorRows()
{
    return {};
}

QVector<CaptionRow> optionsRows()
{
    return {};
}

QVector<CaptionRow> gameRows()
{
    return {};
}

QVector<CaptionRow> word1Rows()
{
    return {};
}

QVector<CaptionRow> word2Rows()
{
    return {
        {R::Title, {}, QStringLiteral("Select a topic:")},
        {R::ToolTip, QStringLiteral("lstTopics"), QStringLiteral("Topics loaded into the game")},
        {R::Caption, QStringLiteral("lblSelect"), QStringLiteral("SELECTION:")},
        {R::Caption, QStringLiteral("lblOk(0)"), QStringLiteral("OK")},
    };
}

}  // namespace

const QVector<CaptionRow> &englishCaptionRows(ScreenId screen)
{
    static const QVector<CaptionRow> rows[] = {startRows(),   menuRows(),  inventorRows(), optionsRows(),
                                               gameRows(),    word1Rows(), word2Rows()};
    return rows[static_cast<int>(screen)];
}

}  // namespace qx
