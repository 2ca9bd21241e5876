#pragma once

// Which letter the first-letter option gives away is a rule of the round (core); FrmGame's
// eHelpLetter reveals it or says why there is none (help_letter.cpp).
#include "core/round_rules.h"
