// Text helpers shared by the three reports.
#include "cardbook/reports/report_text.h"

#include <algorithm>

#include "common/number_text.h"

namespace {

// West stands at both ends: the names are 75 units apart with West centred on 0.
constexpr std::string_view windDirectionNames[] = {"W", "SW", "S", "SE", "E", "NE", "N", "NW", "W"};
constexpr std::uint16_t windDirectionStep = 75;

constexpr std::size_t tieListIndent = 10;  // the width of the totals report's labels

constexpr std::string_view genderLetters[] = {"M", "F"};
constexpr std::string_view teeNames[] = {"Pro", "Mens", "Womens"};
constexpr std::string_view skillAbbreviations[] = {"Beg.", "Exp."};
constexpr std::string_view conditionNames[] = {"Dry", "Normal", "Wet"};

// Room for the longest run of fixed texts and numbers of a round description between
// two appends: the pieces after the name, each at its longest.
constexpr std::size_t descriptionRoom = 128;

char* putText(char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
}

// The code's entry of a table; empty for a code outside it.
template <std::size_t size>
std::string_view codeText(const std::string_view (&names)[size], int code) {
    return code >= 0 && static_cast<std::size_t>(code) < size
               ? names[static_cast<std::size_t>(code)]
               : std::string_view();
}

// The code's word between before and after; a code outside the table writes nothing.
template <std::size_t size>
char* putCodeText(char* out, std::string_view before, const std::string_view (&names)[size],
                  int code, std::string_view after) {
    std::string_view word = codeText(names, code);
    if (!word.empty()) {
        out = putText(putText(putText(out, before), word), after);
    }
    return out;
}

// Tie lists and club lists write the value without fill, newest entry first. The
// placeholder of a tie list stands for no round and is skipped; club lists never hold one.
void writeListLines(ReportFile& file, const ListedRounds& listed, const RoundList& list,
                    std::string_view first, std::string_view later, bool tieList) {
    std::string line;
    RoundTag tag;
    bool firstLine = true;
    for (auto node = list.entries.rbegin(); node != list.entries.rend(); ++node) {
        if (tieList && isPlaceholder(*node)) {
            continue;
        }
        line.assign(firstLine ? first : later);
        appendWholeNumber(line, node->value);
        reportWrite(file, line);
        decodeRoundTag(listed.tags[node->round], tag);
        writeRoundDescription(file, tag);
        firstLine = false;
    }
}

}  // namespace

std::string centredLine(std::string_view text, std::uint8_t width) {
    const std::size_t blanks = text.size() < width ? (width - text.size()) / 2 : 0;
    std::string line(blanks, ' ');
    line += text;
    return line;
}

void writeCentred(ReportFile& file, std::string_view text, std::uint8_t width) {
    reportWrite(file, centredLine(text, width));
    reportEndLine(file);
}

std::string_view teeName(int code) {
    return codeText(teeNames, code);
}

std::string_view conditionName(int code) {
    return codeText(conditionNames, code);
}

std::string_view windDirectionName(std::uint16_t direction) {
    if (direction >= windDirectionLimit) {
        return "?";
    }
    return windDirectionNames[(direction + 38) / windDirectionStep];
}

void appendRoundDescription(std::string& text, const RoundTag& tag) {
    // Built on characters and appended once: the totals report of an archive whose rounds
    // all tie writes a description for each of them in six lists.
    char buffer[descriptionRoom];
    char* out = buffer;
    out = putText(out, " on ");
    out = putIntegerField(out, tag.month, 0);
    *out++ = '/';
    out = putIntegerField(out, tag.day, 0);
    *out++ = '/';
    out = putIntegerField(out, tag.year, 0);
    out = putText(out, " by ");
    text.append(buffer, static_cast<std::size_t>(out - buffer));
    text += tag.name;  // as stored, of any length
    out = buffer;
    out = putCodeText(out, " (", genderLetters, tag.gender, "/");
    out = putCodeText(out, "", teeNames, tag.tee, "/");
    out = putCodeText(out, "", skillAbbreviations, tag.skill, ", ");
    out = putText(out, "Wind ");
    out = putText(out, windDirectionName(tag.windDirection));
    out = putText(out, " @");
    out = putIntegerField(out, tag.windSpeed, 0);
    out = putText(out, ", ");
    out = putCodeText(out, "", conditionNames, tag.condition, ", ");
    out = putText(out, "Pin #");
    out = putIntegerField(out, tag.pin, 0);
    *out++ = ')';
    text.append(buffer, static_cast<std::size_t>(out - buffer));
}

void writeRoundDescription(ReportFile& file, const RoundTag& tag) {
    // One buffer for every description: a list of an archive whose rounds all tie has a
    // line per round.
    static std::string text;
    text.clear();
    appendRoundDescription(text, tag);
    text += "\r\n";  // the line end with it, in one write
    reportWrite(file, text);
}

void writeTieList(ReportFile& file, const ListedRounds& listed, const RoundList& list,
                  std::string_view label) {
    writeListLines(file, listed, list, label, std::string(tieListIndent, ' '), true);
}

void writeClubList(ReportFile& file, const ListedRounds& listed, const RoundList& list,
                   std::string_view prefix) {
    std::string start = "     ";
    start += prefix;
    writeListLines(file, listed, list, start, start, false);
}

std::string playersLine(const PlayerFilter& filter) {
    if (filter.allPlayers) {
        return "for all players";
    }
    std::string line = "for ";
    for (int k = 0; k < filterNameCount && !filter.names[k].empty(); ++k) {
        if (k > 0) {
            line += " & ";
        }
        line += filter.names[k];
    }
    return cutToReportWidth(line);
}

std::string cutToReportWidth(std::string text) {
    if (text.size() > static_cast<std::size_t>(reportWidth)) {
        text.resize(reportWidth);
    }
    return text;
}
