// A real browser for the page tests: headless Chromium (Debian's package chromium) driven
// through its DevTools protocol over a pipe. It opens a page file in a fresh, empty
// profile, waits until the page has loaded, and reports what a person would notice: the
// problems the browser logged (failed loads, console errors, script errors), every URL the
// page asked for, whether anything is wider than the window, where elements stand, and a
// screenshot of the whole page at one pixel per CSS pixel, and how many pages it prints on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The first element a CSS selector selects, in CSS pixels from the top left of the page.
struct PageBox {
    int count = 0;  // how many elements the selector selects
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct PageRendering {
    std::vector<std::string> problems;  // empty when the page loaded cleanly
    std::vector<std::string> requests;  // the URLs asked for, the page itself first
    double windowWidth = 0;             // the width of the window's content area
    double documentWidth = 0;           // the scroll width of the page
    double documentHeight = 0;
    std::vector<PageBox> boxes;  // one per selector asked for, in order
    // Texts of inline SVG that the SVG's edge cuts, and pairs of texts of one SVG that lie
    // over each other ("first / second").
    std::vector<std::string> clippedTexts;
    std::vector<std::string> overlappingTexts;
    std::vector<std::uint8_t> png;  // the whole page
    int printedPages = 0;           // the pages the page prints on, as the browser prints it
    // What each expression asked for gave, evaluated in the page at its final size: the
    // text of a string, or the JSON of another value.
    std::vector<std::string> values;
    // The same for the expressions asked for in print: evaluated with the page laid out as
    // printed (print media, a window as wide as an A4 page within the page's margins).
    std::vector<std::string> printValues;
};

// The width and the height of an A4 page within the chart page's margins of 11 mm, in CSS
// pixels (96 to the inch).
inline constexpr double printedPageWidth = (210 - 22) / 25.4 * 96;
inline constexpr double printedPageHeight = (297 - 22) / 25.4 * 96;

// The browser program, or empty when it is not installed.
std::string chromiumProgram();

// Renders the page file in a window width CSS pixels wide, and evaluates the expressions
// (JavaScript) in it. Returns false, with the reason in failure, when the browser could not
// be started or did not answer in time.
bool renderPage(const std::string& pageFile, int width, const std::vector<std::string>& selectors,
                PageRendering& rendering, std::string& failure,
                const std::vector<std::string>& expressions = {},
                const std::vector<std::string>& printExpressions = {});
