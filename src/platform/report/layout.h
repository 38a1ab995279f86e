#pragma once
// Laying a report out into a document (document.h): one pass over the rows finds where every page
// starts and how many pages there are; each page is then laid out again from its start when the
// document is asked for it.
#include "document.h"
#include "report.h"
#include <QDateTime>

namespace kalvo::report {

// Lays out the report: runs its beforePrint once, reads its dataset without moving the dataset's
// cursor (fetching what is still unread) and finds where each page starts. A field the dataset does
// not have throws kalvo::Error naming it.
//
// The document reads the report and its dataset whenever it lays a page out, so both must outlive
// every use of its pages (copies included) and stay as they were: the same rows, the same bands.
// The bands' beforePrint hooks run again for each page laid out again (see Band::beforePrint).
Document layoutReport(Report& report, const QDateTime& printedAt = QDateTime::currentDateTime());

} // namespace kalvo::report
