#include "core/answer_rules.h"

#include "core/new_topic.h"

namespace qx {

QString foldAnswer(const QString &typed)
{
    // Only the acute vowels: the board's phrase folds more (Ü, grave accents), so an answer
    // typed with those is wrong, as it always has been.
    QString folded = typed.toUpper();
    static constexpr char16_t accented[] = u"ÁÉÍÓÚ";
    static constexpr char16_t plain[] = u"AEIOU";
    for (int i = 0; i < 5; ++i)
        folded.replace(QChar(accented[i]), QChar(plain[i]));
    return folded;
}

AnswerVerdict judgeAnswer(const QString &typed, const QString &phrase)
{
    // Only blanks make an answer blank: a tab or a line break pasted alone is an answer, and
    // a wrong one.
    if (trimBlanks(typed).isEmpty())
        return AnswerVerdict::None;
    // The untrimmed answer is compared: a blank before or after the phrase makes it wrong.
    return foldAnswer(typed) == phrase ? AnswerVerdict::Right : AnswerVerdict::Wrong;
}

}  // namespace qx
