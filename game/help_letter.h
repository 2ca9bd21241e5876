#pragma once

#include <QString>

// Which letter the first-letter option gives away, as a function of the phrase; FrmGame's
// eHelpLetter reveals it or says why there is none (help_letter.cpp).

namespace qx {

struct HelpChoice {
    enum Refusal { None, TooShort, AllRepeat };
    QString letter;  // one folded character, empty when refused
    Refusal refusal = None;
};

// `phrase` is the game's folded phrase (its length decides "too short", blanks included);
// `board` is the board text as laid out, whose characters are searched in reading order with
// accents folded and blanks left out.
HelpChoice chooseHelpLetter(const QString &phrase, const QString &board);

}  // namespace qx
