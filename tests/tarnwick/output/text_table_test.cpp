// Aligned tables and wrapped lines: widths counted in characters of UTF-8, least widths,
// alignment, no blanks at the end of a line, and pieces never broken.
#include "tarnwick/output/text_table.h"

#include <gtest/gtest.h>

namespace {

TEST(TextTable, ColumnsAreAsWideAsTheirWidestCellInCharactersTwoBlanksApart) {
    const std::vector<TableColumn> columns = {
        {"Player", Align::left, 8}, {"Rounds"}, {"Best", Align::right, 5}, {"", Align::left}};
    EXPECT_EQ(
        textTable(columns, {{"J\xC3\x89R\xC3\x94ME", "12", "61", "*"}, {"AL", "1234567", "7", ""}}),
        "Player     Rounds   Best\n"
        "J\xC3\x89R\xC3\x94ME         12     61  *\n"
        "AL        1234567      7\n");
    EXPECT_EQ(textTable(columns, {}), "Player    Rounds   Best\n");
}

TEST(TextTable, LinesWrapAtBlanksOrBetweenPiecesWithTheirHang) {
    EXPECT_EQ(wrappedText("Hall of Fame: No Bogeys Club, Sub-60 Club.", 20, 2),
              "Hall of Fame: No\n  Bogeys Club,\n  Sub-60 Club.\n");
    EXPECT_EQ(wrappedText("averyveryverylongword and more", 10, 2),
              "averyveryverylongword\n  and more\n");
    EXPECT_EQ(wrappedPieces({"ANN against BOB:", "1993-07-05 78-74,", "1993-07-04 72-78"}, 36, 2),
              "ANN against BOB: 1993-07-05 78-74,\n  1993-07-04 72-78\n");
}

}  // namespace
