#pragma once
// Named report options as data.rpt keeps them: count, capacity and growth
// step, per template the type tag 8990, the counted name (1 to 79 bytes), the
// options block, Group By, Order By and the font record, then the byte for
// "duplicates allowed", always 0.

#include "core/StoredList.h"
#include "reports/FontRecord.h"
#include "reports/ReportOptions.h"

#include <QByteArray>
#include <QString>

namespace vb {

struct ReportTemplate {
    QByteArray name;
    OptionsBlock block;
    int16_t groupBy = -1;
    int16_t orderBy = 0;
    FontRecord font;
    bool operator==(const ReportTemplate&) const = default;
};

// Saving under a name that differs from a stored one only in letter case
// replaces that template after asking, so such names are one. The file is
// read as it stands, up to a template whose name is empty or too long.
class ReportTemplateList : public StoredList<ReportTemplateList, ReportTemplate, Ties::sameName> {
public:
    static const QString kFileName; // data.rpt
    static constexpr uint16_t kTypeTag = 8990;
    static constexpr int16_t kNewCapacity = 1;
    static constexpr int kMaxNameLength = 79;

    // As the stored list's, and also -1 for a name not 1 to 79 bytes long.
    int insert(ReportTemplate t);

    static QByteArrayView keyOf(const ReportTemplate& t) { return t.name; }
    static bool readItem(StreamReader& in, ReportTemplate& t);
    static void writeItem(StreamWriter& out, const ReportTemplate& t);
};

} // namespace vb
