#pragma once
#include "Pixels.h"
#include "TransitionStyles.h"

namespace transitions {

// Draws the whole frame of a moving style at progress p (0 ... 1) into out. from, to and out
// have one size.
void DrawMotion(const Style& style, double p, const View& from, const View& to, const View& out);

} // namespace transitions
