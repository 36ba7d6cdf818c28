#pragma once
// Named report options as data.rpt keeps them: each template's name, options
// block, Group By, Order By and font record, sorted by name without regard
// to ASCII letter case.

#include "core/SafeSave.h"
#include "reports/FontRecord.h"
#include "reports/ReportOptions.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <vector>

namespace vb {

struct ReportTemplate {
    QByteArray name;
    OptionsBlock block;
    int16_t groupBy = -1;
    int16_t orderBy = 0;
    FontRecord font;
    bool operator==(const ReportTemplate&) const = default;
};

class ReportTemplateList {
public:
    static const QString kFileName; // data.rpt
    static constexpr uint16_t kTypeTag = 8990;
    static constexpr int kMaxNameLength = 79;

    const std::vector<ReportTemplate>& templates() const { return m_items; }
    int count() const { return int(m_items.size()); }
    const ReportTemplate& at(int pos) const { return m_items[size_t(pos)]; }

    // Position of the template of this name (case folded), or -1.
    int indexOf(QByteArrayView name) const;
    // At its sorted place; false (list unchanged) when the name is taken or
    // not 1 to 79 bytes long.
    bool insert(ReportTemplate t);
    void removeAt(int pos);

    int16_t capacity() const { return m_capacity; }
    int16_t delta() const { return m_delta; }

    // Replaces the list with the stream's templates in file order. Reading
    // stops at the first damaged template (cut short, a foreign tag, a name
    // of no or more than 79 bytes), keeps the ones before it and gives false.
    bool read(QIODevice& device);
    bool write(QIODevice& device) const;
    // A missing or unreadable file gives an empty list.
    static ReportTemplateList load(const QString& fileName);
    // The file is replaced whole; false (and the old file kept) on failure.
    bool save(const QString& fileName, const SaveFaults& faults = {}) const;

private:
    std::vector<ReportTemplate> m_items;
    int16_t m_capacity = 1;
    int16_t m_delta = 1;
};

} // namespace vb
