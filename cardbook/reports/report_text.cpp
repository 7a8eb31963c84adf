// Text helpers shared by the three reports.
#include "cardbook/reports/report_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "cardbook/reports/text_blocks.h"
#include "common/number_text.h"
#include "golf/files/round_codes.h"

namespace {

constexpr std::size_t tieListIndent = 10;  // the width of the totals report's labels

constexpr std::string_view genderLetters[] = {"M", "F"};
constexpr std::string_view skillAbbreviations[] = {"Beg.", "Exp."};

// Room for the pieces of a round description besides the name, each at its longest, and
// the bytes that a number field may write past its end.
constexpr std::size_t descriptionPiecesRoom = 192;

char* putText(char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
}

// A piece of a round description of at most 8 characters in a field of 8, so that it is
// written with one copy of the whole field, whatever its length: the totals report of an
// archive whose rounds all tie writes six descriptions for each round.
constexpr std::size_t pieceField = 8;
struct DescriptionPiece {
    std::array<char, pieceField> text{};
    std::size_t length = 0;
};

constexpr DescriptionPiece pieceOf(std::string_view before, std::string_view word,
                                   std::string_view after) {
    DescriptionPiece piece;
    for (std::string_view part : {before, word, after}) {
        for (char c : part) {
            piece.text[piece.length++] = c;
        }
    }
    return piece;
}

// For each code of a table its word between before and after, and at the end the piece of
// a code outside the table: nothing, or the text given.
template <std::size_t size>
constexpr std::array<DescriptionPiece, size + 1> piecesOf(std::string_view before,
                                                          const std::string_view (&names)[size],
                                                          std::string_view after,
                                                          std::string_view outside = "") {
    std::array<DescriptionPiece, size + 1> pieces{};
    for (std::size_t code = 0; code < size; ++code) {
        pieces[code] = pieceOf(before, names[code], after);
    }
    pieces[size] = pieceOf("", outside, "");
    return pieces;
}

constexpr auto genderPieces = piecesOf(" (", genderLetters, "/");
constexpr auto teePieces = piecesOf("", teeNames, "/");
constexpr auto skillPieces = piecesOf("", skillAbbreviations, ", ");
constexpr auto conditionPieces = piecesOf("", conditionNames, ", ");
constexpr auto windDirectionPieces = piecesOf("", windDirectionNames, "", "?");

template <std::size_t size>
char* putPiece(char* out, const std::array<DescriptionPiece, size>& pieces, int code) {
    const DescriptionPiece& piece = pieces[code >= 0 && static_cast<std::size_t>(code) < size - 1
                                               ? static_cast<std::size_t>(code)
                                               : size - 1];
    std::memcpy(out, piece.text.data(), pieceField);
    return out + piece.length;
}

// Room for the description of a round whose name has this length: the name and the pieces
// around it, each at its longest.
std::size_t descriptionRoom(std::size_t nameLength) {
    return nameLength + descriptionPiecesRoom;
}

// " on 7/4/1993 by BOB (M/Mens/Exp., Wind NE @14, Normal, Pin #2)" at out, which has
// descriptionRoom of the name; returns the end. The name is given apart from the rest of
// the tag, whose own name is not read.
char* putRoundDescription(char* out, const RoundTag& tag, std::string_view name) {
    out = putText(out, " on ");
    out = putIntegerField(out, tag.month, 0);
    *out++ = '/';
    out = putIntegerField(out, tag.day, 0);
    *out++ = '/';
    out = putIntegerField(out, tag.year, 0);
    out = putText(out, " by ");
    out = putText(out, name);  // as stored, of any length
    out = putPiece(out, genderPieces, tag.gender);
    out = putPiece(out, teePieces, tag.tee);
    out = putPiece(out, skillPieces, tag.skill);
    out = putText(out, "Wind ");
    out = putPiece(out, windDirectionPieces, windDirectionIndex(tag.windDirection));
    out = putText(out, " @");
    out = putIntegerField(out, tag.windSpeed, 0);
    out = putText(out, ", ");
    out = putPiece(out, conditionPieces, tag.condition);
    out = putText(out, "Pin #");
    out = putIntegerField(out, tag.pin, 0);
    *out++ = ')';
    return out;
}

// A long list's lines are made in blocks on the threads of the reports' text.
void writeListLinesInBlocks(ReportFile& file, const TextBlocksJob& job) {
    const std::size_t count = job.list->entries.size();
    TextBlocks blocks;
    startTextBlocks(blocks, job, (count + listBlockEntries - 1) / listBlockEntries);
    std::size_t next = 0;
    for (;;) {
        while (next < count) {
            TextBlock* free = freeTextBlock(blocks);
            if (free == nullptr) {
                break;
            }
            free->firstEntry = next;
            free->endEntry = std::min(count, next + listBlockEntries);
            next = free->endEntry;
            fillTextBlock(blocks, *free);
        }
        if (allTextBlocksTaken(blocks) && next == count) {
            return;
        }
        TextBlock& done = nextDoneTextBlock(blocks);
        handedTextBlock(blocks, done, handReportText(file, textOf(done)));
    }
}

// Tie lists and club lists write the value without fill, newest entry first, each line
// built in place in the report: the totals report of an archive whose rounds all tie has
// six lines for every round, which are made in blocks beside the program. The placeholder
// of a tie list stands for no round and is skipped; club lists never hold one.
void writeListLines(ReportFile& file, const ListedRounds& listed, const RoundList& list,
                    std::string_view first, std::string_view later, bool tieList) {
    const std::size_t count = list.entries.size();
    if (count > 2 * listBlockEntries) {
        TextBlocksJob job;
        job.kind = TextJob::listLines;
        job.listed = &listed;
        job.list = &list;
        job.first = first;
        job.later = later;
        job.tieList = tieList;
        writeListLinesInBlocks(file, job);
        return;
    }
    // The lines go to the report a run at a time.
    const std::size_t lineRoom = listLineRoom(first, later);
    constexpr std::size_t runLines = 64;
    bool firstLine = true;
    for (std::size_t from = 0; from < count; from += runLines) {
        const std::size_t to = std::min(count, from + runLines);
        char* out = beginReportText(file, (to - from) * lineRoom);
        char* end = putListLines(out, listed, list, from, to, first, later, tieList, firstLine);
        firstLine = firstLine && end == out;
        endReportText(file, end);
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

void writeRoundDescription(ReportFile& file, const RoundTag& tag) {
    char* out = putRoundDescription(beginReportText(file, descriptionRoom(tag.name.size()) + 2),
                                    tag, tag.name);
    *out++ = '\r';
    *out++ = '\n';
    endReportText(file, out);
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

std::size_t listLineRoom(std::string_view first, std::string_view later) {
    // The label or prefix, the value, the description of a name of at most 8 characters and
    // the line end.
    return std::max(first.size(), later.size()) + integerFieldRoom +
           descriptionRoom(playerNameWidth) + 2;
}

char* putListLines(char* out, const ListedRounds& listed, const RoundList& list, std::size_t from,
                   std::size_t to, std::string_view first, std::string_view later, bool tieList,
                   bool firstLine) {
    RoundTag details;  // all but the name, which is read where the listed round holds it
    for (std::size_t k = from; k < to; ++k) {
        const RoundListNode& node = list.entries[list.entries.size() - 1 - k];
        if (tieList && isPlaceholder(node)) {
            continue;
        }
        std::span<const std::uint8_t, roundTagSize> bytes = listed.tags[node.round];
        decodeRoundDetails(bytes.subspan<playerNameWidth, roundDetailsSize>(), details);
        std::string_view name(reinterpret_cast<const char*>(bytes.data()),
                              playerNameLength(bytes.first<playerNameWidth>()));
        out = putText(out, firstLine ? first : later);
        out = putIntegerField(out, node.value, 0);
        out = putRoundDescription(out, details, name);
        *out++ = '\r';
        *out++ = '\n';
        firstLine = false;
    }
    return out;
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
