#include "core/text_utils.h"

#include "core/platform.h"
#include "core/text_file.h"

#include <QFileInfo>
#include <algorithm>

namespace qx {

namespace {

constexpr int kRowSlots = 14;
constexpr int kBoardRows = 3;

int stepOf(int component)
{
    return std::min(50, 10 * (component / 10));
}

}  // namespace

bool eFileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString eValidChars(bool full)
{
    if (full) {
        return QStringLiteral(u"1234567890AÁÀBCDEÉÈFGHIÍÌJKLMNÑOÓÒPQRSTUÚÙÜVWXYZ"
                              u"aáàbcdeéèfghiíìjklmnñoóòpqrstuúùüvwxyz");
    }
    return QStringLiteral(u"aáàbcdeéèfghiíìjklmnñoóòpqrstuúùüvwxyz");
}

Long eColorFloor(Long colour)
{
    return rgb(stepOf(redOf(colour)), stepOf(greenOf(colour)), stepOf(blueOf(colour)));
}

QString &eFoldAccents(QString &text)
{
    text = text.toUpper();
    static const struct {
        char16_t accented, plain;
    } folds[] = {{u'Á', u'A'}, {u'É', u'E'}, {u'Í', u'I'}, {u'Ó', u'O'}, {u'Ú', u'U'}, {u'À', u'A'},
                 {u'È', u'E'}, {u'Ì', u'I'}, {u'Ò', u'O'}, {u'Ù', u'U'}, {u'Ü', u'U'}};
    // One pass over the text, not one per accent.
    for (QChar &c : text) {
        for (const auto &fold : folds) {
            if (c.unicode() == fold.accented) {
                c = QChar(fold.plain);
                break;
            }
        }
    }
    return text;
}

bool isWindows1252(QChar c)
{
    // The characters the file reader can give back, taken from the same code page converter
    // as the writer's, so that the two cannot disagree.
    static const QString representable = [] {
        QByteArray every(256, '\0');
        for (int b = 0; b < 256; ++b)
            every[b] = char(b);
        return decodeWindows1252(every).remove(QChar::ReplacementCharacter);
    }();
    return representable.contains(c);
}

QString keepWindows1252(const QString &text, int *caret)
{
    QString kept;
    kept.reserve(text.size());
    int removedBefore = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate is never representable: both halves of a pair go.
        if (isWindows1252(text.at(i)))
            kept += text.at(i);
        else if (caret && i < *caret)
            ++removedBefore;
    }
    if (caret)
        *caret -= removedBefore;
    return kept;
}

void eCopyText(Platform &platform, const QString &text)
{
    platform.clearClipboard();
    platform.setClipboardText(text);
}

int ePasteText(SharedState &s, Platform &platform, const QString &text, const QString &selected, int caret)
{
    const QString pasted = platform.clipboardText();
    if (!selected.isEmpty()) {
        // Every occurrence, not only the selected one: the inventor has always pasted so.
        s.gPasted = QString(text).replace(selected, pasted, Qt::CaseSensitive);
        return caret + pasted.size();
    }
    if (text.isEmpty()) {
        s.gPasted = pasted;
        return pasted.size();
    }
    const int at = std::clamp(caret, 0, int(text.size()));
    s.gPasted = text.left(at) + pasted + text.mid(at);
    return caret + pasted.size();
}

namespace {

// The phrase laid out in rows of 14 slots: whole words, one blank after each, and blanks
// filling a row where the next word does not fit. *cut tells that a fourth row would have
// been needed; the layout then ends with the blank after the last word that fitted.
QString layOutWords(const QString &phrase, bool *cut)
{
    const QStringList words = phrase.split(u' ');
    int free = kRowSlots;
    int rows = 1;
    QString laidOut;
    *cut = false;
    for (int i = 0; i < words.size(); ++i) {
        free -= words.at(i).size();
        laidOut += words.at(i);
        if (i == words.size() - 1)
            break;
        free -= 1;
        laidOut += u' ';
        // A fresh row takes any word. A row that ran over (by its trailing blank, or by a word
        // of 14 or more letters) has already taken the first slots of the next one: only what
        // is left there counts, and when the next word does not fit in that either, it moves
        // on again, or it would cross that row's end.
        while (words.at(i + 1).size() > free && free < kRowSlots) {
            if (++rows > kBoardRows) {
                *cut = true;
                return laidOut;
            }
            // A word longer than the room left gets no filler and follows the blank directly.
            laidOut += QString(std::max(free, 0), u' ');
            free = kRowSlots + std::min(free, 0);
        }
    }
    return laidOut;
}

}  // namespace

QString boardLayout(const QString &phrase, bool *cut)
{
    *cut = false;
    if (phrase.size() > kRowSlots && phrase.contains(u' '))
        return layOutWords(phrase, cut);
    return phrase;
}

void ePreparePhrase(SharedState &s, Platform &platform)
{
    bool cut = false;
    const QString laidOut = boardLayout(s.gPhrase, &cut);
    if (cut) {
        platform.messageBox(Platform::Message::Information,
                            s.eLang(QString::fromUtf8("¡Hasta al tope! La frase ha sido muy larga y fue recortada."),
                                    QStringLiteral("Up to the top! The phrase has been very long and was cut.")));
    }
    eFoldAccents(s.gPhrase);
    s.gPhraseBoard = laidOut;
    s.gPhraseCopy = laidOut;
}

}  // namespace qx
