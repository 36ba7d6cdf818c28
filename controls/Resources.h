#pragma once

namespace vb {
// Registers the compiled-in resources; a static library needs this once.
void initResources();
} // namespace vb
