#pragma once
// The printed reports of the book: Print on the table of contents reports
// the shown records, Print on the record page the one record on the page.
// Each asks for the print options, lays the report out on the desktop's
// printer and sends it to the printer or to a text file.

#include "record/DetailPageModel.h"

#include <QString>

class QWidget;

namespace vb {

class MessageService;
class RecordList;
struct ReportSettings;

class ReportRun {
public:
    // The settings are the run's; templatesFile is where data.rpt is, and
    // dates print in dateFormat.
    ReportRun(ReportSettings& settings, MessageService& messages, QString templatesFile,
              int dateFormat);

    void printBook(const RecordList& records, QWidget* owner);
    void printRecord(const DetailPageModel::Texts& texts, QWidget* owner);

private:
    ReportSettings& m_settings;
    MessageService& m_messages;
    QString m_templatesFile;
    int m_dateFormat;
};

} // namespace vb
