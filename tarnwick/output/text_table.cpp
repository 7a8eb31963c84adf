// Aligned tables of text.
#include "tarnwick/output/text_table.h"

#include <algorithm>

namespace {

// The fill is counted in characters, not bytes, so accented names line up. A text wider than the
// column gets none; without that test the unsigned subtraction would wrap to a huge number.
void appendCell(std::string& line, std::string_view text, std::size_t width, Align align) {
    const std::size_t used = textWidth(text);
    const std::size_t fill = used < width ? width - used : 0;
    if (align == Align::right) {
        line.append(fill, ' ');
    }
    line += text;
    if (align == Align::left) {
        line.append(fill, ' ');
    }
}

void appendLine(std::string& out, const std::vector<TableColumn>& columns,
                const std::vector<std::size_t>& widths,
                const std::vector<std::string_view>& cells) {
    std::string line;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) {
            line += "  ";
        }
        // A row shorter than the columns is filled up with blank cells.
        appendCell(line, c < cells.size() ? cells[c] : std::string_view(), widths[c],
                   columns[c].align);
    }
    // For a line of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
}

}  // namespace

std::size_t textWidth(std::string_view utf8) {
    // Every byte but a continuation byte (10xxxxxx) starts a character.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // For "é", bytes C3 A9, the masked values are C0 and 80: the first is counted, the second
        // is not, and the width is 1.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Every cell is measured before the first line is written, since the heading line already needs
// the final widths. Cells beyond the last column are neither measured nor written.
std::string textTable(const std::vector<TableColumn>& columns, const std::vector<TableRow>& rows) {
    std::vector<std::size_t> widths;
    std::vector<std::string_view> headings;
    for (const TableColumn& column : columns) {
        widths.push_back(std::max(column.leastWidth, textWidth(column.heading)));
        headings.push_back(column.heading);
    }
    for (const TableRow& row : rows) {
        for (std::size_t c = 0; c < columns.size() && c < row.size(); ++c) {
            widths[c] = std::max(widths[c], textWidth(row[c]));
        }
    }
    std::string out;
    appendLine(out, columns, widths, headings);
    std::vector<std::string_view> cells;
    for (const TableRow& row : rows) {
        // The cells are views into the row's strings, which outlive the call that writes them.
        cells.assign(row.begin(), row.end());
        appendLine(out, columns, widths, cells);
    }
    return out;
}

std::string wrappedPieces(const std::vector<std::string>& pieces, std::size_t width,
                          std::size_t hang) {
    std::string out;
    std::string line;
    std::size_t used = 0;
    for (const std::string& piece : pieces) {
        const std::size_t size = textWidth(piece);
        // The 1 is the blank between two pieces: at width 10 with 6 used, a piece of 3 fits (6 + 1
        // + 3 = 10) and one of 4 starts a new line. The test of used keeps a first piece that is
        // too long from leaving an empty line before it.
        if (used > 0 && used + 1 + size > width) {
            out += line;
            out += '\n';
            line.assign(hang, ' ');
            used = hang;
        } else if (used > 0) {
            line += ' ';
            ++used;
        }
        line += piece;
        used += size;
    }
    out += line;
    out += '\n';
    return out;
}

std::string wrappedText(std::string_view text, std::size_t width, std::size_t hang) {
    std::vector<std::string> words;
    while (!text.empty()) {
        // Without a further blank, find gives npos, which min turns into the rest of the text. An
        // end of 0 is a blank at the front, so runs of blanks give no empty words.
        const std::size_t end = std::min(text.find(' '), text.size());
        if (end > 0) {
            words.emplace_back(text.substr(0, end));
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return wrappedPieces(words, width, hang);
}
