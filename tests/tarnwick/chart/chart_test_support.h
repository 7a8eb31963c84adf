// Helpers of the chart tests: the figures of a records file gathered as the chart command
// gathers them, the demo course's records file, and the page read back by an XML reader
// (libxml2) with lookups by XPath, in which the prefix h stands for XHTML and s for SVG.
#pragma once

#include <libxml/tree.h>

#include <string>
#include <vector>

#include "tarnwick/chart/chart_figures.h"
#include "tests/support/scratch_dir.h"

// The figures of a whole records file, finished.
ChartFigures figuresOf(const Bytes& recordsFile, const ChartSelection& selection = {});

// BRAMBLE.REC of the demo course, as make_demo_course lays it.
Bytes demoRecordsFile();
// The same after the demo's import: the rounds of today's results that the game offers
// (ALICE's and BEN's) appended with the day given, as CARDBOOK stores them.
Bytes demoRecordsFileAfterImport(const RoundDate& day);
// The machine's date (read, never set), the day the demo's import stamps.
RoundDate today();

// The page as an XML document. wellFormed is false, and problems says why, when the
// XML reader refuses it.
struct PageDocument {
    xmlDocPtr document = nullptr;
    bool wellFormed = false;
    std::string problems;
    PageDocument() = default;
    ~PageDocument();
    PageDocument(const PageDocument&) = delete;
    PageDocument& operator=(const PageDocument&) = delete;
};
void readPage(PageDocument& page, const std::string& text);

// The number of nodes an XPath expression selects, and their texts (whitespace runs made
// one blank, trimmed).
int countOf(const PageDocument& page, const std::string& xpath);
std::vector<std::string> textsOf(const PageDocument& page, const std::string& xpath);
// The rows of a figure table's body, each the texts of its cells (headings included).
std::vector<std::vector<std::string>> tableRows(const PageDocument& page,
                                                const std::string& tableId);
// The cells of the row of a table whose first cell is heading, after a group row whose
// text starts with group when group is given; empty when there is none.
std::vector<std::string> tableRow(const PageDocument& page, const std::string& tableId,
                                  const std::string& heading, const std::string& group = {});
