// The demo course's chart page in a real browser: headless Chromium loads it without a
// problem and asks for nothing but the page, nothing is wider than the window (a desktop
// one and a phone's), no text is cut by a chart's edge or lies over another, each chart's
// area holds drawn pixels of every charted player's colour, and it prints on two pages. The test is
// skipped, saying why, where Chromium is not installed; scripts/test installs it when run as root.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tarnwick/chart/chart_page.h"
#include "tarnwick/chart/chart_style.h"
#include "tests/support/headless_browser.h"
#include "tests/support/png_image.h"
#include "tests/support/scratch_dir.h"
#include "tests/tarnwick/chart/chart_test_support.h"

namespace {

const std::vector<std::string> chartIds = {"scoring-chart", "holes-chart", "score-classes-chart",
                                           "weather-chart"};

// The plot frames of the four charts, then the four charts.
std::vector<std::string> chartSelectors() {
    std::vector<std::string> selectors;
    selectors.reserve(2 * chartIds.size());
    for (const std::string& id : chartIds) {
        selectors.push_back("#" + id + " .plot-frame");
    }
    for (const std::string& id : chartIds) {
        selectors.push_back("svg#" + id);
    }
    return selectors;
}

// Writes the demo course's page into the scratch directory and renders it.
void renderDemoPage(const ScratchDir& scratch, int width, PageRendering& rendering) {
    ChartFigures figures = figuresOf(demoRecordsFile());
    writeWholeFile(scratch.path / "BRAMBLE.html", chartPage(figures, "BRAMBLE.REC"));
    std::string failure;
    ASSERT_TRUE(renderPage((scratch.path / "BRAMBLE.html").string(), width, chartSelectors(),
                           rendering, failure))
        << failure;
}

#define SKIP_WITHOUT_BROWSER()                                                               \
    if (chromiumProgram().empty()) {                                                         \
        GTEST_SKIP() << "headless Chromium is not installed (Debian package chromium); run " \
                        "scripts/test as root to install it";                                \
    }

TEST(ChartInBrowser, TheDemoPageLoadsWithoutAProblemAsksForNothingElseAndPrintsOnTwoPages) {
    SKIP_WITHOUT_BROWSER();
    ScratchDir scratch;
    PageRendering rendering;
    renderDemoPage(scratch, 800, rendering);
    EXPECT_TRUE(rendering.problems.empty()) << testing::PrintToString(rendering.problems);
    EXPECT_EQ(rendering.requests,
              std::vector<std::string>{"file://" + (scratch.path / "BRAMBLE.html").string()});
    EXPECT_GE(rendering.printedPages, 1);
    EXPECT_LE(rendering.printedPages, 2);
}

TEST(ChartInBrowser, EachChartAreaHoldsPixelsOfEveryPlayersColour) {
    SKIP_WITHOUT_BROWSER();
    ScratchDir scratch;
    PageRendering rendering;
    renderDemoPage(scratch, 800, rendering);
    RgbImage image;
    std::string failure;
    ASSERT_TRUE(decodePng(rendering.png, image, failure)) << failure;
    EXPECT_EQ(image.width, 800);
    ASSERT_EQ(rendering.boxes.size(), 2 * chartIds.size());
    for (std::size_t chart = 0; chart < chartIds.size(); ++chart) {
        const PageBox& area = rendering.boxes[chart];
        ASSERT_EQ(area.count, 1) << chartIds[chart];
        ASSERT_GT(area.width * area.height, 10000) << chartIds[chart];
        for (std::size_t player = 0; player < maxChartedPlayers; ++player) {
            const RgbColour& colour = playerColours[player];
            int pixels = countColour(image, static_cast<int>(area.left), static_cast<int>(area.top),
                                     static_cast<int>(area.width), static_cast<int>(area.height),
                                     colour.red, colour.green, colour.blue, 6);
            EXPECT_GE(pixels, 60) << chartIds[chart] << ", player " << player;
        }
    }
}

TEST(ChartInBrowser, NothingIsWiderThanTheWindowAndNoTextIsCutOrCovered) {
    SKIP_WITHOUT_BROWSER();
    for (int width : {800, 390}) {
        SCOPED_TRACE(width);
        ScratchDir scratch;
        PageRendering rendering;
        renderDemoPage(scratch, width, rendering);
        EXPECT_LE(rendering.documentWidth, rendering.windowWidth);
        EXPECT_EQ(rendering.windowWidth, width);
        for (std::size_t chart = chartIds.size(); chart < rendering.boxes.size(); ++chart) {
            const PageBox& box = rendering.boxes[chart];
            EXPECT_GE(box.left, 0);
            EXPECT_LE(box.left + box.width, rendering.windowWidth) << chartIds[chart - 4];
        }
        EXPECT_TRUE(rendering.clippedTexts.empty())
            << testing::PrintToString(rendering.clippedTexts);
        EXPECT_TRUE(rendering.overlappingTexts.empty())
            << testing::PrintToString(rendering.overlappingTexts);
        // The screenshot's right margin is the page's white: nothing is drawn past it.
        RgbImage image;
        std::string failure;
        ASSERT_TRUE(decodePng(rendering.png, image, failure)) << failure;
        EXPECT_TRUE(allOfColour(image, width - 8, 0, 8, image.height, 255, 255, 255, 0));
    }
}

TEST(ChartInBrowser, APageThatAsksForAMissingFileIsNoticed) {
    SKIP_WITHOUT_BROWSER();
    // The check of the demo page is only as good as its power to see a fault.
    ScratchDir scratch;
    writeWholeFile(scratch.path / "broken.html",
                   std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"/>"
                               "<link rel=\"stylesheet\" href=\"missing.css\"/></head>"
                               "<body><p>x</p></body></html>"));
    PageRendering rendering;
    std::string failure;
    ASSERT_TRUE(renderPage((scratch.path / "broken.html").string(), 800, {}, rendering, failure))
        << failure;
    EXPECT_FALSE(rendering.problems.empty());
    EXPECT_EQ(rendering.requests.size(), 2u);
}

}  // namespace
