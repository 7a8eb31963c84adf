// The chart page read back by libxml2, with lookups by XPath.
#include "tests/support/page_document.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

namespace {

constexpr const char* xhtmlNamespace = "http://www.w3.org/1999/xhtml";
constexpr const char* svgNamespace = "http://www.w3.org/2000/svg";

// A run of whitespace is only remembered, and written as one blank when another character follows,
// so nothing is left at either end: " a \n b " becomes "a b".
std::string normalised(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            blank = !out.empty();
            continue;
        }
        if (blank) {
            out += ' ';
            blank = false;
        }
        out += c;
    }
    return out;
}

// The content is the joined text of the node and all its descendants, in a buffer that libxml2
// allocates and the caller has to free.
std::string textOf(xmlNodePtr node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content == nullptr ? "" : reinterpret_cast<const char*>(content);
    xmlFree(content);
    return normalised(text);
}

// The nodes an expression selects, in document order.
std::vector<xmlNodePtr> nodesOf(const PageDocument& page, const std::string& xpath) {
    std::vector<xmlNodePtr> nodes;
    // A page that could not be parsed has no document; every lookup then finds nothing instead of
    // failing.
    if (page.document == nullptr) {
        return nodes;
    }
    xmlXPathContextPtr context = xmlXPathNewContext(page.document);
    // In XPath 1.0 a name without a prefix matches only elements in no namespace, so even plain
    // page elements need the h prefix.
    xmlXPathRegisterNs(context, BAD_CAST "h", BAD_CAST xhtmlNamespace);
    xmlXPathRegisterNs(context, BAD_CAST "s", BAD_CAST svgNamespace);
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST xpath.c_str(), context);
    EXPECT_NE(result, nullptr) << "bad XPath " << xpath;
    // The node set is null when the expression gives a number, a string or a boolean; such an
    // expression yields no nodes.
    if (result != nullptr && result->nodesetval != nullptr) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            nodes.push_back(result->nodesetval->nodeTab[i]);
        }
    }
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    return nodes;
}

}  // namespace

PageDocument::~PageDocument() {
    if (document != nullptr) {
        xmlFreeDoc(document);
    }
}

void readPage(PageDocument& page, const std::string& text) {
    page.problems.clear();
    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    // No network, no entities from outside, no DTD loading: the page must stand alone.
    page.document = xmlCtxtReadMemory(parser, text.data(), static_cast<int>(text.size()),
                                      "chart.html", "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR);
    page.wellFormed = page.document != nullptr && parser->wellFormed != 0;
    // The error belongs to the parser context, so its text has to be copied before the context is
    // freed.
    if (const xmlError* error = xmlCtxtGetLastError(parser); error != nullptr) {
        page.problems = "line " + std::to_string(error->line) + ": " +
                        (error->message != nullptr ? error->message : "");
    }
    xmlFreeParserCtxt(parser);
}

int countOf(const PageDocument& page, const std::string& xpath) {
    return static_cast<int>(nodesOf(page, xpath).size());
}

std::vector<std::string> textsOf(const PageDocument& page, const std::string& xpath) {
    std::vector<std::string> texts;
    for (xmlNodePtr node : nodesOf(page, xpath)) {
        texts.push_back(textOf(node));
    }
    return texts;
}

std::vector<std::vector<std::string>> tableRows(const PageDocument& page,
                                                const std::string& tableId) {
    std::vector<std::vector<std::string>> rows;
    // The path names tbody outright: an XML reader does not add one where the markup leaves it
    // out. The id is put between apostrophes and so must not contain one.
    for (xmlNodePtr row : nodesOf(page, "//h:table[@id='" + tableId + "']/h:tbody/h:tr")) {
        std::vector<std::string> cells;
        // Whitespace between the cells is a text node of the row; only elements count as cells,
        // whether th or td.
        for (xmlNodePtr cell = row->children; cell != nullptr; cell = cell->next) {
            if (cell->type == XML_ELEMENT_NODE) {
                cells.push_back(textOf(cell));
            }
        }
        rows.push_back(cells);
    }
    return rows;
}

// A row with a single cell is taken as a group heading and switches inGroup on or off for the rows
// below it. Without a group, the first row with the heading wins wherever it stands.
std::vector<std::string> tableRow(const PageDocument& page, const std::string& tableId,
                                  const std::string& heading, const std::string& group) {
    bool inGroup = group.empty();
    for (const std::vector<std::string>& row : tableRows(page, tableId)) {
        if (row.size() == 1) {
            inGroup = group.empty() || row[0].rfind(group, 0) == 0;
            continue;
        }
        if (inGroup && !row.empty() && row[0] == heading) {
            // The heading itself is left out: a row of "Out", "36", "40" gives "36", "40".
            return {row.begin() + 1, row.end()};
        }
    }
    return {};
}
