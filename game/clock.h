#pragma once

// The clock's arithmetic is a rule of the round (core); FrmGame shows it in its top bar and
// drives it with its timer (clock.cpp).
#include "core/round_rules.h"
