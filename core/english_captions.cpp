/*
 * Builds the tables of English window titles, captions and tooltips and hands out one table for a
 * screen id. Each row holds a kind, a control name and a text; in a copy row the third value is
 * instead the control whose tooltip is taken over. The builder functions run once, on the first
 * call of englishCaptionRows, and their results stay in a static array indexed by the screen's
 * number. Rows count from first to last, so each copy row stands after the row that sets the
 * tooltip it copies.
 */
#include "core/screens.h"

// The English caption rows of every screen, in the order each screen applies them.

namespace qx {

namespace {

using R = CaptionRow;

// This list has no Title row, so it supplies no English window title for its screen.
QVector<CaptionRow> startRows()
{
    return {
        {R::ToolTip, QStringLiteral("lblEsc"), QStringLiteral(" Close ")},
        {R::Caption, QStringLiteral("lblManual"), QStringLiteral("The 'Arial Rounded MT Bold' font is not installed on this PC.")},
        {R::Caption, QStringLiteral("lblAction"), QStringLiteral("SEARCH &FONT")},
    };
}

// Options 4 to 7 get only a tooltip, copied from options 0 to 3, so a changed text there reaches
// both controls of a pair. lblOption(2) has a tooltip row but no caption row: nothing here
// replaces its caption.
QVector<CaptionRow> menuRows()
{
    return {
        {R::Title, QString(), QStringLiteral("Quorvix | Start")},
        {R::Caption, QStringLiteral("lblWelcome"), QStringLiteral("START")},
        {R::Caption, QStringLiteral("lblOption(0)"), QStringLiteral("&ARCADE MODE")},
        {R::ToolTip, QStringLiteral("lblOption(0)"), QStringLiteral(" Play with saved topics in the game ")},
        {R::Caption, QStringLiteral("lblOption(1)"), QStringLiteral("&CLASSIC MODE")},
        {R::ToolTip, QStringLiteral("lblOption(1)"), QStringLiteral(" Playing with improvised topics by the user ")},
        {R::ToolTip, QStringLiteral("lblOption(2)"), QStringLiteral(" Create new topics to play in arcade mode ")},
        {R::Caption, QStringLiteral("lblOption(3)"), QStringLiteral("&SETTING")},
        {R::ToolTip, QStringLiteral("lblOption(3)"), QStringLiteral(" Change game preferences ")},
        {R::CopyToolTip, QStringLiteral("lblOption(4)"), QStringLiteral("lblOption(0)")},
        {R::CopyToolTip, QStringLiteral("lblOption(5)"), QStringLiteral("lblOption(1)")},
        {R::CopyToolTip, QStringLiteral("lblOption(6)"), QStringLiteral("lblOption(2)")},
        {R::CopyToolTip, QStringLiteral("lblOption(7)"), QStringLiteral("lblOption(3)")},
        // Beside the design's rows: the statistics window's caption.
        {R::Caption, QStringLiteral("lblStats"), QStringLiteral("S&TATISTICS")},
        {R::ToolTip, QStringLiteral("lblStats"), QStringLiteral(" See the statistics of the games ")},
    };
}

// In the captions a single & marks the access key, so "SAVE && CREATE" needs two of them to show
// one. The lstTopics tooltip just above it is plain text and keeps a single &.
QVector<CaptionRow> inventorRows()
{
    return {
        {R::ToolTip, QStringLiteral("lblBack(0)"), QStringLiteral(" Return to Start ")},
        {R::Caption, QStringLiteral("lblBack(1)"), QStringLiteral("Back")},
        {R::CopyToolTip, QStringLiteral("lblBack(1)"), QStringLiteral("lblBack(0)")},
        {R::ToolTip, QStringLiteral("lblHelp(0)"), QStringLiteral(" Get some information ")},
        {R::CopyToolTip, QStringLiteral("lblHelp(1)"), QStringLiteral("lblHelp(0)")},
        {R::Caption, QStringLiteral("lblLabel(1)"), QStringLiteral("TOPIC NAME")},
        {R::Caption, QStringLiteral("lblLabel(2)"), QStringLiteral("FILE NAME")},
        {R::Caption, QStringLiteral("lblLabel(4)"), QStringLiteral("ADD PHRASES OR WORDS TO YOUR NEW TOPIC")},
        {R::ToolTip, QStringLiteral("lblCont"), QStringLiteral(" Counter ")},
        {R::ToolTip, QStringLiteral("txtWord"), QStringLiteral(" Phrase to add ")},
        {R::ToolTip, QStringLiteral("lblOk"), QStringLiteral(" Add to list ")},
        {R::ToolTip, QStringLiteral("lblDel"), QStringLiteral(" Delete from list ")},
        {R::ToolTip, QStringLiteral("lstTopics"), QStringLiteral(" Press Return to SAVE & CREATE ")},
        {R::Caption, QStringLiteral("lblSave(0)"), QStringLiteral("SAVE && CREATE")},
    };
}

// The indexed controls are filled by loops, in which the position of a text in its array is the
// index in the control's name. Reordering an array therefore moves texts to other controls.
QVector<CaptionRow> optionsRows()
{
    QVector<CaptionRow> rows{{R::Title, QString(), QStringLiteral("Quorvix | Setting")}};
    const QString word = QStringLiteral("SETTING");
    // One letter goes to each of seven labels: lblLetter(0) gets "S" and lblLetter(6) gets "G". A
    // longer word would lose its tail here, and a shorter one would leave empty captions, since
    // mid() past the end gives an empty string.
    for (int k = 0; k < 7; ++k)
        rows.append({R::Caption, QStringLiteral("lblLetter(%1)").arg(k), word.mid(k, 1)});
    // Column 0 is the caption and column 1 the tooltip of the same option.
    const char *const options[5][2] = {
        {" DESIGN", " Appearance of the player's letters "},
        {" USE &WIKIPEDIA", " Open Wikipedia instead of Bing "},
        {" HAR&D SCORE", " Play with more difficulty "},
        {" &INFINITE SCORE", " Play without worrying about score "},
        {" AGAINST &CLOCK", " Play against the clock "},
    };
    // Each option yields three rows. For i = 1 they are the caption of lblOpts(1), its tooltip,
    // and a copy of that tooltip for lblCheck(1); the copy comes last because its source must be
    // set by then.
    for (int i = 0; i < 5; ++i) {
        const QString title = QStringLiteral("lblOpts(%1)").arg(i);
        rows.append({R::Caption, title, QString::fromUtf8(options[i][0])});
        rows.append({R::ToolTip, title, QString::fromUtf8(options[i][1])});
        rows.append({R::CopyToolTip, QStringLiteral("lblCheck(%1)").arg(i), title});
    }
    const char *const designs[4] = {" Black ink ", " Blue ink ", " Black background ", " Blue background "};
    for (int d = 0; d < 4; ++d)
        rows.append({R::ToolTip, QStringLiteral("lblDs(%1)").arg(d), QString::fromUtf8(designs[d])});
    // The tooltip of lblBack(0) has to be in place before the copy row for lblBack(1) below.
    rows.append({R::ToolTip, QStringLiteral("lblBack(0)"), QStringLiteral(" Return to Start ")});
    rows.append({R::Caption, QStringLiteral("lblBack(1)"), QStringLiteral("Back")});
    rows.append({R::CopyToolTip, QStringLiteral("lblBack(1)"), QStringLiteral("lblBack(0)")});
    return rows;
}

// Controls that show changing values, such as lblScore and lblTime, get a tooltip row and no
// caption row.
QVector<CaptionRow> gameRows()
{
    // These three helpers shorten the long table below: c makes a caption row, t a tooltip row and
    // copy a copied tooltip. The second argument of copy is a control name, not a text to show.
    const auto c = [](const char *control, const char *text) {
        return R{R::Caption, QString::fromUtf8(control), QString::fromUtf8(text)};
    };
    const auto t = [](const char *control, const char *text) {
        return R{R::ToolTip, QString::fromUtf8(control), QString::fromUtf8(text)};
    };
    const auto copy = [](const char *control, const char *from) {
        return R{R::CopyToolTip, QString::fromUtf8(control), QString::fromUtf8(from)};
    };
    // Rows for the same control share a line where they fit, but they remain separate rows. Moving
    // copy("lblFinder(1)", ...) above the tooltip of lblFinder(0) would break the copy.
    return {
        t("lblStrike(0)", " First mistake "), t("lblStrike(1)", " Second mistake "),
        t("lblStrike(2)", " Third mistake "), t("lblStrike(3)", " Fourth mistake "),
        t("lblStrike(4)", " Fifth mistake "), t("lblStrike(5)", " Sixth mistake "),
        c("lblMode", "ARCADE MODE"), t("lblMode", " Mode "),
        t("lblScore", " Score "),
        c("lblBonus", "50% BONUS ACHIEVED"),
        c("lblFinder(0)", "WHAT IS THAT&?"), t("lblFinder(0)", " Search the internet "),
        copy("lblFinder(1)", "lblFinder(0)"),
        c("lblStatus", "NEW GAME"), t("lblStatus", " Actual status "),
        c("lblTopic", "(TOPIC)"), t("lblTopic", " Topic "),
        t("lblTime", " Time "),
        c("lblPlay(0)", "PLAY"), t("lblPlay(0)", " Start or stop game "),
        copy("lblPlay(1)", "lblPlay(0)"),
        t("lblKey(38)", " Numbers "),
        c("lblKey(40)", "WRITE"), t("lblKey(40)", " Write answer "),
        c("lblHey", "Hey, player! Welcome to Quorvix!"),
    };
}

// The Title row has an empty control name because the title belongs to the window and not to one
// of its controls.
QVector<CaptionRow> word1Rows()
{
    return {
        {R::Title, {}, QStringLiteral("Write your phrase and topic:")},
        {R::Caption, QStringLiteral("lblSelect(0)"), QStringLiteral("PHRASE")},
        {R::Caption, QStringLiteral("lblSelect(1)"), QStringLiteral("TOPIC")},
        {R::ToolTip, QStringLiteral("txtWord"), QStringLiteral(" Phrase to play ")},
        {R::ToolTip, QStringLiteral("txtTheme"), QStringLiteral(" Topic ")},
        {R::Caption, QStringLiteral("lblOk(0)"), QStringLiteral("OK")},
    };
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

// The fixed rows come first, then the two numbered groups, whose controls are named from the
// position of each text.
QVector<CaptionRow> statsRows()
{
    QVector<CaptionRow> rows{
        {R::Title, {}, QStringLiteral("Quorvix | Statistics")},
        {R::Caption, QStringLiteral("lblTitle"), QStringLiteral("STATISTICS")},
        {R::Caption, QStringLiteral("lblChart"), QStringLiteral("MISTAKES OF EACH WIN")},
        {R::Caption, QStringLiteral("lblClear"), QStringLiteral("&CLEAR STATISTICS")},
        {R::Caption, QStringLiteral("lblClose"), QStringLiteral("CLOSE (Esc)")},
    };
    // The array takes its size from its texts, but the loop's 6 is written by hand, so a new
    // figure needs both changed. "WIN %" is safe as a text because it is never used as an arg()
    // pattern.
    const char *const figures[] = {"GAMES", "WINS", "WIN %", "CURRENT STREAK", "BEST STREAK", "BEST SCORE"};
    for (int i = 0; i < 6; ++i)
        rows.append({R::Caption, QStringLiteral("lblFigureName(%1)").arg(i), QString::fromLatin1(figures[i])});
    // The same pairing holds here: "BEST", at position 3, goes to lblTopicHead(3), and the loop's
    // 4 must match the number of heads.
    const char *const heads[] = {"TOPIC", "GAMES", "WINS", "BEST"};
    for (int i = 0; i < 4; ++i)
        rows.append({R::Caption, QStringLiteral("lblTopicHead(%1)").arg(i), QString::fromLatin1(heads[i])});
    return rows;
}

}  // namespace

// The returned reference points into static storage, so it stays valid after the call and no list
// is copied.
const QVector<CaptionRow> &englishCaptionRows(ScreenId screen)
{
    // The order must follow the values of ScreenId, because the lookup goes by position alone:
    // optionsRows() stands fourth and serves the screen with value 3. A screen inserted in the
    // middle of the enum needs its list at the same place here.
    static const QVector<CaptionRow> rows[] = {startRows(),   menuRows(),  inventorRows(), optionsRows(),
                                               gameRows(),    word1Rows(), word2Rows(),    statsRows()};
    // The network screens speak both languages by themselves.
    static const QVector<CaptionRow> none;
    const int index = static_cast<int>(screen);
    // With eight lists, values 0 to 7 find their own rows; 8 and above get the empty list, so a
    // caller can loop over the result without a special case.
    return index < int(std::size(rows)) ? rows[index] : none;
}

}  // namespace qx
