// A CSV text field: quoted where RFC 4180 asks for it, and a formula made text.
#include "tarnwick/output/csv_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CsvText, QuotesAFieldOnlyWhenItHoldsACommaQuotationMarkOrLineEndAndMakesFormulasText) {
    struct Case {
        const char* text;
        const char* field;
    };
    // The apostrophe goes inside the quotation marks: -2,3 becomes "'-2,3", quoted for its comma.
    // A text already starting with an apostrophe gains no second one.
    const Case cases[] = {
        {"JOE", "JOE"},         {"", ""},           {"A B", "A B"},        {"O,NEIL", "\"O,NEIL\""},
        {"5\"8", "\"5\"\"8\""}, {"\"", "\"\"\"\""}, {"A\nB", "\"A\nB\""},  {"A\rB", "\"A\rB\""},
        {"'=1+1", "'=1+1"},     {"=1+1", "'=1+1"},  {"-2,3", "\"'-2,3\""}, {"@X", "'@X"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // The room must be there before putCsvText writes through the bare pointer; the end it
        // returns gives the length to cut to.
        std::string out(csvTextRoom(text.size()), '\0');
        out.resize(static_cast<std::size_t>(putCsvText(out.data(), text) - out.data()));
        EXPECT_EQ(out, c.field) << c.text;
    }
}

}  // namespace
