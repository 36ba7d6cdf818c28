#pragma once
// The label catalogue that glabels-data installs, read once per test
// program, and its products by maker and part.

#include "settings/LabelCatalog.h"

namespace vb::test {

inline const LabelCatalog& installedCatalog() {
    static const LabelCatalog catalog = LabelCatalog::load(LabelCatalog::standardFolder());
    return catalog;
}

// nullptr when the catalogue has no such product.
inline const LabelTemplate* installedProduct(const QString& brand, const QString& part) {
    const int i = installedCatalog().find(brand, part);
    return i < 0 ? nullptr : &installedCatalog().products()[size_t(i)];
}

} // namespace vb::test
