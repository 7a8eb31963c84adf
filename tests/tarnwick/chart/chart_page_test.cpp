// The chart page read back by an XML reader: well formed, self-contained, every chart
// there with its title, description, axes and legend, as many points, bars, segments and
// cells as the figures ask for, and tables of the right shape; the page of a large
// archive drawn by months and kept small; the game's text escaped.
#include "tarnwick/chart/chart_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tarnwick/chart/score_classes_chart.h"
#include "tests/support/chart_samples.h"
#include "tests/support/game_files.h"
#include "tests/support/page_document.h"
#include "tools/round_generator.h"

namespace {

// The charts drawn on a plot, and the ones drawn a second time for a phone.
const std::vector<std::string> chartIds = {"scoring-chart",       "index-chart",
                                           "holes-chart",         "holes-chart-narrow",
                                           "score-classes-chart", "score-classes-chart-narrow"};

// The weather's maps, one drawing each, and the scale under them.
std::string maps() {
    // XPath of the container that holds the six maps and their scale. Callers append a step to it,
    // as in maps() + "//s:rect[@class='scale-bar']", so it has to stay a plain path.
    return "//h:div[@class='maps' and @id='weather-chart']";
}

// An absolute path to one drawing by its id. It has to begin with exactly two slashes: the
// figcaption check cuts the first one off with substr(1) to make a child step of it.
std::string svg(const std::string& id) {
    return "//s:svg[@id='" + id + "']";
}

// The figures are kept beside the page made from them, so that a test can work out how many marks
// to expect from the same numbers the page was drawn from.
struct DemoPage {
    ChartFigures figures;
    std::string text;
    PageDocument page;
    DemoPage() {
        // No players and no date are named here, so the page covers the whole demo archive: 320
        // rounds by six players.
        figures = figuresOf(demoRecordsFile());
        text = chartPage(figures, "BRAMBLE.REC");
        readPage(page, text);
    }
};

TEST(ChartPage, TheDemoPageIsWellFormedXml) {
    DemoPage demo;
    EXPECT_TRUE(demo.page.wellFormed) << demo.page.problems;
    EXPECT_EQ(countOf(demo.page, "/h:html/h:head/h:meta[@charset='utf-8']"), 1);
    // Two charts of time, two drawings each of the holes and score classes, a map for each
    // of the six players and its scale.
    EXPECT_EQ(countOf(demo.page, "//s:svg"), 2 + 2 + 2 + 6 + 1);
}

// The input has two faults that HTML forgives and XML does not: &nbsp; is not among the five
// entities XML predefines, and <br> is still open when </p> comes.
TEST(ChartPage, TheXmlReaderRefusesWhatIsNotWellFormed) {
    // The check of the demo page is only as good as its power to see a fault.
    PageDocument page;
    readPage(page, "<html xmlns=\"http://www.w3.org/1999/xhtml\"><p>&nbsp;<br></p></html>");
    EXPECT_FALSE(page.wellFormed);
    EXPECT_FALSE(page.problems.empty());
}

TEST(ChartPage, ThePageRunsNoScriptAndLoadsNothingFromAnywhere) {
    DemoPage demo;
    EXPECT_EQ(countOf(demo.page,
                      "//h:script | //s:script | //h:link | //h:img | //h:iframe | "
                      "//h:object | //h:embed | //s:image | //s:use | //s:foreignObject"),
              0);
    // The local-name() test also catches an href with a prefix, such as xlink:href. In XPath a
    // namespace declaration is no attribute, so the xmlns addresses that XHTML and SVG require do
    // not trip the '://' test. A link within the page would fail as well, since the mere presence
    // of an href counts.
    EXPECT_EQ(countOf(demo.page,
                      "//@src | //@href | //@*[local-name()='href'] | "
                      "//@*[contains(., '://')] | //@*[starts-with(name(), 'on')]"),
              0);
    // The style sheet names no file: no url() but the page's own gradient, no @import and
    // no font to fetch.
    std::vector<std::string> styles = textsOf(demo.page, "//h:style");
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(styles[0].find("url("), std::string::npos);
    EXPECT_EQ(styles[0].find("@import"), std::string::npos);
    EXPECT_EQ(styles[0].find("@font-face"), std::string::npos);
    // The drawings may refer to gradients and patterns through the fill attribute, but just to
    // these two fragments of the page itself. A new one has to be added here.
    for (const std::string& fill : textsOf(demo.page, "//@fill[starts-with(., 'url(')]")) {
        EXPECT_TRUE(fill == "url(#heat-scale)" || fill == "url(#few-rounds)") << fill;
    }
}

TEST(ChartPage, TheTopNamesTheCourseThePlayersAndTheSpanOfDates) {
    DemoPage demo;
    EXPECT_EQ(textsOf(demo.page, "//h:header/h:h1"), std::vector<std::string>{"Bramble Links"});
    std::vector<std::string> summary = textsOf(demo.page, "//h:header/h:p[1]");
    ASSERT_EQ(summary.size(), 1u);
    // The six counts below add up to the total: 66 + 59 + 57 + 56 + 46 + 36 = 320. The bytes C2 B7
    // are the middle dot in UTF-8.
    EXPECT_EQ(summary[0],
              "All 320 rounds of the archive, played by ALICE, CORA, FRANKLIN, BEN, EVELYN and "
              "DAN, from 2 March 1991 to 2 August 1993 \xC2\xB7 par 72");
    EXPECT_EQ(textsOf(demo.page, "//h:ul[@class='players']/h:li"),
              (std::vector<std::string>{
                  "ALICE 66 rounds, average 73.0", "CORA 59 rounds, average 91.1",
                  "FRANKLIN 57 rounds, average 76.5", "BEN 56 rounds, average 73.5",
                  "EVELYN 46 rounds, average 82.4", "DAN 36 rounds, average 99.5"}));
    // The demo archive has exactly the six players that a page charts by default, so nobody is
    // left for this paragraph.
    EXPECT_EQ(countOf(demo.page, "//h:p[@class='others']"), 0);

    // Named players: their rounds among the archive's, and the others named.
    PageDocument four;
    // The names are given in lower case and come back as the archive spells them. Their rounds are
    // 66 + 59 + 57 + 56 = 238, which turns the opening words from "All 320 rounds" to a part of
    // the archive's.
    readPage(
        four,
        chartPage(figuresOf(demoRecordsFile(),
                            {namedPlayers({"alice", "cora", "franklin", "ben"}), std::nullopt}),
                  "BRAMBLE.REC"));
    EXPECT_EQ(textsOf(four, "//h:header/h:p[1]"),
              std::vector<std::string>{
                  "238 of the archive's 320 rounds, played by ALICE, CORA, FRANKLIN and BEN, "
                  "from 2 March 1991 to 2 August 1993 \xC2\xB7 par 72"});
}

TEST(ChartPage, EveryChartHasATitleADescriptionAxesAndALegend) {
    DemoPage demo;
    // The ids are read from the page rather than from chartIds, so the maps and their scale are
    // held to the same rules as the charts drawn on a plot.
    for (const std::string& id : textsOf(demo.page, "//s:svg/@id")) {
        SCOPED_TRACE(id);
        EXPECT_EQ(countOf(demo.page, svg(id) + "/s:title[@id='" + id + "-title']"), 1);
        EXPECT_EQ(countOf(demo.page, svg(id) + "/s:desc[@id='" + id + "-desc']"), 1);
        EXPECT_EQ(countOf(demo.page, svg(id) + "[@role='img']"), 1);
        // With one slash cut off, the path reads //h:figure[h:div/s:svg[@id='...']]/h:figcaption:
        // the drawing must sit directly in a div that is a direct child of the figure.
        EXPECT_EQ(countOf(demo.page, "//h:figure[h:div" + svg(id).substr(1) + "]/h:figcaption"), 1);
    }
    for (const std::string& id : chartIds) {
        EXPECT_GE(countOf(demo.page, svg(id) + "//s:rect[@class='plot-frame']"), 1) << id;
    }
    // The players, and the par on the charts of time, and the Hall of Fame on the scoring.
    for (const auto& [id, entries] :
         {std::pair{"scoring-chart", 8}, {"index-chart", 7}, {"holes-chart", 6}}) {
        EXPECT_EQ(countOf(demo.page, svg(id) + "//s:text[@class='axis-title']"), 2) << id;
        // The scoring chart's 8 entries are six players, the par and the Hall of Fame; the index
        // chart's 7 are six players and the par; the holes chart has the players alone.
        EXPECT_EQ(countOf(demo.page, svg(id) + "/s:g[@class='legend']/s:text"), entries) << id;
    }
    EXPECT_EQ(countOf(demo.page, svg("holes-chart-narrow") + "/s:g[@class='legend']/s:text"), 6);
    for (const std::string id : {"scoring-chart", "index-chart", "holes-chart"}) {
        EXPECT_GE(countOf(demo.page, svg(id) + "//s:text[@class='tick']"), 3) << id;
    }
    // The colours of this chart stand for classes of score, not for players, so its legend does
    // not grow with the number of players.
    EXPECT_EQ(countOf(demo.page, svg("score-classes-chart") + "/s:g[@class='legend']/s:text"),
              chartClassCount);
    EXPECT_EQ(countOf(demo.page, maps() + "//s:rect[@class='scale-bar']"), 1);
    // Years on the time axis of rounds from March 1991 to August 1993: 1991 at the first
    // round, then the first days of 1992 and 1993.
    EXPECT_EQ(textsOf(demo.page,
                      svg("scoring-chart") + "//s:text[@class='tick' and @text-anchor='middle']"),
              (std::vector<std::string>{"1991", "1992", "1993"}));
}

TEST(ChartPage, TheChartsDrawAPointPerRoundABarPerHoleAndPlayerAndACellPerWeather) {
    DemoPage demo;
    const ChartFigures& figures = demo.figures;
    // The counts below hold just while rounds are drawn singly. Above singleRoundLimit the chart
    // has circles of class "month" instead, and this stops the test before it reports misleading
    // counts.
    ASSERT_FALSE(figures.monthly);
    // One circle for each round of the archive, which also means that every demo round has a date
    // on the calendar: an undated round counts in the totals but is not placed in time.
    EXPECT_EQ(countOf(demo.page, svg("scoring-chart") + "//s:circle[@class='round']"), 320);
    EXPECT_EQ(countOf(demo.page, svg("scoring-chart") + "//s:polyline[@class='trend']"), 6);
    // Asking for a group without a class leaves out the legend, which has an entry for the par of
    // its own, and so counts just the line across the plot.
    EXPECT_EQ(
        countOf(demo.page, svg("scoring-chart") + "/s:g[not(@class)]/s:line[@class='par-line']"),
        1);
    EXPECT_EQ(countOf(demo.page, svg("holes-chart") + "//s:rect[@class='bar']"), 18 * 6);
    EXPECT_EQ(countOf(demo.page, svg("holes-chart") + "//s:text[@class='hole-par']"), 18);

    // A class with no rounds on a hole gets no rectangle, so the expected number is not 18 holes
    // times classes times players but the number of counts above zero.
    int segments = 0;
    for (const PlayerFigures* player : chartedPlayers(figures)) {
        for (int h = 1; h <= holeCount; ++h) {
            for (std::int64_t count : chartClassCounts(*player, h)) {
                segments += count > 0 ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(countOf(demo.page, svg("score-classes-chart") + "//s:rect[@class='segment']"),
              segments);
    EXPECT_EQ(countOf(demo.page, maps() + "//s:rect[starts-with(@class, 'cell')]"), 6 * 16);
    // A tooltip on every point, bar, segment and cell; the rings of the Hall of Fame let
    // the pointer through to their round's.
    EXPECT_EQ(countOf(demo.page,
                      "//s:circle[not(s:title) and not(@class='fame') and "
                      "not(ancestor::s:g[@class='legend'])] | //s:rect[@class='bar' and "
                      "not(s:title)] | //s:rect[starts-with(@class, 'cell') and not(s:title)]"),
              0);
}

TEST(ChartPage, ThePlayersSectionSaysTheIndexIsNoOfficialHandicapAndPairsEveryTwoPlayers) {
    DemoPage demo;
    std::vector<std::vector<std::string>> players = tableRows(demo.page, "players-table");
    ASSERT_EQ(players.size(), 6u);
    EXPECT_EQ(players[0], (std::vector<std::string>{"ALICE", "66", "73.0", "61", "28 October 1991",
                                                    "80", "2 July 1991", "-1.6"}));
    std::vector<std::string> explanation = textsOf(demo.page, "//h:p[@class='explanation']");
    ASSERT_EQ(explanation.size(), 1u);
    EXPECT_NE(explanation[0].find("at most par + 5"), std::string::npos);
    EXPECT_NE(explanation[0].find("It is not an official handicap."), std::string::npos);
    std::vector<std::string> pairs;
    const std::vector<std::vector<std::string>> rows = tableRows(demo.page, "head-to-head-table");
    // A row holds the pair, four gross figures, four net figures and a tenth cell. The comparison
    // below takes cells 1 to 8 and leaves the tenth alone.
    for (const std::vector<std::string>& row : rows) {
        ASSERT_EQ(row.size(), 10u);
        pairs.push_back(row[0]);
    }
    // The figures of head to head as they are, gross and net.
    const HeadToHead aliceAndCora = headToHead(demo.figures.sharedDays, 0, 1);
    // These two conditions make sure the demo data can tell the columns apart: some days have net
    // results, but fewer than have gross ones, so net figures printed under gross headings would
    // show.
    ASSERT_GT(aliceAndCora.netDays, 0u);
    ASSERT_LT(aliceAndCora.netDays, aliceAndCora.days);
    EXPECT_EQ(std::vector<std::string>(rows[0].begin() + 1, rows[0].begin() + 9),
              (std::vector<std::string>{
                  std::to_string(aliceAndCora.days), std::to_string(aliceAndCora.wins),
                  std::to_string(aliceAndCora.ties), std::to_string(aliceAndCora.losses),
                  std::to_string(aliceAndCora.netDays), std::to_string(aliceAndCora.netWins),
                  std::to_string(aliceAndCora.netTies), std::to_string(aliceAndCora.netLosses)}));
    // Six players make 6 * 5 / 2 = 15 pairs. Each pair is listed once, under the player charted
    // earlier: five rows for ALICE, then CORA's begin with FRANKLIN.
    ASSERT_EQ(pairs.size(), 15u);
    EXPECT_EQ(std::vector<std::string>(pairs.begin(), pairs.begin() + 6),
              (std::vector<std::string>{"ALICE against CORA", "ALICE against FRANKLIN",
                                        "ALICE against BEN", "ALICE against EVELYN",
                                        "ALICE against DAN", "CORA against FRANKLIN"}));
    EXPECT_EQ(pairs.back(), "EVELYN against DAN");
    // The index at the end of each year and now; now is the Players section's.
    EXPECT_EQ(tableRow(demo.page, "index-table", "Now"),
              (std::vector<std::string>{"-1.6", "13.4", "-0.5", "-0.1", players[4].back(),
                                        players[5].back()}));
    EXPECT_EQ(tableRows(demo.page, "index-table").size(), 4u);  // 1991 to 1993, and now
}

// The labelled lines of a y axis, from the lowest value: each label's value ("par" is 0, "+0.2"
// 0.2, "50 %" 50) and where its line is.
std::vector<std::pair<double, double>> yTicks(const PageDocument& page, const std::string& axis) {
    std::vector<std::pair<double, double>> ticks;
    // The brackets matter: "(path)[2]" is the second tick of the whole axis, while "path[2]" would
    // count anew within each parent element.
    const std::string group = "(" + axis + "/s:g[@class='y-tick'])";
    for (int i = 1; i <= countOf(page, group); ++i) {
        const std::string at = group + "[" + std::to_string(i) + "]";
        const std::vector<std::string> label = textsOf(page, at + "/s:text");
        const std::vector<std::string> y = textsOf(page, at + "/s:line/@y1");
        // EXPECT and not ASSERT, since GoogleTest's ASSERT macros return without a value and do
        // not compile in a function that returns one. The condition below then skips a malformed
        // tick.
        EXPECT_EQ(label.size(), 1u);
        EXPECT_EQ(y.size(), 1u);
        if (label.size() == 1 && y.size() == 1) {
            // std::stod takes a leading sign and number and ignores what follows, so "+0.2" and
            // "50 %" need no treatment. It throws where no number starts, which is why "par" is
            // handled apart and why a minus on an axis must be the ASCII hyphen.
            ticks.emplace_back(label[0] == "par" ? 0 : std::stod(label[0]), std::stod(y[0]));
        }
    }
    // Sorted by value, so the order in which the page writes its ticks does not matter to the
    // callers.
    std::sort(ticks.begin(), ticks.end());
    return ticks;
}

TEST(ChartPage, EveryYAxisIsLabelledAtRoundStepsEvenlySpaced) {
    // CORA's holes since June 1992 lie 0.7 to 1.44 over par; the demo's index runs from 13
    // down below par.
    ChartFigures figures =
        figuresOf(demoRecordsFile(), {namedPlayers({"CORA"}), RoundDate{1992, 6, 1}});
    PageDocument cora;
    readPage(cora, chartPage(figures, "BRAMBLE.REC"));
    DemoPage demo;
    for (const PageDocument* page : {&cora, &demo.page}) {
        // The list gathers one path for each y axis, and every path must lead to the ticks of a
        // single axis. Ticks of two axes mixed together would give repeated values and a step of
        // zero.
        std::vector<std::string> axes = {svg("scoring-chart") + "/s:g",
                                         svg("index-chart") + "/s:g"};
        // Each row of holes, each player's strip of score classes.
        for (const auto& [id, group] : {std::pair{"holes-chart", "plot"},
                                        {"holes-chart-narrow", "plot"},
                                        {"score-classes-chart", "strip"},
                                        {"score-classes-chart-narrow", "strip"}}) {
            const std::string groups = "(" + svg(id) + "//s:g[@class='" + group + "'])";
            for (int i = 1; i <= countOf(*page, groups); ++i) {
                axes.push_back(groups + "[" + std::to_string(i) + "]");
            }
        }
        // CORA's page: scoring and index, one row of holes, two rows in the narrow drawing, then
        // one strip of score classes in each of two drawings, 7 in all. The demo's six players
        // have six strips in each, 17 in all. Without this count, a renamed class would leave axes
        // unchecked in silence.
        EXPECT_EQ(axes.size(), page == &cora ? 2u + 1 + 2 + 1 + 1 : 2u + 1 + 2 + 6 + 6);
        for (const std::string& axis : axes) {
            SCOPED_TRACE(axis);
            const std::vector<std::pair<double, double>> ticks = yTicks(*page, axis);
            ASSERT_GE(ticks.size(), 3u);
            const double step = ticks[1].first - ticks[0].first;
            // In SVG y grows downwards, so the lower value has the larger y and the difference is
            // taken the other way round from that of the values.
            const double spacing = ticks[0].second - ticks[1].second;
            // 1, 2 or 5 times a power of ten.
            const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
            // A step of 0.2 has the logarithm -0.7, so the power is 0.1 and the multiple 2. The
            // 1e-9 added above is for steps such as 0.3 - 0.2, which comes out a hair under 0.1:
            // rounded down to the next power, it could give a multiple of 10 and fail.
            const double multiple = step / power;
            EXPECT_TRUE(std::abs(multiple - 1) < 1e-6 || std::abs(multiple - 2) < 1e-6 ||
                        std::abs(multiple - 5) < 1e-6)
                << step;
            for (std::size_t i = 1; i < ticks.size(); ++i) {
                EXPECT_NEAR(ticks[i].first - ticks[i - 1].first, step, 1e-9) << i;
                EXPECT_NEAR(ticks[i - 1].second - ticks[i].second, spacing, 0.11) << i;
                // Even spacing is not enough: a label must itself be a multiple of the step.
                // Labels 0.5, 0.7 and 0.9 are evenly spaced, but 0.5 / 0.2 is 2.5, which rounds to
                // 3 and gives 0.6.
                EXPECT_NEAR(std::round(ticks[i].first / step) * step, ticks[i].first, 1e-9) << i;
            }
        }
    }
    // The labels of round totals are whole strokes, however narrow the range of totals.
    for (const std::pair<double, double>& tick : yTicks(cora, svg("scoring-chart") + "/s:g")) {
        EXPECT_EQ(tick.first, std::round(tick.first));
    }
}

TEST(ChartPage, EachTableHasARowPerYearHoleClassAndWind) {
    DemoPage demo;
    std::vector<std::vector<std::string>> years = tableRows(demo.page, "scoring-table");
    std::vector<std::string> headings;
    for (const std::vector<std::string>& row : years) {
        headings.push_back(row[0]);
        // A heading and a cell for each of the six players, in the rows of best and worst rounds
        // as well.
        EXPECT_EQ(row.size(), 7u);
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"1991", "1992", "1993", "All rounds",
                                                  "Best round", "Worst round"}));
    std::vector<std::vector<std::string>> holes = tableRows(demo.page, "holes-table");
    ASSERT_EQ(holes.size(), 7u);  // the par and six players
    for (const std::vector<std::string>& row : holes) {
        // The heading, the 18 holes and three further cells. The row of the par has to fill them
        // too, or the columns would shift.
        EXPECT_EQ(row.size(), 1u + 18u + 3u);
    }
    // Each player takes one row more than there are classes.
    EXPECT_EQ(tableRows(demo.page, "score-classes-table").size(), 6u * (1 + chartClassCount));
    EXPECT_EQ(tableRows(demo.page, "weather-table").size(), 6u * 5u);
}

TEST(ChartPage, ALargeArchiveIsDrawnByMonthsAndSaysSo) {
    // Two players' rounds of about a hundred years: some 2,400 months.
    HoleCard pars = demoCoursePars();
    ChartFigures figures;
    // With the players named, one pass over the rounds is enough, so the rounds are added once and
    // the figures finished straight away. Rounds the generator gives to other players pass through
    // without being charted.
    beginChartFigures(figures, demoCourseTitle, pars,
                      {namedPlayers({"ALICE", "BEN"}), std::nullopt});
    // The fixed seed gives the same rounds on every run.
    RoundGenerator generator = makeRoundGenerator(RoundMix::realistic, 7, pars);
    for (int i = 0; i < 20000; ++i) {
        addRoundToChart(figures, RecordedRound{roundRecordBytes(nextRound(generator))});
    }
    finishChartFigures(figures);
    ASSERT_TRUE(figures.monthly);
    PageDocument page;
    readPage(page, chartPage(figures, "BENCH.REC"));
    ASSERT_TRUE(page.wellFormed) << page.problems;
    // A month is drawn once for each player who has rounds in it, so the months are added up by
    // player and not merged.
    std::size_t months = 0;
    for (const PlayerFigures* player : chartedPlayers(figures)) {
        months += player->months.size();
    }
    EXPECT_EQ(countOf(page, svg("scoring-chart") + "//s:circle[@class='month']"),
              static_cast<int>(months));
    EXPECT_EQ(countOf(page, svg("scoring-chart") + "//s:circle[@class='round']"), 0);
    std::vector<std::string> caption =
        textsOf(page, "//h:figure[h:div/s:svg[@id='scoring-chart']]/h:figcaption");
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_NE(caption[0].find("too many to draw one by one: each dot is a player's average "
                              "for a month"),
              std::string::npos);
}

TEST(ChartPage, MoreMonthsThanAPageHoldsAreDrawnByQuarters) {
    // Six players' rounds of about a hundred years, some 7,100 months, in as many passes as
    // the figures ask for.
    HoleCard pars = demoCoursePars();
    ChartFigures figures;
    beginChartFigures(figures, demoCourseTitle, pars, {});
    // Each call makes a new generator from the same seed, because a later pass must see the very
    // rounds of the first. Carrying one generator on would feed different rounds to the second
    // pass, and the figures would not belong to the players chosen in the first.
    auto addEveryRound = [&] {
        RoundGenerator generator = makeRoundGenerator(RoundMix::realistic, 7, pars);
        for (int i = 0; i < 20000; ++i) {
            addRoundToChart(figures, RecordedRound{roundRecordBytes(nextRound(generator))});
        }
    };
    addEveryRound();
    // With no players named, who is charted may not be settled until the whole archive has been
    // counted. The order is fixed: beginNextPass, then every round again, and finishChartFigures
    // after the last pass.
    while (needsAnotherPass(figures)) {
        beginNextPass(figures);
        addEveryRound();
    }
    finishChartFigures(figures);
    ASSERT_EQ(figures.charted.size(), 6u);
    PageDocument page;
    readPage(page, chartPage(figures, "BENCH.REC"));
    std::size_t quarters = 0;
    for (const PlayerFigures* player : chartedPlayers(figures)) {
        std::set<std::int32_t> seen;
        for (const auto& [month, cell] : player->months) {
            // Dividing the month's key by three gives July, August and September one value. The
            // set is new for each player, so two players with rounds in the same quarter count as
            // two dots.
            seen.insert(month / 3);
        }
        quarters += seen.size();
    }
    EXPECT_EQ(countOf(page, svg("scoring-chart") + "//s:circle[@class='month']"),
              static_cast<int>(quarters));
    // Looks for one known quarter, to see that the tooltip names its first and last month, not a
    // single month.
    EXPECT_GE(countOf(page, svg("scoring-chart") +
                                "//s:circle[@class='month']/s:title[contains(., ', July to "
                                "September 1995: ')]"),
              1);
    std::vector<std::string> caption =
        textsOf(page, "//h:figure[h:div/s:svg[@id='scoring-chart']]/h:figcaption");
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_NE(caption[0].find("each dot is a player's average for a quarter"), std::string::npos);
}

TEST(ChartPage, ThePageStaysUnderTwoMegabytesHoweverLongTheArchive) {
    // The most a page can hold: eight players, every month a DOS clock can show, each with
    // rounds; and the most single rounds before the chart turns to months.
    struct Case {
        std::string what;
        std::vector<StoredRound> rounds;
        std::vector<std::string> players;
    };
    const std::vector<std::string> golfers = {"ALICE", "BEN",    "CORA",  "FRANKLIN",
                                              "DAN",   "EVELYN", "GRETA", "HUGO"};
    std::vector<StoredRound> everyMonth;
    for (std::uint16_t year = 1980; year <= 2107; ++year) {
        for (std::uint8_t month = 1; month <= 12; ++month) {
            for (const std::string& name : golfers) {
                StoredRound round;
                round.name = name;
                round.year = year;
                round.month = month;
                // The 28th exists in every month, so no round falls off the calendar.
                round.day = 28;
                everyMonth.push_back(round);
            }
        }
    }
    std::vector<StoredRound> singleRounds;
    // Exactly singleRoundLimit rounds, the most that are still drawn one by one; one more would
    // turn the chart to months.
    for (std::size_t i = 0; i < singleRoundLimit; ++i) {
        StoredRound round;
        round.name = std::string("PLAYER") + static_cast<char>('A' + i % 8) + "X";
        // 24 rounds a year, two a month, the eight names in turn. Round 27, for example, is
        // PLAYERDX in February 1981: 27 % 8 is 3, 27 / 24 is 1, and 27 / 2 % 12 + 1 is 2.
        round.year = static_cast<std::uint16_t>(1980 + i / 24);
        round.month = static_cast<std::uint8_t>(i / 2 % 12 + 1);
        singleRounds.push_back(round);
    }
    std::vector<std::string> singlePlayers;
    // The names must match those built above letter for letter, since a named player without
    // rounds is charted all the same, with none, and the page would be smaller than intended.
    for (char player = 'A'; player < 'A' + 8; ++player) {
        singlePlayers.push_back(std::string("PLAYER") + player + "X");
    }
    for (const Case& c : {Case{"every month", everyMonth, golfers},
                          Case{"single rounds", singleRounds, singlePlayers}}) {
        ChartFigures figures =
            figuresOf(recordsFileBytes("Bramble Links", standardPars(), c.rounds),
                      {namedPlayers(c.players), std::nullopt});
        // Eight players are charted because they are named; without names the page would take six
        // and weigh less.
        ASSERT_EQ(figures.charted.size(), 8u);
        std::string text = chartPage(figures, "BRAMBLE.REC");
        EXPECT_LT(text.size(), 2'000'000u) << c.what;
        // Confirms that the two cases lie on either side of the limit, so that the size is
        // measured for both ways of drawing.
        EXPECT_EQ(figures.monthly, c.what == "every month");
        if (c.what == "every month") {
            // 12,288 months, too many to draw each with its tooltip: a mark for each year.
            PageDocument page;
            readPage(page, text);
            // 1980 to 2107 is 128 years, and each of the eight players has rounds in every one.
            EXPECT_EQ(countOf(page, svg("scoring-chart") + "//s:circle[@class='month']"), 8 * 128);
            std::vector<std::string> caption =
                textsOf(page, "//h:figure[h:div/s:svg[@id='scoring-chart']]/h:figcaption");
            ASSERT_EQ(caption.size(), 1u);
            EXPECT_NE(caption[0].find("each dot is a player's average for a year"),
                      std::string::npos);
        }
    }
}

TEST(ChartPage, TheGamesTextIsEscapedAndReadAsCodePage437) {
    StoredRound round;
    round.name = "R\x82<&>";  // Ré<&>
    // The expected texts below are unescaped because the XML reader has already decoded them. A
    // bare & or < in the page would show up as a page that is not well formed.
    ChartFigures figures = figuresOf(recordsFileBytes("Moor & <Heath>", standardPars(), {round}));
    PageDocument page;
    readPage(page, chartPage(figures, "sub/MOOR&.REC"));
    ASSERT_TRUE(page.wellFormed) << page.problems;
    EXPECT_EQ(textsOf(page, "//h:header/h:h1"), std::vector<std::string>{"Moor & <Heath>"});
    // Byte 82 is é in code page 437, and C3 A9 is the same letter in UTF-8.
    EXPECT_EQ(textsOf(page, "//h:ul[@class='players']/h:li/h:strong"),
              std::vector<std::string>{"R\xC3\xA9<&>"});
    std::vector<std::string> footer = textsOf(page, "//h:footer");
    ASSERT_EQ(footer.size(), 1u);
    EXPECT_NE(footer[0].find("sub/MOOR&.REC"), std::string::npos);
}

TEST(ChartPage, ArchivesWithoutACalendarDateStillGiveAPage) {
    StoredRound round;
    // Month 0 is not on the calendar, so the archive's single round counts in the totals but has
    // no place on a time axis.
    round.month = 0;
    ChartFigures figures = figuresOf(recordsFileBytes("Moor", standardPars(), {round}));
    PageDocument page;
    readPage(page, chartPage(figures, "MOOR.REC"));
    ASSERT_TRUE(page.wellFormed) << page.problems;
    // The two charts of time are left out altogether, not drawn empty.
    EXPECT_EQ(countOf(page, svg("scoring-chart")), 0);
    EXPECT_EQ(countOf(page, svg("index-chart")), 0);
    // What does not depend on dates remains: two drawings each of the holes and the score classes,
    // one map for the one player, and the scale.
    EXPECT_EQ(countOf(page, "//s:svg"), 2 + 2 + 1 + 1);
    // The same five rows for a player as on the demo page, where six players make 30.
    EXPECT_EQ(tableRows(page, "weather-table").size(), 5u);
}

}  // namespace
