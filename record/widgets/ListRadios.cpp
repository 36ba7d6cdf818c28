/*
 * Builds the group box of radio buttons, one per list kind, and hands the buttons back through
 * radios, indexed by listIndex.
 */
#include "record/widgets/ListRadios.h"

#include "controls/ControlId.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vb {

QGroupBox* makeListRadios(QWidget* parent, ListRadioButtons& radios) {
    // Must stay in listIndex order, because the caption is picked by that index and not by the
    // loop's position.
    static constexpr std::array<const char*, kListKindCount> kNames = {
        "City", "State", "Country", "Type", "Category 1", "Category 2"};
    auto* box = new QGroupBox(QStringLiteral("Select List:"), parent);
    auto* layout = new QVBoxLayout(box);
    for (ListKind kind : kListKinds) {
        auto* r = new QRadioButton(QString::fromLatin1(kNames[size_t(listIndex(kind))]), box);
        setControlId(r, listRadioId(kind));
        layout->addWidget(r);
        radios[size_t(listIndex(kind))] = r;
    }
    return box;
}

} // namespace vb
