// The aligned tables that tarnwick's subcommands write as text: a header line of the
// columns' headings, then a line per row, the columns two blanks apart, each as wide as its
// widest cell (its heading and its least width included), left- or right-aligned, with no
// blanks at the end of a line. Cells are UTF-8, each character one column wide, as the
// game's text is once read as code page 437.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class Align { left, right };

struct TableColumn {
    std::string_view heading;
    Align align = Align::right;
    std::size_t leastWidth = 0;
};

using TableRow = std::vector<std::string>;

// The table's lines, each with its line end; a row has a cell for each column.
std::string textTable(const std::vector<TableColumn>& columns, const std::vector<TableRow>& rows);
// The columns a text takes: its characters of UTF-8.
std::size_t textWidth(std::string_view utf8);
// The text in lines of at most width characters, broken at blanks (a word longer than the
// width has a line of its own), each line after the first indented by hang blanks; every
// line ends with a line end.
std::string wrappedText(std::string_view text, std::size_t width, std::size_t hang);
// The same for pieces that are never broken, a blank between two on a line.
std::string wrappedPieces(const std::vector<std::string>& pieces, std::size_t width,
                          std::size_t hang);
