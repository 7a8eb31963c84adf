// Text of the chart page: PageText, the only kind of text the page's builders take, made
// from the game's single-byte text (code page 437, the DOS default) or from UTF-8 text by
// escaping it; and the numbers of the page: SVG coordinates, counts of rounds and averages
// rounded as CARDBOOK's reports round them. Used by every part of the page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text ready for the page: escaped for HTML and SVG element text and attribute values, or
// markup made by pageElement. A PageText is made only by the functions below, so that a
// name, a title or a file name cannot reach the page unescaped: the builders take no
// other text.
class PageText {
public:
    PageText() = default;
    const std::string& markup() const { return markup_; }
    bool empty() const { return markup_.empty(); }
    PageText& operator+=(const PageText& more);

private:
    friend PageText escaped(std::string_view text);
    friend PageText gameText(std::string_view text);
    friend PageText pageElement(std::string_view name, std::string_view elementClass,
                                const PageText& content);
    friend PageText withoutMarkup(const PageText& text);
    std::string markup_;
};

PageText operator+(PageText first, const PageText& second);

// Text of our own or of the command line (UTF-8) with &, <, >, " and ' escaped; a byte
// that is not part of a UTF-8 character, and a control character, become U+FFFD.
PageText escaped(std::string_view text);
// The game's text as UTF-8 (common/cp437_text.h), escaped the same way. Every byte is a
// character of code page 437: 128 to 255 are its accented letters and box drawing, 1 to 31
// and 127 its small pictures, so that no byte becomes a control character that XML
// refuses.
PageText gameText(std::string_view text);
// An element around content, <name class="elementClass">content</name>, the class left
// out when empty: the page's inline markup (strong, span, tspan) and short lists.
PageText pageElement(std::string_view name, std::string_view elementClass, const PageText& content);
// The text that a reader sees, without the elements around it, still escaped: for an
// attribute's value.
PageText withoutMarkup(const PageText& text);
// Appends the text to the page the builders write.
void appendPageText(std::string& page, const PageText& text);

// An SVG coordinate or length: one decimal, no trailing ".0".
void appendCoordinate(std::string& page, double value);
// A value of our own with a fixed number of decimals, with a "+" before a positive value
// when signed: the labels of axis ticks.
std::string fixedText(double value, int decimals, bool withSign);
// sum / count with decimals places, rounded half away from zero on the exact quotient
// as in CARDBOOK's reports; "-" when count is 0.
std::string averageText(std::int64_t sum, std::int64_t count, int decimals);
// The same, signed: "+0.45", "-0.20", "0.00" for a difference to par.
std::string signedAverageText(std::int64_t sum, std::int64_t count, int decimals);
// "ALICE", "ALICE and BEN", "ALICE, BEN and CORA".
std::string joinedWords(const std::vector<std::string>& words);
PageText joinedTexts(const std::vector<PageText>& words);
// "76.4 (12)": an average of round totals with 1 decimal and the number of rounds; "-"
// when there are none.
std::string averageAndCountText(std::int64_t sum, std::int64_t count);
// "1 round", "66 rounds".
std::string roundsText(std::uint64_t count);
