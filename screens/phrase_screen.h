#pragma once

#include "ui/controls.h"

#include <QRect>
#include <array>
#include <functional>

// What the two phrase screens (the classic entry and the topic selection) share: both sit on
// top of the game screen, whose input is off while they are loaded, and both end with the same
// red ACEPTAR bar.

namespace qx {

class Screen;
class WindowHost;

// Turns the game screen's input off while screen is loaded (nullptr: on again), if the game
// screen is open; it keeps its look. When its input is on again the keys go back to it,
// whatever window the desktop would activate.
void holdGameScreenInput(WindowHost &host, Screen *screen);

// The red OK bar: its face, its caption and a hit area over the whole face, disabled until the
// screen enables it; pressed it turns green, released red again; a click calls onClick.
struct OkButton {
    Shape *shpOk = nullptr;
    std::array<Label *, 2> lblOk{};
};
OkButton makeOkButton(Screen *screen, const QRect &face, const QRect &caption, const QRect &hitArea,
                      std::function<void()> onClick);

}  // namespace qx
