#pragma once
// The desktop's accessibility bus as a whole-program test has it: the
// session bus of the test's desktop starts it on demand (the bus launcher,
// and through it the accessibility bus and the registry), and they go with
// that bus when the desktop ends.

#include "Screen.h"

namespace vb::test {

// Asks for the accessibility bus, which starts it; whether it answers by
// the deadline.
bool startAccessibilityBus(int ms = kDeadline);

} // namespace vb::test
