#pragma once
// A header of the lower library: anyone may include it.
inline int low() { return 1; }
