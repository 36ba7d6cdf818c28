#pragma once
// The installer's look: cyan windows and static texts, edits on white.

class QWidget;

namespace vb {

void applyCyanLook(QWidget* window);
// The installer's compiled-in artwork.
void initInstallResources();

} // namespace vb
