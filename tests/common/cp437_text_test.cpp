// The code page 437 table: the upper half as the C library's own converter reads it, the
// screen glyphs of the control codes, plain ASCII unchanged, and the way back from UTF-8.
#include "common/cp437_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// One byte converted by glibc's CP437 converter.
std::string systemConversion(unsigned char byte) {
    iconv_t converter = iconv_open("UTF-8", "CP437");
    // iconv_open's failure value is (iconv_t) -1.
    if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
        return "";
    }
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* from = in;
    char* to = out;
    std::size_t left = 1;
    std::size_t room = sizeof out;
    iconv(converter, &from, &left, &to, &room);
    iconv_close(converter);
    return std::string(out, static_cast<std::size_t>(to - out));
}

TEST(Cp437Text, UpperHalfMatchesTheSystemsConverter) {
    if (systemConversion(0x82).empty()) {
        GTEST_SKIP() << "the C library has no CP437 converter";
    }
    for (int byte = 128; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(cp437AsUtf8(std::string(1, static_cast<char>(byte))),
                  systemConversion(static_cast<unsigned char>(byte)));
    }
}

TEST(Cp437Text, ControlCodesBecomeTheGlyphsOfTheDosScreen) {
    struct Case {
        char byte;
        const char* utf8;
    };
    const Case cases[] = {
        {'\x00', " "},      {'\x01', "\u263A"}, {'\x07', "\u2022"}, {'\x0A', "\u25D9"},
        {'\x0D', "\u266A"}, {'\x1B', "\u2190"}, {'\x1F', "\u25BC"}, {'\x7F', "\u2302"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(cp437AsUtf8(std::string(1, c.byte)), c.utf8);
    }
    for (int byte = 0; byte < 256; ++byte) {
        std::string text = cp437AsUtf8(std::string(1, static_cast<char>(byte)));
        for (unsigned char c : text) {
            EXPECT_FALSE(c < 0x20 || c == 0x7F) << "byte " << byte;
        }
    }
}

TEST(Cp437Text, PrintableAsciiStaysAsItIs) {
    std::string ascii;
    for (char c = ' '; c <= '~'; ++c) {
        ascii += c;
    }
    EXPECT_EQ(cp437AsUtf8(ascii), ascii);
    EXPECT_EQ(cp437AsUtf8("Caf\x82 \xB0"), "Caf\u00E9 \u2591");
}

// Every byte but 0 comes back from its UTF-8, alone and among others; a character that the
// code page lacks, and bytes that are not UTF-8, do not.
TEST(Cp437Text, EveryByteButZeroComesBackFromItsUtf8) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        std::string back;
        ASSERT_TRUE(utf8AsCp437(cp437AsUtf8(one), back)) << byte;
        EXPECT_EQ(back, one) << byte;
        all += one;
    }
    std::string back;
    ASSERT_TRUE(utf8AsCp437(cp437AsUtf8(all), back));
    EXPECT_EQ(back, all);
    for (const char* foreign : {"\u65E5", "A\u20AC", "\xC3", "\xE2\x98", "\xF0\x9F\x98\x80"}) {
        SCOPED_TRACE(foreign);
        EXPECT_FALSE(utf8AsCp437(foreign, back));
    }
}

}  // namespace
