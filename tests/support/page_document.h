// The chart page read back by an XML reader (libxml2), with lookups by XPath in which the
// prefix h stands for XHTML and s for SVG: what the chart tests read of a page.
#pragma once

#include <libxml/tree.h>

#include <string>
#include <vector>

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
