/*
 * Connects the product catalogue, the typed filter and labels.ini through one index: m_chosen and
 * the entries of m_shown both number products in catalogue order, while rows of the list are
 * positions in m_shown. Reading the choice goes from product() through current() to currentRow(),
 * so a product the filter hides counts as not chosen. accept() fixes the start label that
 * printed() later moves on, and both write the file.
 */
#include "settings/LabelDialogModel.h"

#include <algorithm>

namespace vb {

LabelDialogModel::LabelDialogModel(LabelCatalog catalog, MessageService& messages,
                                   QString settingsFile, const QString& localePaper)
    : m_catalog(std::move(catalog)), m_messages(messages), m_file(std::move(settingsFile)),
      m_settings(LabelSettings::load(m_file)) {
    const std::vector<LabelTemplate>& products = m_catalog.products();
    m_names.reserve(qsizetype(products.size()));
    m_shown.reserve(products.size());
    // Entry i of m_names belongs to product i; setFilter() relies on that when it stores its loop
    // index as a product index.
    for (size_t i = 0; i < products.size(); ++i) {
        m_names.append(products[i].displayName());
        m_shown.push_back(int(i));
    }
    m_chosen = m_catalog.find(m_settings.brand, m_settings.part);
    if (m_chosen < 0) {
        const auto onPaper =
            std::find_if(products.begin(), products.end(),
                         [&](const LabelTemplate& t) { return t.paperId == localePaper; });
        m_chosen = onPaper != products.end() ? int(onPaper - products.begin())
                   : products.empty()        ? -1
                                             : 0;
    }
    // Must follow the filling of m_shown and m_chosen, since maxStart() looks the product up
    // through both. A stored start of 50 becomes 30 on a 30-label sheet.
    if (m_chosen >= 0)
        m_settings.start = std::clamp(m_settings.start, 1, maxStart());
}

QString LabelDialogModel::localePaper(const QLocale& locale) {
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QStringLiteral("US-Letter")
                                                                   : QStringLiteral("A4");
}

QStringList LabelDialogModel::shownNames() const {
    QStringList out;
    out.reserve(qsizetype(m_shown.size()));
    for (int i : m_shown)
        out.append(m_names[i]);
    return out;
}

int LabelDialogModel::currentRow() const {
    const auto it = std::find(m_shown.begin(), m_shown.end(), m_chosen);
    return it == m_shown.end() ? -1 : int(it - m_shown.begin());
}

int LabelDialogModel::current() const {
    return currentRow() < 0 ? -1 : m_chosen;
}

void LabelDialogModel::setFilter(const QString& text) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    m_shown.clear();
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        const QString& name = m_names[i];
        // With no words typed all_of holds for each name, so an empty or blank text shows the full
        // list again.
        if (std::all_of(words.begin(), words.end(), [&name](const QString& w) {
                return name.contains(w, Qt::CaseInsensitive);
            }))
            m_shown.push_back(int(i));
    }
    // With nothing shown the choice waits for the list to show it again.
    if (currentRow() < 0 && !m_shown.empty())
        m_chosen = m_shown.front();
}

void LabelDialogModel::choose(int row) {
    if (row >= 0 && row < int(m_shown.size()))
        m_chosen = m_shown[size_t(row)];
}

const LabelTemplate* LabelDialogModel::product() const {
    const int i = current();
    return i >= 0 ? &m_catalog.products()[size_t(i)] : nullptr;
}

int LabelDialogModel::maxStart() const {
    const LabelTemplate* p = product();
    return p ? p->labelsPerSheet() : 1;
}

bool LabelDialogModel::accept(bool onLabels, int start) {
    const LabelTemplate* p = product();
    if (onLabels && !p) {
        m_messages.show(kNoProduct, "WARNING", MsgStyle::Ok | MsgStyle::IconInformation,
                        MsgOwner::ActiveDialog);
        return false;
    }
    m_settings.onLabels = onLabels && available();
    // With no product shown, brand, part and start keep their earlier values while the PrintOn
    // choice still changes.
    if (p) {
        m_settings.brand = p->brand;
        m_settings.part = p->part;
        m_settings.start = std::clamp(start, 1, maxStart());
    }
    // A failed save is reported but does not keep the dialog open: m_settings already holds the
    // choice for this run.
    if (!m_settings.save(m_file, m_faults))
        m_messages.show(kNotSaved, "ERROR", MsgStyle::Ok | MsgStyle::IconInformation,
                        MsgOwner::ActiveDialog);
    return true;
}

void LabelDialogModel::printed(int labels) {
    const LabelTemplate* p = product();
    if (!p || labels <= 0)
        return;
    // Counts on from the start accept() stored: 5 labels from label 29 of 30 take 29, 30, 1, 2 and
    // 3, so the next start is 4.
    m_settings.start = LabelSheet(*p).nextStart(labels, m_settings.start);
    // Said once already at OK when it cannot be written.
    m_settings.save(m_file, m_faults);
}

} // namespace vb
