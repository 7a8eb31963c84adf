// Placeholder: replaced by the real implementation.
#include "platform/report_file.h"
void createReportFile(ReportFile&, const std::string&) {}
void reportWrite(ReportFile&, std::string_view) {}
void reportEndLine(ReportFile&) {}
void closeReportFile(ReportFile&) {}
