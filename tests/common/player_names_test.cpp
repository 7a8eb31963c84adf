// The rule that matches a typed name (UTF-8) to a stored one (code page 437): Unicode's
// full case folding of the characters a stored name can hold and of those that fold onto
// theirs, nothing more; and what a typed name must be.
#include "common/player_names.h"

#include <gtest/gtest.h>

namespace {

bool matches(std::string_view typed, std::string_view stored) {
    return typedNameKey(typed) == storedNameKey(stored);
}

TEST(PlayerNames, ATypedNameMatchesAStoredOneWhenBothFoldToTheSameLetters) {
    struct Case {
        const char* typed;   // UTF-8
        const char* stored;  // code page 437
        bool match;
    };
    const Case cases[] = {
        {"joe", "JOE", true},
        {"McDuff", "MCDUFF", true},
        {"MCDUFF", "McDuff", true},
        {"JOE ", "JOE", false},  // blanks count
        {"JO", "JOE", false},
        {"j\xC3\xA9r\xC3\xB4me", "J\x82R\x93ME", true},  // jérôme: JéRôME
        {"J\xC3\x89R\xC3\x94ME", "J\x82R\x93ME", true},  // JÉRÔME: the capitals
        {"J\xC3\x89R\xC3\x94ME", "J\x90R\x93ME", true},  // É is in the code page too
        {"jerome", "J\x82R\x93ME", false},               // accents are never dropped
        {"m\xC3\xA4rta", "M\x8ERTA", true},              // ä and Ä
        {"\xC3\x85SA", "\x86sa", true},                  // Å and å
        {"\xE2\x84\xAB"
         "sa",
         "\x8FSA", true},                      // the angstrom sign is Å
        {"\xC5\xB8vonne", "\x98VONNE", true},  // Ÿ outside the code page: ÿ
        {"strasse",
         "STRA\xE1"
         "E",
         true},  // ß folds to ss
        {"STRASSE",
         "stra\xE1"
         "e",
         true},
        {"STRA\xE1\xBA\x9E", "STRASS", true},  // ẞ, the capital sharp s
        {"\xCF\x83igma", "\xE4IGMA", true},    // σ and Σ
        {"\xCF\x82igma", "\xE4IGMA", true},    // final ς is σ
        {"\xCE\xBC"
         "ller",
         "\xE6LLER", true},  // μ and the micro sign µ
        {"\xCE\x9C"
         "LLER",
         "\xE6LLER", true},  // capital Μ
        {"\xE2\x84\xAA"
         "im",
         "KIM", true},                   // the Kelvin sign
        {"\xEF\xAC\x81n", "FIN", true},  // the ligature ﬁ
        {"\xE2\x98\xBA"
         "ace",
         "\x01"
         "ACE",
         true},                          // ☺, the glyph of byte 1
        {"\xE2\x86\x90", "\x1B", true},  // ←, the glyph of an escape
        {"\x1B", "\x1B", false},         // the control itself is not
        {"\xD0\x90NNA", "ANNA", false},  // a Cyrillic A is not an A
        {"A\xC3\xB7"
         "B",
         "A\xF6"
         "B",
         true},  // ÷, of the code page, is itself
        {"A\xC3\x97"
         "B",
         "A\xF6"
         "B",
         false},  // ×, beside it in Unicode, has no case and is not ÷
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " against stored " + c.stored);
        EXPECT_EQ(matches(c.typed, c.stored), c.match);
    }
}

TEST(PlayerNames, TwoTypedNamesThatMatchEachOtherHaveOneKey) {
    EXPECT_EQ(typedNameKey("J\xC3\x89R\xC3\x94ME"), typedNameKey("j\xC3\xA9r\xC3\xB4me"));
    EXPECT_EQ(typedNameKey("Stra\xC3\x9F"
                           "e"),
              typedNameKey("STRASSE"));
    EXPECT_NE(typedNameKey("ANN"), typedNameKey("ANNE"));
}

TEST(PlayerNames, StoredNamesMatchByTheRuleAndEveryNameKeepsItsWholeKeyInTheRoom) {
    // A stored name of 8 glyphs of 3 bytes each, and a typed one of 8 characters of 4.
    const std::string glyphs = "\xDB\xDB\xDB\xDB\xDB\xDB\xDB";
    EXPECT_EQ(storedNameKey(glyphs + "\xDB"), storedNameKey(glyphs + "\xDB"));
    EXPECT_NE(storedNameKey(glyphs + "\xDB"), storedNameKey(glyphs + "\xDC"));
    std::string smiles;
    for (int k = 0; k < 7; ++k) {
        smiles += "\xF0\x9F\x98\x80";
    }
    ASSERT_EQ(typedNameProblem(smiles + "\xF0\x9F\x98\x81"), "");
    EXPECT_NE(typedNameKey(smiles + "\xF0\x9F\x98\x80"), typedNameKey(smiles + "\xF0\x9F\x98\x81"));
    EXPECT_EQ(storedNameKey(""), PlayerKey{});
    EXPECT_EQ(storedNameKey("ben"), storedNameKey("BEN"));
    EXPECT_EQ(storedNameKey("Jo-Ann 2"), storedNameKey("JO-ANN 2"));
    EXPECT_EQ(storedNameKey("J\x82R"), storedNameKey("J\x90R"));  // e acute, E acute
    EXPECT_NE(storedNameKey("BEN"), storedNameKey("BENN"));
    EXPECT_EQ(storedNameKey("STRA\xE1"
                            "E"),
              typedNameKey("strasse"));
}

TEST(PlayerNames, ATypedNameIsUtf8OfOneToEightCharacters) {
    struct Case {
        std::string typed;
        std::string problem;
    };
    const std::string tooLong = "a player's name has 1 to 8 characters, not '";
    const std::string notUtf8 = "a player's name is UTF-8 text, and the one given is not";
    const Case cases[] = {
        {"A", ""},
        {"ALEXANDR", ""},
        {"\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89", ""},  // 8 É
        {"\xE2\x98\xBA\xE2\x98\xBA\xE2\x98\xBA\xE2\x98\xBA\xE2\x98\xBA\xE2\x98\xBA\xE2\x98\xBA"
         "\xE2\x98\xBA",
         ""},  // 8 smiling faces, 24 bytes
        {"", tooLong + "'"},
        {"ALEXANDRA", tooLong + "ALEXANDRA'"},
        {"J\x82R\x93ME", notUtf8},      // code page 437 typed as it is stored
        {"\xC3", notUtf8},              // cut short
        {"\xC0\x80", notUtf8},          // an overlong zero
        {"\xED\xA0\x80", notUtf8},      // a surrogate
        {"\xF4\x90\x80\x80", notUtf8},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.typed));
        EXPECT_EQ(typedNameProblem(c.typed), c.problem);
    }
}

}  // namespace
