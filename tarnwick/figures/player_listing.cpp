// The players' figures as a table, CSV and JSON.
#include "tarnwick/figures/player_listing.h"

#include <nlohmann/json.hpp>

#include "common/cp437_text.h"
#include "common/number_text.h"
#include "tarnwick/archive/round_words.h"
#include "tarnwick/output/csv_text.h"

namespace {

// The stored year, month and day of a best or worst round, as round_words reads a round's.
RoundTag dateTag(const RoundDate& date) {
    RoundTag tag;
    tag.year = date.year;
    tag.month = date.month;
    tag.day = date.day;
    return tag;
}

// The date of the round when it is on the calendar, else empty.
std::string calendarDate(const RoundDate& date) {
    const RoundTag tag = dateTag(date);
    // Only CSV and JSON use this; the table prints the stored date even when it is off the
    // calendar.
    return dateInRange(tag) ? storedDate(tag) : "";
}

std::string indexOf(const PlayerSummary& summary) {
    std::optional<ParIndex> index = summaryIndex(summary);
    // Empty below parIndexFewestRounds rounds; each output puts its own sign for that: "-" in the
    // table, an empty field in CSV, null in JSON.
    return index ? parIndexText(*index) : "";
}

void appendJsonText(std::string& out, const std::string& text) {
    // dump() adds the quotes and escapes, so null stands bare and can't be confused with a text.
    out += text.empty() ? "null" : nlohmann::json(text).dump();
}

// The figures of the table's columns after the name.
struct TableColumn {
    const char* heading;
    bool date;  // left-aligned, else right-aligned to the heading's width at least
};
// The order must match the cells of tableCells, which are paired with these by position alone.
constexpr TableColumn tableColumns[] = {{"Rounds", false}, {"Average", false}, {"Best", false},
                                        {"On", true},      {"Worst", false},   {"On", true},
                                        {"Index", false}};
constexpr std::size_t nameWidth = playerNameWidth;
// A least width: playersTable widens the column when a stored date runs longer.
constexpr std::size_t dateWidth = 10;

std::vector<std::string> tableCells(const PlayerSummary& summary) {
    std::string index = indexOf(summary);
    // One cell per entry of tableColumns, in the same order; playersTable indexes each row up to
    // that count.
    return {std::to_string(summary.rounds),     summaryAverage(summary),
            std::to_string(summary.bestTotal),  storedDate(dateTag(summary.bestDate)),
            std::to_string(summary.worstTotal), storedDate(dateTag(summary.worstDate)),
            index.empty() ? "-" : index};
}

void appendPadded(std::string& line, const std::string& text, std::size_t width, bool left) {
    // Longer text is never cut; it pushes the rest of its line to the right. The test also keeps
    // the unsigned difference from wrapping.
    const std::size_t fill = text.size() < width ? width - text.size() : 0;
    if (!left) {
        line.append(fill, ' ');
    }
    line += text;
    if (left) {
        line.append(fill, ' ');
    }
}

// Trailing blanks of a line (a last column left-aligned) are cut.
void endLine(std::string& out, std::string& line) {
    // On a line of blanks alone the search gives npos, and npos + 1 is 0, so the whole line goes.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
    // Emptied here because playersTable builds every line in the same string.
    line.clear();
}

}  // namespace

std::string playersTable(const std::vector<PlayerEntry>& players) {
    constexpr std::size_t columns = std::size(tableColumns);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(players.size());
    std::size_t widths[columns];
    for (std::size_t c = 0; c < columns; ++c) {
        widths[c] = tableColumns[c].date ? dateWidth : std::string(tableColumns[c].heading).size();
    }
    // All cells are made before any line is written, since a column's width depends on its widest
    // cell in all the rows.
    for (const PlayerEntry& player : players) {
        rows.push_back(tableCells(player.summary));
        for (std::size_t c = 0; c < columns; ++c) {
            widths[c] = std::max(widths[c], rows.back()[c].size());
        }
    }
    std::string out;
    std::string line;
    appendPadded(line, "Player", nameWidth, true);
    for (std::size_t c = 0; c < columns; ++c) {
        line += "  ";
        appendPadded(line, tableColumns[c].heading, widths[c], tableColumns[c].date);
    }
    endLine(out, line);
    for (std::size_t p = 0; p < players.size(); ++p) {
        // A stored byte is one character of code page 437, so the name's bytes count its
        // width on the screen.
        line += cp437AsUtf8(players[p].name);
        // Padded here and not by appendPadded, which would count the UTF-8 bytes: a name with one
        // accented letter has a byte more after conversion and would come out a column short.
        line.append(nameWidth > players[p].name.size() ? nameWidth - players[p].name.size() : 0,
                    ' ');
        for (std::size_t c = 0; c < columns; ++c) {
            line += "  ";
            appendPadded(line, rows[p][c], widths[c], tableColumns[c].date);
        }
        endLine(out, line);
    }
    return out;
}

std::string playersCsv(const std::vector<PlayerEntry>& players) {
    std::string out = "name,rounds,average,best_total,best_date,worst_total,worst_date,index\r\n";
    for (const PlayerEntry& player : players) {
        const PlayerSummary& summary = player.summary;
        appendCsvText(out, cp437AsUtf8(player.name));
        // The order follows the heading line above. A date off the calendar or a missing index
        // leaves its field empty, but the comma is still written, so every row has eight fields.
        for (const std::string& field :
             {std::to_string(summary.rounds), summaryAverage(summary),
              std::to_string(summary.bestTotal), calendarDate(summary.bestDate),
              std::to_string(summary.worstTotal), calendarDate(summary.worstDate),
              indexOf(summary)}) {
            out += ',';
            out += field;
        }
        out += "\r\n";
    }
    return out;
}

std::string playersJson(const std::string& course, const std::string& title,
                        const std::vector<PlayerEntry>& players) {
    // The title is stored in code page 437 and converted first, as dump() throws on text that is
    // not valid UTF-8; course goes in unconverted and so must be UTF-8 already.
    std::string out = "{\"course\":" + nlohmann::json(course).dump() +
                      ",\"course_title\":" + nlohmann::json(cp437AsUtf8(title)).dump() +
                      ",\"players\":[";
    for (std::size_t p = 0; p < players.size(); ++p) {
        const PlayerSummary& summary = players[p].summary;
        // The separator goes before each player but the first, so that no comma trails the last
        // one, which JSON forbids.
        out += p == 0 ? "\n{\"name\":" : ",\n{\"name\":";
        out += nlohmann::json(cp437AsUtf8(players[p].name)).dump();
        // The average and the index are written with the digits of their rounding.
        out += ",\"rounds\":" + std::to_string(summary.rounds);
        // Appended as text, for a number: passing through a double could drop a closing zero, 85.0
        // for instance.
        out += ",\"average\":" + summaryAverage(summary);
        out += ",\"best_total\":" + std::to_string(summary.bestTotal);
        out += ",\"best_date\":";
        appendJsonText(out, calendarDate(summary.bestDate));
        out += ",\"worst_total\":" + std::to_string(summary.worstTotal);
        out += ",\"worst_date\":";
        appendJsonText(out, calendarDate(summary.worstDate));
        std::string index = indexOf(summary);
        // Unquoted, so a reader gets a number such as -1.4, or null where there is no index.
        out += ",\"index\":" + (index.empty() ? std::string("null") : index);
        out += '}';
    }
    // Without players the list closes on the same line as "[]"; otherwise the bracket gets a line
    // of its own.
    out += players.empty() ? "]}\n" : "\n]}\n";
    return out;
}
