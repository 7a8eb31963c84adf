/*
 * Turns the raw bytes of a records file into finished chart figures, and reads a chart page back
 * through libxml2 so that tests can query it. The figures come from repeated walks over the same
 * bytes: one for the archive's players, then as many over the chosen days as the figures ask for.
 * The XPath lookups share one path, from expression to nodes to whitespace-normalised text, and
 * work on a document that PageDocument owns, so the page must outlive the nodes taken from it. The
 * demo helpers build records files by laying the course in a scratch directory and appending
 * rounds decoded from the results file.
 */
#include "tests/tarnwick/chart/chart_test_support.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <chrono>
#include <span>

#include "cardbook/files/records_file.h"
#include "common/course_files.h"
#include "tarnwick/round_filter.h"
#include "tests/support/game_files.h"
#include "tools/demo_course.h"

namespace {

constexpr const char* xhtmlNamespace = "http://www.w3.org/1999/xhtml";
constexpr const char* svgNamespace = "http://www.w3.org/2000/svg";

// The pars are one byte a hole, straight after the title field: hole 1 is at courseTitleWidth,
// hole 10 at courseTitleWidth + 9, where the second sum begins. Nothing is bounds-checked here, so
// the caller must first have checked that the header is complete.
HoleCard parsOf(const Bytes& recordsFile) {
    HoleCard pars;
    for (int h = 1; h <= holeCount; ++h) {
        pars.holes[h] = recordsFile[static_cast<std::size_t>(courseTitleWidth + h - 1)];
        (h <= 9 ? pars.outSum : pars.inSum) += static_cast<std::uint32_t>(pars.holes[h]);
    }
    pars.total = pars.outSum + pars.inSum;
    return pars;
}

std::string titleOf(const Bytes& recordsFile) {
    std::string title;
    // The title ends at the first zero byte or at the field's full width, so a title that fills
    // the field needs no terminator.
    for (int i = 0; i < courseTitleWidth && recordsFile[static_cast<std::size_t>(i)] != 0; ++i) {
        title += static_cast<char>(recordsFile[static_cast<std::size_t>(i)]);
    }
    return title;
}

std::string normalised(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            // A blank is only remembered here and written before the next visible character.
            // Leading whitespace is dropped because out is still empty, trailing whitespace
            // because no character follows: " a \n b " becomes "a b".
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

std::string textOf(xmlNodePtr node) {
    // libxml2 returns a newly allocated string with the text of the node and its descendants; it
    // is copied into text before it is freed.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content == nullptr ? "" : reinterpret_cast<const char*>(content);
    xmlFree(content);
    return normalised(text);
}

// The nodes an expression selects, in document order.
std::vector<xmlNodePtr> nodesOf(const PageDocument& page, const std::string& xpath) {
    std::vector<xmlNodePtr> nodes;
    // A page that could not be parsed selects nothing, so countOf gives 0 and the text lookups
    // come back empty.
    if (page.document == nullptr) {
        return nodes;
    }
    xmlXPathContextPtr context = xmlXPathNewContext(page.document);
    // In XPath 1.0 a name without a prefix matches only elements in no namespace, so even the
    // page's default namespace needs a prefix here.
    xmlXPathRegisterNs(context, BAD_CAST "h", BAD_CAST xhtmlNamespace);
    xmlXPathRegisterNs(context, BAD_CAST "s", BAD_CAST svgNamespace);
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST xpath.c_str(), context);
    EXPECT_NE(result, nullptr) << "bad XPath " << xpath;
    // A valid expression may still carry no node set, when it yields a number or a string for
    // example; that counts as no nodes.
    if (result != nullptr && result->nodesetval != nullptr) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            nodes.push_back(result->nodesetval->nodeTab[i]);
        }
    }
    // Freeing the result releases the set but not the document's elements, so the returned
    // pointers stay usable while the page lives.
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    return nodes;
}

}  // namespace

ChartFigures figuresOf(const Bytes& recordsFile, const ChartSelection& selection) {
    ChartFigures figures;
    EXPECT_GE(recordsFile.size(), recordsHeaderSize);
    // EXPECT_GE only records the failure and runs on; this return is what keeps the title and pars
    // from being read past the end.
    if (recordsFile.size() < recordsHeaderSize) {
        return figures;
    }
    beginChartFigures(figures, titleOf(recordsFile), parsOf(recordsFile), selection);
    // The rounds of the selection's days, as the command's walk chooses them; the first
    // players of the archive, who keep their colours, from all of its rounds.
    RoundFilter days;
    days.since = selection.since;
    days.until = selection.until;
    auto eachRound = [&](auto use) {
        RoundRecord round;
        // A record cut short at the end of the file is not decoded. The same round object is
        // overwritten at each step, so a callback must not keep a reference to it.
        for (std::size_t offset = recordsHeaderSize; offset + roundRecordSize <= recordsFile.size();
             offset += roundRecordSize) {
            decodeRound(std::span<const std::uint8_t, roundRecordSize>(recordsFile.data() + offset,
                                                                       roundRecordSize),
                        round);
            use(round);
        }
    };
    eachRound([&](const RoundRecord& round) {
        // Asked again before each round, since noting a player can change the answer; once it is
        // false the rest of the walk adds nothing.
        if (needsArchiveColours(figures)) {
            noteArchivePlayer(figures, round.tag.name);
        }
    });
    auto addChosenRounds = [&] {
        // Each pass counts the archive afresh, otherwise a second pass would double the number.
        // The count is taken before the filter, so rounds outside the chosen days are in it too.
        figures.archiveRounds = 0;
        eachRound([&](const RoundRecord& round) {
            ++figures.archiveRounds;
            if (roundPassesFilter(days, round)) {
                addRoundToChart(figures, round);
            }
        });
    };
    addChosenRounds();
    // The figures decide how many passes they need. Each further pass must be opened with
    // beginNextPass before the rounds are fed again, in the same order, and finishing comes only
    // after the last one.
    while (needsAnotherPass(figures)) {
        beginNextPass(figures);
        addChosenRounds();
    }
    finishChartFigures(figures);
    return figures;
}

Bytes demoRecordsFile() {
    ScratchDir scratch;
    EXPECT_TRUE(layDemoCourse(scratch.path));
    return readWholeFile(scratch.path / recordsFileName(demoCourseName));
}

Bytes demoRecordsFileAfterImport(const RoundDate& day) {
    // The results file's fields as the game lays them out (cardbook/files/results_import.h).
    constexpr std::size_t firstBlock = 77;
    // A block is 16 bytes of player data followed by 18 scores, one byte a hole. Blocks start at
    // 77, 111, 145 and so on.
    constexpr std::size_t blockSize = 34;
    const FileBytes results = demoResultsFileBytes();
    std::vector<StoredRound> rounds;
    for (std::size_t block = firstBlock; block + blockSize <= results.size(); block += blockSize) {
        if (results[block + 13] != 1) {
            continue;  // not offered
        }
        StoredRound round;
        // The name is built by appending, so it has to start empty whatever a new StoredRound
        // holds.
        round.name.clear();
        for (std::size_t i = 0; i < 8 && results[block + i] != 0; ++i) {
            round.name += static_cast<char>(results[block + i]);
        }
        round.gender = results[block + 10];
        round.tee = results[block + 11];
        round.skill = results[block + 12];
        for (std::size_t h = 0; h < 18; ++h) {
            round.scores[h] = results[block + 16 + h];
        }
        // Condition, wind and pin come from bytes 43 to 47, before the first block, so the rounds
        // share them. Having a complete block means these offsets are in range.
        round.condition = results[43];
        // Low byte first: 0x2C followed by 0x01 gives 300.
        round.windDirection = static_cast<std::uint16_t>(results[44] | results[45] << 8);
        round.windSpeed = results[46];
        round.pin = results[47];
        round.year = day.year;
        round.month = static_cast<std::uint8_t>(day.month);
        round.day = static_cast<std::uint8_t>(day.day);
        rounds.push_back(round);
    }
    Bytes records = demoRecordsFile();
    for (const StoredRound& round : rounds) {
        Bytes bytes = storedRoundBytes(round);
        records.insert(records.end(), bytes.begin(), bytes.end());
    }
    return records;
}

RoundDate today() {
    // The clock counts from the UTC epoch and floor drops the time of day, so this is the date in
    // UTC, with no time zone applied.
    const std::chrono::year_month_day date{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    return {static_cast<std::uint16_t>(static_cast<int>(date.year())),
            static_cast<std::uint16_t>(static_cast<unsigned>(date.month())),
            static_cast<std::uint16_t>(static_cast<unsigned>(date.day()))};
}

// Copying is deleted, so one PageDocument owns the tree and it is freed once.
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
    // The error belongs to the parser context, so its text is copied before the context is freed.
    // The parser option silences printing, not recording. A well-formed page can still leave text
    // here, from a namespace error for instance.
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
    // The id is placed between single quotes, so it must not contain one. Only rows directly in
    // the table's own body match, not those of the head or of a nested table.
    for (xmlNodePtr row : nodesOf(page, "//h:table[@id='" + tableId + "']/h:tbody/h:tr")) {
        std::vector<std::string> cells;
        for (xmlNodePtr cell = row->children; cell != nullptr; cell = cell->next) {
            // Whitespace between the cells is a text node of its own and would otherwise count as
            // an empty cell.
            if (cell->type == XML_ELEMENT_NODE) {
                cells.push_back(textOf(cell));
            }
        }
        rows.push_back(cells);
    }
    return rows;
}

std::vector<std::string> tableRow(const PageDocument& page, const std::string& tableId,
                                  const std::string& heading, const std::string& group) {
    bool inGroup = group.empty();
    for (const std::vector<std::string>& row : tableRows(page, tableId)) {
        // A row with a single cell is taken for a group heading. Each one decides anew whether the
        // rows below it count, so a group ends where the next heading does not match.
        if (row.size() == 1) {
            inGroup = group.empty() || row[0].rfind(group, 0) == 0;
            continue;
        }
        if (inGroup && !row.empty() && row[0] == heading) {
            // The first match wins and its heading cell is left out: ALICE, 3, 1 gives 3, 1.
            return {row.begin() + 1, row.end()};
        }
    }
    return {};
}
