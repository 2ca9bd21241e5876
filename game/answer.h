#pragma once

// The answer's rules are values of core, where the network host judges with them too.
#include "core/answer_rules.h"
