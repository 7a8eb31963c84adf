// CSV rows of rounds. A row is built on characters and appended once: an export of a big
// archive has a million of them.
#include "tarnwick/csv_rounds.h"

#include "common/cp437_text.h"
#include "common/number_text.h"
#include "tarnwick/round_words.h"
#include "tarnwick/row_text.h"

namespace {

// Room for a row after the name: 63 numbers of at most 21 characters and their commas,
// the date and the longest words.
constexpr std::size_t rowRoom = 63 * 22 + 64;

char* putNumber(char* out, std::int64_t value) {
    out = putIntegerField(out, value, 0);
    *out++ = ',';
    return out;
}

// A word of the code tables, which holds nothing that needs quoting.
char* putWord(char* out, std::string_view word) {
    out = putText(out, word);
    *out++ = ',';
    return out;
}

char* putHoles(char* out, const HoleCard& card) {
    for (int h = 1; h <= holeCount; ++h) {
        out = putNumber(out, card.holes[h]);
    }
    return out;
}

void appendHoleNames(std::string& out, const char* prefix) {
    for (int h = 1; h <= holeCount; ++h) {
        out += prefix;
        appendWholeNumber(out, h);
        out += ',';
    }
}

// Whether a spreadsheet reads the field as a formula: it begins with "=", "+", "-", "@", a
// tab or a carriage return.
bool readAsFormula(std::string_view text) {
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

}  // namespace

std::string csvHeaderRow() {
    std::string row =
        "number,date,year,month,day,player,tee_code,tee,gender_code,gender,skill_code,skill,"
        "condition_code,condition,wind_direction,wind_compass,wind_speed,wind_band,pin,";
    appendHoleNames(row, "hole_");
    row += "out,in,total,";
    appendHoleNames(row, "par_");
    row += "par_out,par_in,par,to_par\r\n";
    return row;
}

void appendCsvField(std::string& out, std::string_view text) {
    std::string guarded;
    if (readAsFormula(text)) {
        guarded = '\'' + std::string(text);
        text = guarded;
    }
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

void appendCsvRow(std::string& out, std::uint64_t number, const RoundRecord& round,
                  const HoleCard& pars) {
    const RoundTag& tag = round.tag;
    const HoleCard& card = round.card;
    char row[rowRoom];
    char* end = putNumber(row, static_cast<std::int64_t>(number));
    if (dateInRange(tag)) {
        end = putStoredDate(end, tag);
    }
    *end++ = ',';
    end = putNumber(end, tag.year);
    end = putNumber(end, tag.month);
    end = putNumber(end, tag.day);
    out.append(row, static_cast<std::size_t>(end - row));
    appendCsvField(out, cp437AsUtf8(tag.name));

    end = row;
    *end++ = ',';
    end = putNumber(end, tag.tee);
    end = putWord(end, teeWord(tag.tee));
    end = putNumber(end, tag.gender);
    end = putWord(end, genderWord(tag.gender));
    end = putNumber(end, tag.skill);
    end = putWord(end, skillWord(tag.skill));
    end = putNumber(end, static_cast<std::uint8_t>(tag.condition));
    end = putWord(end, conditionWord(tag.condition));
    end = putNumber(end, tag.windDirection);
    end = putWord(end, windCompassWord(tag.windDirection));
    end = putNumber(end, tag.windSpeed);
    end = putNumber(end, tag.windBand);
    end = putNumber(end, tag.pin);
    end = putHoles(end, card);
    end = putNumber(end, card.outSum);
    end = putNumber(end, card.inSum);
    end = putNumber(end, card.total);
    end = putHoles(end, pars);
    end = putNumber(end, pars.outSum);
    end = putNumber(end, pars.inSum);
    end = putNumber(end, pars.total);
    end = putIntegerField(end, static_cast<std::int64_t>(card.total) - pars.total, 0);
    end = putText(end, "\r\n");
    out.append(row, static_cast<std::size_t>(end - row));
}
