#pragma once

#include "core/shared_state.h"
#include "core/text_file.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// A topic's hints: a short text for some of its phrases (the comment a word list gives an
// entry), kept in a file of their own beside the topic file, so that the topic file stays
// exactly what the game has always read and a topic without hints plays as before.
//
// The hint file of Temas/ANIMALES.txt is Temas/ANIMALES.hints: Windows-1252 with CR LF like
// every text file of the game, one line per phrase that has a hint, the phrase as the topic
// file holds it, a tab, and the hint. A hint belongs to its phrase by the phrase's text, not by
// its line: a topic file edited by hand (a phrase moved, removed or added) keeps every other
// hint on its own phrase.

namespace qx {

// A hint is one line of at most this many characters; a longer one is cut after a whole word.
constexpr int kHintLength = 150;

// The hint file beside a topic file ("…/ANIMALES.txt" → "…/ANIMALES.hints"). Not a "*.txt"
// name, so the topic list never takes it for a topic.
QString hintFilePath(const QString &topicPath);

// A text made into a hint the file can hold: blanks only between words (a tab, a line break
// become one), no control or format character, nothing outside Windows-1252, at most
// kHintLength characters (cut after the last whole word that fits). *changed is set when a
// character was dropped or the text was cut, which the import reports.
QString hintText(const QString &text, bool *changed = nullptr);

// How a phrase is found among the hints: capitals, accents folded, one blank between words,
// so that the file's "jazmín" is the board's JAZMIN.
QString hintKey(const QString &phrase);

// One phrase with its hint, in the order the file lists them.
struct PhraseHint {
    QString phrase;
    QString hint;
};

// A topic's hints found by hintKey of the phrase.
class TopicHints {
public:
    TopicHints() = default;
    explicit TopicHints(const QList<PhraseHint> &hints);

    // The hint of the phrase; empty when it has none.
    QString hintFor(const QString &phrase) const;
    bool isEmpty() const { return m_byKey.isEmpty(); }
    qsizetype size() const { return m_byKey.size(); }

private:
    QHash<QString, QString> m_byKey;
};

// The hint file's lines for the phrases: phrases without a hint are left out; each hint passes
// through hintText.
QStringList hintFileLines(const QList<PhraseHint> &hints);

// The hints a file's lines give: a line without a tab, or with an empty phrase or hint, gives
// none; the first hint of a phrase is the one kept; every hint passes through hintText.
QList<PhraseHint> parseHintLines(const QStringList &lines);

// The hints of the topic file at topicPath, read from its hint file; none when it has no hint
// file or it cannot be read. At most two lines for each row of a topic are read.
QList<PhraseHint> readHints(const QString &topicPath);

// The hint file written for the topic file with the one checked writer, through save (the
// platform's, so that a test's failing save reaches it too); with no hint at all the hint file
// is removed instead (a topic that lost its last hint keeps no stale file). False when it
// could not be written or removed.
using SaveFileFor = std::function<std::unique_ptr<SaveFile>(const QString &path)>;
bool writeHints(const QString &topicPath, const QList<PhraseHint> &hints, const SaveFileFor &save = saveFileAt);

// ---- a game's hint ----

// The hint of the current game, found when it starts, and whether the player has seen it:
// the first look costs what the help letter costs (one letter's share of a victory's
// points), later looks and a phrase without a hint cost nothing.
struct GameHint {
    QString text;       // empty: the phrase has no hint
    bool shown = false;
};

// The hint of a phrase drawn from topic t of the store (read from that topic file's hints);
// empty when the topic has none, or t names no loaded topic.
QString topicPhraseHint(const SharedState &s, int topic, const QString &phrase);

// What asking for the hint does to it: true when this look costs (the first look at a hint).
bool lookAtHint(GameHint &hint);

}  // namespace qx
