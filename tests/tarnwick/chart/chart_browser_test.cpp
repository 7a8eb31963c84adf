// The demo course's chart page in a real browser, after the demo's import of today's rounds
// into an archive that ends years before: headless Chromium loads it without a problem and
// asks for nothing but the page, at a desktop's 1280 pixels and a phone's 390. It checks
// what a new user looks for: the years without rounds cut out of the time axis and no line
// across them, each player in one colour on every page, the weather cells of one or two
// rounds not shaded, the charts' text readable on the phone, the par drawn over the dots
// and lines; nothing wider than the window, no text cut by a chart's edge or lying over
// another, every charted player's colour drawn in each chart, and two printed pages. The
// test is skipped, saying why, where Chromium is not installed; scripts/test installs it
// when run as root.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tarnwick/chart/chart_page.h"
#include "tarnwick/chart/chart_style.h"
#include "tests/support/chart_samples.h"
#include "tests/support/headless_browser.h"
#include "tests/support/png_image.h"
#include "tests/support/scratch_dir.h"

namespace {

using Json = nlohmann::json;

const std::vector<std::string> chartIds = {"scoring-chart", "index-chart", "holes-chart",
                                           "score-classes-chart", "weather-chart"};
const std::vector<int> windowWidths = {1280, 390};

// The plot frames of the charts, then the boxes the charts scroll in.
std::vector<std::string> chartSelectors() {
    std::vector<std::string> selectors;
    selectors.reserve(2 * chartIds.size());
    for (const std::string& id : chartIds) {
        selectors.push_back("#" + id + " .plot-frame");
    }
    for (const std::string& id : chartIds) {
        selectors.push_back("figure:has(#" + id + ") > .chart-box");
    }
    return selectors;
}

// The charts on a time axis: the plot's width, the widest gap between two neighbouring
// marks, the breaks, and the lines whose extent spans a break.
const std::string timeAxisFacts = R"((() => {
  const facts = {};
  for (const id of ['scoring-chart', 'index-chart']) {
    const svg = document.getElementById(id);
    const centre = e => { const r = e.getBoundingClientRect(); return r.left + r.width / 2; };
    const xs = [...svg.querySelectorAll('circle.round, circle.month, circle.index-point')]
      .map(centre).sort((a, b) => a - b);
    let widest = 0;
    for (let i = 1; i < xs.length; ++i) widest = Math.max(widest, xs[i] - xs[i - 1]);
    const breaks = [...svg.querySelectorAll('.axis-break')].map(b => {
      const r = b.getBoundingClientRect();
      return {left: r.left, right: r.right, title: b.textContent}; });
    const crossing = [...svg.querySelectorAll('polyline')].filter(p => {
      const r = p.getBoundingClientRect();
      return breaks.some(b => r.left < b.left && r.right > b.right); }).length;
    facts[id] = {plotWidth: svg.querySelector('.plot-frame').getBoundingClientRect().width,
                 widestGap: widest, marks: xs.length, breaks, crossing,
                 ticks: [...svg.querySelectorAll('text.tick[text-anchor=middle]')]
                   .map(t => t.textContent)};
  }
  return JSON.stringify(facts); })())";

// Each player's colour as the page shows it: the key in the players' table and the line of
// the scoring chart's legend.
const std::string playerColourFacts = R"((() => {
  const keys = {}, lines = {};
  for (const row of document.querySelectorAll('#players-table tbody tr'))
    keys[row.querySelector('th').textContent.trim()] =
      getComputedStyle(row.querySelector('.key')).backgroundColor;
  for (const label of document.querySelectorAll('#scoring-chart .legend text')) {
    const mark = label.previousElementSibling;
    if (mark && mark.classList.contains('legend-line'))
      lines[label.textContent] = getComputedStyle(mark).stroke;
  }
  return JSON.stringify({keys, lines}); })())";

// The weather cells: shaded or not, their tooltip, and where they are.
const std::string weatherCellFacts = R"((() => JSON.stringify(
  [...document.querySelectorAll('#weather-chart rect.cell')].map(cell => {
    const r = cell.getBoundingClientRect();
    return {few: cell.classList.contains('few'), fill: cell.getAttribute('fill'),
            title: cell.querySelector('title').textContent,
            left: r.left + scrollX, top: r.top + scrollY, width: r.width, height: r.height}; })
  .concat([{legend: [...document.querySelectorAll('#weather-chart .legend text')]
    .map(t => t.textContent).join(' ')}])))())";

// The size at which each text of the charts renders, in CSS pixels.
const std::string chartTextSizes = R"((() => JSON.stringify(
  [...document.querySelectorAll('svg.chart text')].filter(t => t.textContent.trim())
    .map(t => { const m = t.getScreenCTM();
                return parseFloat(getComputedStyle(t).fontSize) * Math.hypot(m.a, m.b); })))())";

// For the scoring and the index chart: how many marks or lines the par line crosses where
// it can be seen, and at how many of those points the par line is what lies on top.
const std::string parLineFacts = R"((() => {
  const facts = {};
  for (const id of ['scoring-chart', 'index-chart']) {
    const svg = document.getElementById(id);
    const par = svg.querySelector(':scope > line.par-line');
    const y = par.getBoundingClientRect().top + par.getBoundingClientRect().height / 2;
    const box = svg.parentElement.getBoundingClientRect();
    let crossings = 0, onTop = 0;
    for (const mark of svg.querySelectorAll('circle.round, circle.index-point')) {
      const r = mark.getBoundingClientRect();
      const x = r.left + r.width / 2;
      if (r.top > y || r.bottom < y || x < box.left + 3 || x > box.right - 3) continue;
      ++crossings;
      // The line is dashed: one of seven points a pixel apart lies on a dash.
      if ([-3, -2, -1, 0, 1, 2, 3].some(dx => document.elementFromPoint(x + dx, y) === par)) ++onTop;
    }
    facts[id] = {crossings, onTop};
  }
  return JSON.stringify(facts); })())";

struct DemoRendering {
    ChartFigures figures;
    PageRendering rendering;
    std::vector<Json> facts;  // one per expression
};

// Renders the page of the demo course after its import, with the selection given, in a
// window width pixels wide, and reads the facts the expressions give.
void renderDemoPage(int width, DemoRendering& demo, const std::vector<std::string>& expressions,
                    const ChartSelection& selection = {}) {
    ScratchDir scratch;
    demo.figures = figuresOf(demoRecordsFileAfterImport(today()), selection);
    writeWholeFile(scratch.path / "BRAMBLE.html", chartPage(demo.figures, "BRAMBLE.REC"));
    std::string failure;
    ASSERT_TRUE(renderPage((scratch.path / "BRAMBLE.html").string(), width, chartSelectors(),
                           demo.rendering, failure, expressions))
        << failure;
    EXPECT_TRUE(demo.rendering.problems.empty()) << testing::PrintToString(demo.rendering.problems);
    ASSERT_EQ(demo.rendering.values.size(), expressions.size());
    for (const std::string& value : demo.rendering.values) {
        demo.facts.push_back(Json::parse(value));
    }
}

#define SKIP_WITHOUT_BROWSER()                                                               \
    if (chromiumProgram().empty()) {                                                         \
        GTEST_SKIP() << "headless Chromium is not installed (Debian package chromium); run " \
                        "scripts/test as root to install it";                                \
    }

TEST(ChartInBrowser, TheDemoPageLoadsWithoutAProblemAsksForNothingElseAndPrintsOnTwoPages) {
    SKIP_WITHOUT_BROWSER();
    ScratchDir scratch;
    writeWholeFile(scratch.path / "BRAMBLE.html",
                   chartPage(figuresOf(demoRecordsFileAfterImport(today())), "BRAMBLE.REC"));
    PageRendering rendering;
    std::string failure;
    ASSERT_TRUE(renderPage((scratch.path / "BRAMBLE.html").string(), 1280, {}, rendering, failure))
        << failure;
    EXPECT_TRUE(rendering.problems.empty()) << testing::PrintToString(rendering.problems);
    EXPECT_EQ(rendering.requests,
              std::vector<std::string>{"file://" + (scratch.path / "BRAMBLE.html").string()});
    EXPECT_GE(rendering.printedPages, 1);
    EXPECT_LE(rendering.printedPages, 2);
}

TEST(ChartInBrowser, YearsWithoutARoundAreCutOutOfTheTimeAxisAndNoLineCrossesThem) {
    SKIP_WITHOUT_BROWSER();
    for (int width : windowWidths) {
        SCOPED_TRACE(width);
        DemoRendering demo;
        renderDemoPage(width, demo, {timeAxisFacts});
        ASSERT_EQ(demo.facts.size(), 1u);
        for (const std::string id : {"scoring-chart", "index-chart"}) {
            SCOPED_TRACE(id);
            const Json& chart = demo.facts[0][id];
            ASSERT_GT(chart["marks"].get<int>(), 100);
            // No stretch between two marks takes more than a fifth of the plot.
            EXPECT_LE(chart["widestGap"].get<double>(), chart["plotWidth"].get<double>() / 5);
            // The one break: from the archive's last round of 1993 to today's.
            ASSERT_EQ(chart["breaks"].size(), 1u);
            EXPECT_NE(chart["breaks"][0]["title"].get<std::string>().find(
                          "No round between 2 August 1993 and "),
                      std::string::npos);
            EXPECT_LT(chart["breaks"][0]["right"].get<double>() -
                          chart["breaks"][0]["left"].get<double>(),
                      chart["plotWidth"].get<double>() / 20);
            EXPECT_EQ(chart["crossing"].get<int>(), 0);
            const std::vector<std::string> ticks = chart["ticks"];
            EXPECT_EQ(ticks.front(), "1991");
            EXPECT_EQ(ticks.back(), std::to_string(today().year));
        }
    }
}

TEST(ChartInBrowser, EachPlayerHasOneColourOnEveryPageAndPlayersOfAPageDiffer) {
    SKIP_WITHOUT_BROWSER();
    const std::vector<ChartSelection> selections = {
        {},
        {namedPlayers({"ALICE", "BEN"}), std::nullopt},
        {namedPlayers({"BEN", "DAN", "EVELYN"}), std::nullopt}};
    std::map<std::string, std::string> seen;  // a player's colour on the pages before
    for (const ChartSelection& selection : selections) {
        SCOPED_TRACE(testing::PrintToString(selection.players));
        DemoRendering demo;
        renderDemoPage(1280, demo, {playerColourFacts}, selection);
        ASSERT_EQ(demo.facts.size(), 1u);
        const std::map<std::string, std::string> keys = demo.facts[0]["keys"];
        const std::map<std::string, std::string> lines = demo.facts[0]["lines"];
        EXPECT_EQ(keys.size(), demo.figures.charted.size());
        std::vector<std::string> colours;
        for (const auto& [name, colour] : keys) {
            EXPECT_EQ(lines.at(name), colour) << name;
            auto before = seen.try_emplace(name, colour).first;
            EXPECT_EQ(before->second, colour) << name;
            colours.push_back(colour);
        }
        std::sort(colours.begin(), colours.end());
        EXPECT_EQ(std::unique(colours.begin(), colours.end()), colours.end());
    }
    EXPECT_EQ(seen.size(), 6u);  // every golfer of the demo
}

TEST(ChartInBrowser, WeatherCellsOfFewerThanThreeRoundsAreHatchedNotShaded) {
    SKIP_WITHOUT_BROWSER();
    DemoRendering demo;
    renderDemoPage(1280, demo, {weatherCellFacts});
    ASSERT_EQ(demo.facts.size(), 1u);
    Json cells = demo.facts[0];
    ASSERT_FALSE(cells.empty());
    const std::string legend = cells.back()["legend"];
    cells.erase(cells.size() - 1);
    EXPECT_NE(legend.find("fewer than 3 rounds: not shaded"), std::string::npos) << legend;
    RgbImage image;
    std::string failure;
    ASSERT_TRUE(decodePng(demo.rendering.png, image, failure)) << failure;
    int fewCells = 0;
    for (const Json& cell : cells) {
        const std::string title = cell["title"];
        std::smatch count;
        const bool rounds = std::regex_search(title, count, std::regex(R"(over (\d+) round)"));
        const bool few = rounds && std::stoi(count[1]) < 3;
        EXPECT_EQ(cell["few"].get<bool>(), few) << title;
        if (!few) {
            continue;
        }
        ++fewCells;
        EXPECT_EQ(cell["fill"], "url(#few-rounds)") << title;
        // Inside the cell nothing but the hatching, white and the dark figures: no colour.
        const int left = static_cast<int>(cell["left"].get<double>()) + 2;
        const int top = static_cast<int>(cell["top"].get<double>()) + 2;
        const int width = static_cast<int>(cell["width"].get<double>()) - 4;
        const int height = static_cast<int>(cell["height"].get<double>()) - 4;
        int coloured = 0;
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                const std::uint8_t* pixel =
                    &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 3];
                const int spread = std::max({pixel[0], pixel[1], pixel[2]}) -
                                   std::min({pixel[0], pixel[1], pixel[2]});
                coloured += spread > 16 ? 1 : 0;
            }
        }
        EXPECT_EQ(coloured, 0) << title;
        EXPECT_GT(countColour(image, left, top, width, height, fewRoundsHatching.red,
                              fewRoundsHatching.green, fewRoundsHatching.blue, 24),
                  20)
            << title;
    }
    EXPECT_GE(fewCells, 3);  // ALICE in the wet at 21 knots and more, and others
}

TEST(ChartInBrowser, AtLeast95PerCentOfTheChartsTextIsNinePixelsOrMoreOnAPhone) {
    SKIP_WITHOUT_BROWSER();
    for (int width : windowWidths) {
        SCOPED_TRACE(width);
        DemoRendering demo;
        renderDemoPage(width, demo, {chartTextSizes});
        ASSERT_EQ(demo.facts.size(), 1u);
        const std::vector<double> sizes = demo.facts[0];
        ASSERT_GT(sizes.size(), 300u);
        const auto readable =
            std::count_if(sizes.begin(), sizes.end(), [](double size) { return size >= 9 - 1e-6; });
        EXPECT_GE(static_cast<double>(readable), 0.95 * static_cast<double>(sizes.size()))
            << "smallest " << *std::min_element(sizes.begin(), sizes.end());
    }
}

TEST(ChartInBrowser, TheParLineIsDrawnOverTheDotsAndLines) {
    SKIP_WITHOUT_BROWSER();
    for (int width : windowWidths) {
        SCOPED_TRACE(width);
        DemoRendering demo;
        renderDemoPage(width, demo, {parLineFacts});
        ASSERT_EQ(demo.facts.size(), 1u);
        for (const std::string id : {"scoring-chart", "index-chart"}) {
            const Json& chart = demo.facts[0][id];
            EXPECT_GT(chart["crossings"].get<int>(), 0) << id;
            EXPECT_EQ(chart["onTop"], chart["crossings"]) << id;
        }
    }
}

TEST(ChartInBrowser, EachChartAreaHoldsPixelsOfEveryChartedPlayersColour) {
    SKIP_WITHOUT_BROWSER();
    DemoRendering demo;
    renderDemoPage(1280, demo, {});
    RgbImage image;
    std::string failure;
    ASSERT_TRUE(decodePng(demo.rendering.png, image, failure)) << failure;
    EXPECT_EQ(image.width, 1280);
    ASSERT_EQ(demo.rendering.boxes.size(), 2 * chartIds.size());
    for (std::size_t chart = 0; chart < chartIds.size(); ++chart) {
        const PageBox& area = demo.rendering.boxes[chart];
        ASSERT_EQ(area.count, 1) << chartIds[chart];
        ASSERT_GT(area.width * area.height, 10000) << chartIds[chart];
        for (const PlayerFigures* player : chartedPlayers(demo.figures)) {
            const RgbColour& colour = playerColour(*player);
            int pixels = countColour(image, static_cast<int>(area.left), static_cast<int>(area.top),
                                     static_cast<int>(area.width), static_cast<int>(area.height),
                                     colour.red, colour.green, colour.blue, 6);
            EXPECT_GE(pixels, 60) << chartIds[chart] << ", " << player->name;
        }
    }
}

TEST(ChartInBrowser, NothingIsWiderThanTheWindowAndNoTextIsCutOrCovered) {
    SKIP_WITHOUT_BROWSER();
    for (int width : windowWidths) {
        SCOPED_TRACE(width);
        DemoRendering demo;
        renderDemoPage(width, demo, {});
        const PageRendering& rendering = demo.rendering;
        EXPECT_LE(rendering.documentWidth, rendering.windowWidth);
        EXPECT_EQ(rendering.windowWidth, width);
        // The boxes the charts scroll in fit the window; a chart wider than its box scrolls.
        for (std::size_t chart = chartIds.size(); chart < rendering.boxes.size(); ++chart) {
            const PageBox& box = rendering.boxes[chart];
            ASSERT_EQ(box.count, 1) << chartIds[chart - chartIds.size()];
            EXPECT_GE(box.left, 0);
            EXPECT_LE(box.left + box.width, rendering.windowWidth)
                << chartIds[chart - chartIds.size()];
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
