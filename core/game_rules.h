#pragma once

#include "core/shared_state.h"

#include <QString>
#include <array>

// The game screen's computations, as functions of plain values so that tests can call them
// without a window: the title, the board's geometry, the colour drift, the key colours, the
// status blink and the web lookup address.

namespace qx {

// ---- title ----
struct TitleInputs {
    QString modeCaption;  // "MODO ARCADE", "CLASSIC MODE"...
    bool classic = false;
    int gamesPlayed = 0;
    bool hardScore = false;
    bool againstClock = false;
    int selection = 0;
    QString tourPosition;  // "Turista 2 de 5"; only read for the tour way
    bool english = false;
};
QString gameTitle(const TitleInputs &in);

// ---- board geometry (twips, inside the board frame) ----
constexpr int kSlots = 42;
constexpr int kSlotsPerRow = 14;
constexpr int kSlotSize = 495;
inline int slotLeft(int k) { return 120 + 600 * ((k - 1) % kSlotsPerRow); }
inline int slotTop(int k) { return 720 * ((k - 1) / kSlotsPerRow); }

// The board frame's place inside the centring area: exactly centred vertically, and
// horizontally 80 % of the centring offset, 120 twips further left.
struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
};
int centredFrameLeft(const TwipsRect &limit, int frameWidth);
int centredFrameTop(const TwipsRect &limit, int frameHeight);

// A board text longer than the 42 slots loses its tail, so that every character shown has a
// slot and the counter, the victory and the reveal agree with what is on the board.
QString fitToBoard(const QString &boardText);

// True when a key of the game can find the board character: a letter of the keyboard (A-Z,
// Ñ), one of its accented forms that the guessing folds to it, or a digit. A topic file may
// hold any text, and a slot nothing can reveal (a hyphen, an apostrophe, a Ç) would make the
// phrase impossible to complete: such a character is shown from the start and, like a blank,
// is no letter to find (not counted, not underlined, never given as the help letter).
bool isGuessable(QChar boardCharacter);

// ---- colours ----
// The dark shade of a colour: each component lowered by its darkening step, never below 0.
Long darkShade(Long colour);

// One step of the accent's slow drift on component k (0 red, 1 green, 2 blue).
struct Drift {
    std::array<Long, 3> rgb{};
    std::array<bool, 3> down{};
};
bool tooLight(Long r, Long g, Long b);
void driftStep(Drift &drift, int k);
Long driftColour(const Drift &drift);

// The component picked by a random number r in [0, 1): the integer part of 3r.
int driftComponent(double r);

// Normal and hover face of on-screen key k (1..40).
struct KeyFaces {
    Long normal = 0, hover = 0;
};
KeyFaces keyFaces(int k, const SharedState &s);

// ---- status ----
// The next caption of the blinking "JUGANDO"; a caption outside the cycle comes back as it is.
QString nextBlink(const QString &caption, bool english);

// ---- web lookup ----
// The two services, in one place.
inline const QString kSearchHost = QStringLiteral("www.bing.com");
inline const QString kWikipediaHost = QStringLiteral("es.wikipedia.org");

// HTTPS, with the phrase in small letters and percent-encoded, so that nothing a topic file
// holds can change the address beyond the search text.
QString lookupUrl(const QString &phrase, bool useWikipedia);

}  // namespace qx
