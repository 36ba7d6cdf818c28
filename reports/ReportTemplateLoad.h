#pragma once
// The LOAD TEMPLATE dialog of the print options without its widgets: the
// names of data.rpt in list order, the selected row, and Delete.

#include "platform/MessageService.h"
#include "reports/ReportTemplateList.h"

#include <optional>
#include <vector>

namespace vb {

class ReportTemplateLoad {
public:
    // Reads the file; the first name is selected when there is one.
    ReportTemplateLoad(MessageService& messages, QString fileName);

    std::vector<QByteArray> names() const;
    int selected() const { return m_selected; } // -1 for none
    void select(int row);
    // Asks; on Yes removes the selected template and writes the file at once
    // (reporting when it cannot: the file then keeps it). True when the row
    // went away.
    bool deleteSelected();
    // The selected template for OK.
    std::optional<ReportTemplate> chosen() const;

    void setSaveFaults(const SaveFaults& faults) { m_faults = faults; }

private:
    MessageService& m_messages;
    QString m_fileName;
    SaveFaults m_faults;
    ReportTemplateList m_list;
    int m_selected = -1;
};

} // namespace vb
