#include "settings/LabelTemplate.h"

#include <cmath>

namespace vb {

int LabelTemplate::labelsPerSheet() const {
    int n = 0;
    for (const LabelLayout& l : layouts)
        n += l.nx * l.ny;
    return n;
}

QString LabelTemplate::displayName() const {
    // A paper of its own (a roll, a card) is named by its size.
    const QString paper = paperId == QLatin1String("Other")
                              ? QStringLiteral("%1 × %2 mm")
                                    .arg(std::lround(pageWidth * 25.4 / 72))
                                    .arg(std::lround(pageHeight * 25.4 / 72))
                              : paperId;
    QString name = brand + QLatin1Char(' ') + part;
    if (!description.isEmpty())
        name += QStringLiteral(" — ") + description;
    return name + QStringLiteral(" (%1, %2 per sheet)").arg(paper).arg(labelsPerSheet());
}

} // namespace vb
