#pragma once
// The printed reports of the book: Print on the table of contents reports
// the shown records, Print on the detail page the one record on the page.
// Each asks for the print options, lays the report out on the desktop's
// printer and sends it to the printer or to a text file.

#include "record/widgets/DetailPage.h"

namespace vb {

class AppState;
class DetailPageRunner;
class TocPage;

class ReportRun {
public:
    static void printBook(AppState& state, QWidget* owner);
    static void printRecord(AppState& state, const DetailPageModel::Texts& texts, QWidget* owner);
};

void installReportHooks(TocPage& toc, DetailPageRunner& detail, AppState& state);

} // namespace vb
