// The chart page in a real browser, as a new user sees it: the demo course's page after the
// demo's import of today's rounds into an archive that ends years before, a page of one
// player, one of eight and pages of a narrow and of a wide range of totals, each at a
// desktop's 1280 pixels, a phone's 390 and printed. Headless Chromium loads each without a
// problem and asks for nothing but the page. It checks what a new user looks for: every
// label of every axis the value at its line; the years without rounds cut out of the time
// axis, named in words under it, and no line across them; every cell of every table and
// map on a phone's screen, only the charts of time scrolling sideways; head to head and
// the players' figures printed, each chart whole on a page, the demo on three pages at
// most; each player in a colour of their own on every page; the heading's count of rounds
// among the archive's; the weather cells of one or two rounds not shaded, the charts' text
// readable on the phone, the par drawn over the dots and lines; nothing wider than the
// window, no text cut by a chart's edge or lying over another. The test is skipped, saying
// why, where Chromium is not installed; scripts/test installs it when run as root.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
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

constexpr int desktop = 1280;
constexpr int phone = 390;

// The areas in which each chart draws its players, as the browser lays them out.
const std::vector<std::string> chartAreas = {"#scoring-chart .plot-frame",
                                             "#index-chart .plot-frame", "#holes-chart .plot-frame",
                                             "#score-classes-chart .plot-frame", "#weather-chart"};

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
                 ticks: [...svg.querySelectorAll('g.x-tick text')].map(t => t.textContent)};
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

// The size at which each text of the charts shown renders, in CSS pixels.
const std::string chartTextSizes = R"((() => JSON.stringify(
  [...document.querySelectorAll('svg.chart text')]
    .filter(t => t.textContent.trim() && t.getBoundingClientRect().width > 0)
    .map(t => { const m = t.getScreenCTM();
                return parseFloat(getComputedStyle(t).fontSize) * Math.hypot(m.a, m.b); })))())";

// For the scoring and the index chart: how many marks or lines the par line crosses where
// it can be seen, and at how many of those points the par line is what lies on top.
const std::string parLineFacts = R"((() => {
  const facts = {};
  for (const id of ['scoring-chart', 'index-chart']) {
    const svg = document.getElementById(id);
    const par = svg.querySelector(':scope > g:not([class]) > line.par-line');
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

// Every axis of the charts shown, as drawn: each labelled line (its label, where the line
// and where the label's middle are) and the marks whose value the page states (their value
// as written in their tooltip, and where they stand). A y axis: the values of the rounds,
// the index, the holes' bars, the par and zero lines, a strip's 0 and 100 %; the time axis:
// the days of the rounds.
const std::string axisFacts = R"((() => {
  const box = e => e.getBoundingClientRect();
  const midX = e => { const r = box(e); return r.left + r.width / 2; };
  const midY = e => { const r = box(e); return r.top + r.height / 2; };
  const title = e => { const t = e.querySelector(':scope > title'); return t ? t.textContent : ''; };
  const found = (re, text) => { const m = text.match(re); return m ? m[1] : null; };
  const months = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
                  'September', 'October', 'November', 'December'];
  const dateOf = text => {
    const pad = n => String(n).padStart(2, '0');
    let m = text.match(/(\d{1,2}) ([A-Z][a-z]+) (\d{4})/);
    if (m && months.includes(m[2])) return m[3] + '-' + pad(months.indexOf(m[2]) + 1) + '-' + pad(m[1]);
    m = text.match(/([A-Z][a-z]+) (\d{4})/);
    return m && months.includes(m[1]) ? m[2] + '-' + pad(months.indexOf(m[1]) + 1) + '-15' : null;
  };
  const yTicks = g => [...g.querySelectorAll(':scope > g.y-tick')].map(t => ({
    label: t.querySelector('text').textContent, at: midY(t.querySelector('line')),
    labelAt: midY(t.querySelector('text'))}));
  const axes = [];
  for (const svg of document.querySelectorAll('svg.chart')) {
    if (box(svg).width === 0) continue;
    const id = svg.id;
    if (id === 'scoring-chart' || id === 'index-chart') {
      const body = svg.querySelector(':scope > g:not([class])');
      const marks = [], days = [];
      for (const c of body.querySelectorAll('circle.round, circle.month, circle.index-point')) {
        const t = title(c);
        const value = id === 'scoring-chart' ? found(/: (-?\d+(?:\.\d+)?)(?: over|\.|$)/, t)
                                              : found(/index (-?\d+\.\d)$/, t);
        if (value !== null) marks.push({value, at: midY(c)});
        const date = dateOf(t);
        if (date !== null) days.push({date, at: midX(c)});
      }
      const par = body.querySelector(':scope > line.par-line');
      marks.push({value: id === 'scoring-chart'
                     ? body.querySelector('.par-label').textContent.replace('Par ', '') : '0',
                  at: midY(par)});
      axes.push({chart: id, axis: 'y', ticks: yTicks(body), marks});
      axes.push({chart: id, axis: 'time', days,
                 ticks: [...body.querySelectorAll('g.x-tick')].map(t => ({
                   label: t.querySelector('text').textContent, labelAt: midX(t.querySelector('text')),
                   at: t.querySelector('line') ? midX(t.querySelector('line')) : null}))});
    } else if (id.startsWith('holes-chart')) {
      for (const plot of svg.querySelectorAll('g.plot')) {
        const marks = [...plot.querySelectorAll('rect.bar')].map(b => {
          const value = found(/([+-]?\d+\.\d+) over par/, title(b));
          return {value, at: value.startsWith('-') ? box(b).bottom : box(b).top}; });
        marks.push({value: '0', at: midY(plot.querySelector('line.zero-line'))});
        axes.push({chart: id, axis: 'y', ticks: yTicks(plot), marks});
      }
    } else if (id.startsWith('score-classes-chart')) {
      for (const strip of svg.querySelectorAll('g.strip')) {
        const segments = [...strip.querySelectorAll('rect.segment')].map(box);
        if (!segments.length) continue;
        axes.push({chart: id, axis: 'y', ticks: yTicks(strip), marks: [
          {value: '0', at: Math.max(...segments.map(r => r.bottom))},
          {value: '100', at: Math.min(...segments.map(r => r.top))}]});
      }
    }
  }
  return JSON.stringify(axes); })())";

// The cuts of the scoring chart's time axis as the page names them, the par label and the
// marks around it, and the plot they are drawn in.
const std::string cutFacts = R"((() => {
  const svg = document.getElementById('scoring-chart');
  const box = e => { const r = e.getBoundingClientRect();
                     return {left: r.left, right: r.right, top: r.top, bottom: r.bottom}; };
  return JSON.stringify({
    labels: [...svg.querySelectorAll('text.break-label')].map(t => ({text: t.textContent, box: box(t)})),
    breaks: [...svg.querySelectorAll('rect.axis-break')].map(box),
    par: box(svg.querySelector('.par-label')),
    plot: box(svg.querySelector('.plot-frame')),
    marks: [...svg.querySelectorAll('circle.round, circle.month')].map(box)}); })())";

// On a phone: the cells of the tables and of the maps that lie outside the window, how many
// there are in all, and the boxes that scroll sideways (by the id of what they hold).
const std::string phoneFacts = R"((() => {
  const width = document.documentElement.clientWidth;
  const outside = [];
  let cells = 0;
  for (const cell of document.querySelectorAll(
         'table.figures th, table.figures td, #weather-chart rect.cell, #weather-chart .scale-bar')) {
    const r = cell.getBoundingClientRect();
    if (r.width === 0 && r.height === 0) continue;
    ++cells;
    if (r.left < -0.5 || r.right > width + 0.5)
      outside.push((cell.closest('[id]') || {}).id + ': ' + cell.textContent.slice(0, 40));
  }
  const scrolling = [...document.querySelectorAll('.chart-box, .table-box, .maps')]
    .filter(b => b.scrollWidth > b.clientWidth + 1)
    .map(b => (b.querySelector('[id]') || b).id);
  return JSON.stringify({outside, cells, scrolling}); })())";

// The heading's line under the course's title.
const std::string headingFacts = R"(document.querySelector('header p').textContent)";

// In print: the tables printed, each figure's height and whether it may be broken across
// pages, and the cuts named on the time axis.
const std::string printFacts = R"((() => JSON.stringify({
  tables: [...document.querySelectorAll('table.figures')]
    .filter(t => t.getBoundingClientRect().height > 0).map(t => t.id),
  figures: [...document.querySelectorAll('figure')].map(f => ({
    id: (f.querySelector('svg.chart:not(.narrow-screen)') || {}).id,
    height: f.getBoundingClientRect().height, breakInside: getComputedStyle(f).breakInside})),
  cuts: [...document.querySelectorAll('text.break-label')]
    .filter(t => t.getBoundingClientRect().width > 0).map(t => t.textContent)}))())";

const std::vector<std::string> expressions = {timeAxisFacts,  playerColourFacts, weatherCellFacts,
                                              chartTextSizes, parLineFacts,      axisFacts,
                                              cutFacts,       phoneFacts,        headingFacts};
enum Fact {
    timeAxis,
    playerColours,
    weatherCells,
    textSizes,
    parLine,
    axes,
    cuts,
    onPhone,
    heading
};

// The pages the test renders.
enum class Sample { demo, onePlayer, eightPlayers, narrowRange, wideRange };

std::vector<std::string> ninePlayersButOne() {
    return {"ALICE", "CORA", "FRANKLIN", "BEN", "EVELYN", "GRETA", "HUGO", "IVY"};
}

ChartFigures figuresOfSample(Sample sample) {
    switch (sample) {
        case Sample::demo:
            return figuresOf(demoRecordsFileAfterImport(today()));
        case Sample::onePlayer:
            return figuresOf(demoRecordsFileAfterImport(today()),
                             {namedPlayers({"ALICE"}), std::nullopt});
        case Sample::eightPlayers:
            return figuresOf(nineGolferRecordsFile(today()),
                             {namedPlayers(ninePlayersButOne()), std::nullopt});
        case Sample::narrowRange:
            return figuresOf(rangeRecordsFile(71, 73));
        case Sample::wideRange:
            return figuresOf(rangeRecordsFile(55, 130));
    }
    return {};
}

struct SampleRendering {
    ChartFigures figures;
    PageRendering rendering;
    std::vector<Json> facts;  // one per expression
    Json printed;             // printFacts
    std::string file;         // the page's file, as the browser asked for it
    bool rendered = false;
};

// Each sample rendered once at each width, with every expression: a browser start costs
// a second or two.
const SampleRendering& rendered(Sample sample, int width) {
    static std::map<std::pair<Sample, int>, SampleRendering> renderings;
    static ScratchDir scratch;
    SampleRendering& done = renderings[{sample, width}];
    if (done.rendered) {
        return done;
    }
    done.rendered = true;
    done.figures = figuresOfSample(sample);
    const auto name =
        "page-" + std::to_string(static_cast<int>(sample)) + "-" + std::to_string(width) + ".html";
    writeWholeFile(scratch.path / name, chartPage(done.figures, "BRAMBLE.REC"));
    done.file = (scratch.path / name).string();
    std::string failure;
    EXPECT_TRUE(renderPage(done.file, width, chartAreas, done.rendering, failure, expressions,
                           {printFacts}))
        << failure;
    EXPECT_TRUE(done.rendering.problems.empty()) << testing::PrintToString(done.rendering.problems);
    if (done.rendering.values.size() == expressions.size() &&
        done.rendering.printValues.size() == 1) {
        for (const std::string& value : done.rendering.values) {
            done.facts.push_back(value.front() == '{' || value.front() == '[' ? Json::parse(value)
                                                                              : Json(value));
        }
        done.printed = Json::parse(done.rendering.printValues[0]);
    } else {
        ADD_FAILURE() << "the page gave " << done.rendering.values.size() << " facts";
        done.facts.assign(expressions.size(), Json::object());
    }
    return done;
}

const std::vector<Sample> allSamples = {Sample::demo, Sample::onePlayer, Sample::eightPlayers,
                                        Sample::narrowRange, Sample::wideRange};

std::string sampleName(Sample sample) {
    constexpr const char* names[] = {"demo", "one player", "eight players", "narrow range",
                                     "wide range"};
    return names[static_cast<int>(sample)];
}

#define SKIP_WITHOUT_BROWSER()                                                               \
    if (chromiumProgram().empty()) {                                                         \
        GTEST_SKIP() << "headless Chromium is not installed (Debian package chromium); run " \
                        "scripts/test as root to install it";                                \
    }

// A label's value: "par" is 0, "+0.2" 0.2, "50 %" 50.
double labelValue(std::string label) {
    if (label == "par") {
        return 0;
    }
    label.erase(std::remove(label.begin(), label.end(), '+'), label.end());
    if (std::size_t percent = label.find(" %"); percent != std::string::npos) {
        label.erase(percent);
    }
    return std::stod(label);
}

// Half of the last decimal's unit: how far a written value may be from the exact one.
double writtenPrecision(const std::string& value) {
    std::size_t point = value.find('.');
    return point == std::string::npos
               ? 0
               : 0.5 * std::pow(10.0, -static_cast<double>(value.size() - point - 1));
}

// What is wrong with a y axis: its labels not at round steps evenly spaced, not on their
// lines, or not the value at their line's height, which the marks of known value show.
std::vector<std::string> yAxisFaults(const Json& axis) {
    std::vector<std::string> faults;
    std::vector<std::pair<double, double>> ticks;  // position, value; from the top
    for (const Json& tick : axis["ticks"]) {
        ticks.emplace_back(tick["at"].get<double>(), labelValue(tick["label"]));
        if (std::abs(tick["labelAt"].get<double>() - tick["at"].get<double>()) > 3) {
            faults.push_back("the label " + tick["label"].get<std::string>() + " is off its line");
        }
    }
    std::sort(ticks.begin(), ticks.end());
    if (ticks.size() < 2) {
        return {"fewer than two labelled lines"};
    }
    const double step = ticks[0].second - ticks[1].second;
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double multiple = step / power;
    if (std::abs(multiple - 1) > 1e-6 && std::abs(multiple - 2) > 1e-6 &&
        std::abs(multiple - 5) > 1e-6) {
        faults.push_back("a step of " + std::to_string(step));
    }
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        if (std::abs(ticks[i - 1].second - ticks[i].second - step) > 1e-9) {
            faults.push_back("uneven labels at " + std::to_string(ticks[i].second));
        }
    }
    if (axis["chart"] == "scoring-chart") {
        for (const auto& [at, value] : ticks) {
            if (value != std::round(value)) {
                faults.push_back("a total of " + std::to_string(value) + " strokes");
            }
        }
    }
    // The value at a height, as the outermost labels say.
    const double perPixel =
        (ticks.back().second - ticks.front().second) / (ticks.back().first - ticks.front().first);
    auto valueAt = [&](double at) {
        return ticks.front().second + (at - ticks.front().first) * perPixel;
    };
    for (const auto& [at, value] : ticks) {
        if (std::abs(valueAt(at) - value) > std::abs(perPixel) * 0.6) {
            faults.push_back("the line of " + std::to_string(value) + " is not where it should be");
        }
    }
    if (axis["marks"].size() < 2) {
        faults.emplace_back("fewer than two marks of known value");
    }
    for (const Json& mark : axis["marks"]) {
        const std::string written = mark["value"];
        const double off = std::abs(valueAt(mark["at"].get<double>()) - std::stod(written));
        if (off > writtenPrecision(written) + std::abs(perPixel) * 0.75) {
            faults.push_back("a mark of " + written + " stands at " +
                             std::to_string(valueAt(mark["at"].get<double>())));
        }
    }
    return faults;
}

// What is wrong with a time axis: a year's gridline with a round of that year before it or
// one of the year before after it, a year's label off its line, a run's label that names
// no year of the rounds around it.
std::vector<std::string> timeAxisFaults(const Json& axis) {
    std::vector<std::string> faults;
    std::vector<std::pair<double, std::string>> days;  // position, ISO date
    for (const Json& day : axis["days"]) {
        days.emplace_back(day["at"].get<double>(), day["date"].get<std::string>());
    }
    std::sort(days.begin(), days.end());
    if (days.size() < 2 || axis["ticks"].empty()) {
        return {"no rounds or no years on the time axis"};
    }
    for (const Json& tick : axis["ticks"]) {
        const std::string year = tick["label"];
        const double labelAt = tick["labelAt"];
        if (!tick["at"].is_null()) {
            const double at = tick["at"];
            if (std::abs(labelAt - at) > 2) {
                faults.push_back("the label " + year + " is off its line");
            }
            for (const auto& [x, date] : days) {
                if ((x < at - 1 && date >= year + "-01-01") || (x > at + 1 && date < year)) {
                    faults.push_back("a round of " + date);
                    faults.back() += " on the wrong side of " + year;
                }
            }
            continue;
        }
        std::string before = days.front().second.substr(0, 4);
        std::string after = days.back().second.substr(0, 4);
        for (const auto& [x, date] : days) {
            if (x <= labelAt + 1) {
                before = date.substr(0, 4);
            }
        }
        for (auto day = days.rbegin(); day != days.rend(); ++day) {
            if (day->first >= labelAt - 1) {
                after = day->second.substr(0, 4);
            }
        }
        if (year < before || year > after) {
            faults.push_back("the run's label " + year);
            faults.back() += " among rounds of " + before;
            faults.back() += " to " + after;
        }
    }
    return faults;
}

TEST(ChartInBrowser, EveryPageLoadsWithoutAProblemAndAsksForNothingElse) {
    SKIP_WITHOUT_BROWSER();
    for (Sample sample : allSamples) {
        for (int width : {desktop, phone}) {
            SCOPED_TRACE(sampleName(sample) + " at " + std::to_string(width));
            const SampleRendering& page = rendered(sample, width);
            EXPECT_TRUE(page.rendering.problems.empty());
            EXPECT_EQ(page.rendering.requests, std::vector<std::string>{"file://" + page.file});
        }
    }
}

TEST(ChartInBrowser, EveryLabelOfEveryAxisIsTheValueAtItsLine) {
    SKIP_WITHOUT_BROWSER();
    for (Sample sample : allSamples) {
        for (int width : {desktop, phone}) {
            SCOPED_TRACE(sampleName(sample) + " at " + std::to_string(width));
            const Json& axes = rendered(sample, width).facts[Fact::axes];
            // The two charts of time with an axis each way; a row of holes each, or two; a
            // strip of score classes per player.
            const std::size_t players = rendered(sample, width).figures.charted.size();
            EXPECT_EQ(axes.size(), 4 + (width == desktop ? 1 : 2) + players);
            for (const Json& axis : axes) {
                SCOPED_TRACE(axis["chart"].get<std::string>() + " " +
                             axis["axis"].get<std::string>());
                EXPECT_EQ(axis["axis"] == "time" ? timeAxisFaults(axis) : yAxisFaults(axis),
                          std::vector<std::string>{});
            }
        }
    }
}

TEST(ChartInBrowser, YearsWithoutARoundAreCutOutOfTheTimeAxisNamedUnderItAndNoLineCrossesThem) {
    SKIP_WITHOUT_BROWSER();
    const RoundDate now = today();
    // Whole years from the archive's last round of 1993, 2 August, to today.
    const int years = now.year - 1993 - (now.month < 8 || (now.month == 8 && now.day < 2) ? 1 : 0);
    const std::string cut =
        "1993 \u00B7 " + std::to_string(years) + " years \u00B7 " + std::to_string(now.year);
    for (int width : {desktop, phone}) {
        SCOPED_TRACE(width);
        const SampleRendering& demo = rendered(Sample::demo, width);
        for (const std::string id : {"scoring-chart", "index-chart"}) {
            SCOPED_TRACE(id);
            const Json& chart = demo.facts[Fact::timeAxis][id];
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
            EXPECT_EQ(ticks.back(), std::to_string(now.year));
        }
        // The cut named in words under the break, on screen and in print.
        const Json& facts = demo.facts[Fact::cuts];
        ASSERT_EQ(facts["labels"].size(), 1u);
        EXPECT_EQ(facts["labels"][0]["text"], cut);
        const Json& label = facts["labels"][0]["box"];
        const Json& gap = facts["breaks"][0];
        EXPECT_LE(label["left"].get<double>(), gap["left"].get<double>());
        EXPECT_GE(label["right"].get<double>(), gap["right"].get<double>() - 1);
        EXPECT_GT(label["top"].get<double>(), facts["plot"]["bottom"].get<double>());
        EXPECT_EQ(demo.printed["cuts"], Json::array({cut, cut}));  // scoring and index
        // The rounds after the cut keep clear of the plot's edge and of the par's label,
        // which stands beside the plot.
        const Json& par = facts["par"];
        EXPECT_GE(par["left"].get<double>(), facts["plot"]["right"].get<double>());
        for (const Json& mark : facts["marks"]) {
            EXPECT_LE(mark["right"].get<double>(), facts["plot"]["right"].get<double>() - 6);
        }
    }
}

TEST(ChartInBrowser, OnAPhoneEveryCellOfEveryTableAndMapIsOnTheScreen) {
    SKIP_WITHOUT_BROWSER();
    for (Sample sample : allSamples) {
        SCOPED_TRACE(sampleName(sample));
        const SampleRendering& page = rendered(sample, phone);
        const Json& facts = page.facts[Fact::onPhone];
        EXPECT_GT(facts["cells"].get<int>(), 150);
        EXPECT_EQ(facts["outside"], Json::array());
        // Only the charts of time scroll sideways, in their box.
        for (const Json& scrolling : facts["scrolling"]) {
            EXPECT_TRUE(scrolling == "scoring-chart" || scrolling == "index-chart") << scrolling;
        }
        EXPECT_LE(page.rendering.documentWidth, page.rendering.windowWidth);
        EXPECT_EQ(page.rendering.windowWidth, phone);
    }
}

TEST(ChartInBrowser, ThePrintKeepsHeadToHeadAndThePlayersAndEachChartWholeOnAPage) {
    SKIP_WITHOUT_BROWSER();
    for (Sample sample : {Sample::demo, Sample::onePlayer, Sample::eightPlayers}) {
        SCOPED_TRACE(sampleName(sample));
        const SampleRendering& page = rendered(sample, desktop);
        std::vector<std::string> tables = page.printed["tables"];
        EXPECT_NE(std::find(tables.begin(), tables.end(), "players-table"), tables.end());
        if (page.figures.charted.size() > 1) {
            EXPECT_NE(std::find(tables.begin(), tables.end(), "head-to-head-table"), tables.end());
        }
        ASSERT_GE(page.printed["figures"].size(), 5u);
        for (const Json& figure : page.printed["figures"]) {
            SCOPED_TRACE(figure["id"].dump());
            EXPECT_EQ(figure["breakInside"], "avoid");
            EXPECT_GT(figure["height"].get<double>(), 50);
            EXPECT_LT(figure["height"].get<double>(), printedPageHeight);
        }
        EXPECT_GE(page.rendering.printedPages, 1);
    }
    EXPECT_LE(rendered(Sample::demo, desktop).rendering.printedPages, 3);
}

TEST(ChartInBrowser, EachPlayerHasOneColourOnEveryPageAndPlayersOfAPageDiffer) {
    SKIP_WITHOUT_BROWSER();
    std::map<std::string, std::string> seen;  // a player's colour on the pages before
    for (Sample sample : {Sample::demo, Sample::onePlayer, Sample::eightPlayers}) {
        SCOPED_TRACE(sampleName(sample));
        const SampleRendering& page = rendered(sample, desktop);
        const std::map<std::string, std::string> keys = page.facts[Fact::playerColours]["keys"];
        const std::map<std::string, std::string> lines = page.facts[Fact::playerColours]["lines"];
        EXPECT_EQ(keys.size(), page.figures.charted.size());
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
    EXPECT_EQ(seen.size(), 9u);  // the demo's six golfers and three more
    EXPECT_EQ(rendered(Sample::demo, desktop).figures.charted.size(), 6u);
    EXPECT_EQ(rendered(Sample::eightPlayers, desktop).figures.charted.size(), 8u);
}

TEST(ChartInBrowser, EachChartAreaHoldsPixelsOfEveryChartedPlayersColour) {
    SKIP_WITHOUT_BROWSER();
    for (Sample sample : {Sample::demo, Sample::eightPlayers}) {
        SCOPED_TRACE(sampleName(sample));
        const SampleRendering& page = rendered(sample, desktop);
        RgbImage image;
        std::string failure;
        ASSERT_TRUE(decodePng(page.rendering.png, image, failure)) << failure;
        EXPECT_EQ(image.width, desktop);
        ASSERT_EQ(page.rendering.boxes.size(), chartAreas.size());
        for (std::size_t chart = 0; chart < chartAreas.size(); ++chart) {
            const PageBox& area = page.rendering.boxes[chart];
            ASSERT_GE(area.count, 1) << chartAreas[chart];
            ASSERT_GT(area.width * area.height, 10000) << chartAreas[chart];
            for (const PlayerFigures* player : chartedPlayers(page.figures)) {
                const RgbColour& colour = playerColour(*player);
                int pixels =
                    countColour(image, static_cast<int>(area.left), static_cast<int>(area.top),
                                static_cast<int>(area.width), static_cast<int>(area.height),
                                colour.red, colour.green, colour.blue, 6);
                EXPECT_GE(pixels, 15) << chartAreas[chart] << ", " << player->name;
            }
        }
    }
}

TEST(ChartInBrowser, TheHeadingCountsTheChartedRoundsAmongTheArchives) {
    SKIP_WITHOUT_BROWSER();
    const std::string demo = rendered(Sample::demo, desktop).facts[Fact::heading];
    EXPECT_EQ(demo.rfind("All 322 rounds of the archive, played by ALICE, ", 0), 0u) << demo;
    const std::string one = rendered(Sample::onePlayer, phone).facts[Fact::heading];
    EXPECT_EQ(one.rfind("67 of the archive's 322 rounds, played by ALICE, from ", 0), 0u) << one;
    const std::string eight = rendered(Sample::eightPlayers, desktop).facts[Fact::heading];
    EXPECT_EQ(eight.rfind("322 of the archive's 358 rounds, played by ALICE, CORA, ", 0), 0u)
        << eight;
}

TEST(ChartInBrowser, WeatherCellsOfFewerThanThreeRoundsAreHatchedNotShaded) {
    SKIP_WITHOUT_BROWSER();
    const SampleRendering& demo = rendered(Sample::demo, desktop);
    Json cells = demo.facts[Fact::weatherCells];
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
    for (Sample sample : {Sample::demo, Sample::eightPlayers}) {
        for (int width : {desktop, phone}) {
            SCOPED_TRACE(sampleName(sample) + " at " + std::to_string(width));
            const std::vector<double> sizes = rendered(sample, width).facts[Fact::textSizes];
            ASSERT_GT(sizes.size(), 300u);
            const auto readable = std::count_if(sizes.begin(), sizes.end(),
                                                [](double size) { return size >= 9 - 1e-6; });
            EXPECT_GE(static_cast<double>(readable), 0.95 * static_cast<double>(sizes.size()))
                << "smallest " << *std::min_element(sizes.begin(), sizes.end());
        }
    }
}

TEST(ChartInBrowser, TheParLineIsDrawnOverTheDotsAndLines) {
    SKIP_WITHOUT_BROWSER();
    for (int width : {desktop, phone}) {
        SCOPED_TRACE(width);
        const Json& facts = rendered(Sample::demo, width).facts[Fact::parLine];
        for (const std::string id : {"scoring-chart", "index-chart"}) {
            const Json& chart = facts[id];
            EXPECT_GT(chart["crossings"].get<int>(), 0) << id;
            EXPECT_EQ(chart["onTop"], chart["crossings"]) << id;
        }
    }
}

TEST(ChartInBrowser, NothingIsWiderThanTheWindowAndNoTextIsCutOrCovered) {
    SKIP_WITHOUT_BROWSER();
    for (Sample sample : allSamples) {
        for (int width : {desktop, phone}) {
            SCOPED_TRACE(sampleName(sample) + " at " + std::to_string(width));
            const PageRendering& rendering = rendered(sample, width).rendering;
            EXPECT_LE(rendering.documentWidth, rendering.windowWidth);
            EXPECT_EQ(rendering.windowWidth, width);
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
}

TEST(ChartInBrowser, APageThatAsksForAMissingFileIsNoticed) {
    SKIP_WITHOUT_BROWSER();
    // The check of the pages is only as good as its power to see a fault.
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

TEST(ChartInBrowser, TheAxisCheckSeesALabelThatIsNotTheValueAtItsLine) {
    // The check of the axes is only as good as its power to see a fault: lines 2.5 strokes
    // apart labelled as whole strokes, as 72 for the line at 72.5.
    Json axis = {{"chart", "scoring-chart"},
                 {"axis", "y"},
                 {"ticks", Json::array()},
                 {"marks", Json::array({{{"value", "70"}, {"at", 200.0}},
                                        {{"value", "75"}, {"at", 100.0}}})}};
    for (int i = 0; i <= 4; ++i) {
        const double value = 70 + 2.5 * i;
        axis["ticks"].push_back({{"label", std::to_string(static_cast<int>(value))},
                                 {"at", 200.0 - 50 * i},
                                 {"labelAt", 200.0 - 50 * i}});
    }
    EXPECT_FALSE(yAxisFaults(axis).empty());
    // The same lines labelled with their values on a step of 2 pass.
    for (int i = 0; i <= 4; ++i) {
        axis["ticks"][static_cast<std::size_t>(i)]["label"] = std::to_string(70 + 2 * i);
        axis["ticks"][static_cast<std::size_t>(i)]["at"] = 200.0 - 40 * i;
        axis["ticks"][static_cast<std::size_t>(i)]["labelAt"] = 200.0 - 40 * i;
    }
    EXPECT_EQ(yAxisFaults(axis), std::vector<std::string>{});
    // A year's line with a round of that year before it.
    const Json time = {
        {"chart", "scoring-chart"},
        {"axis", "time"},
        {"days", Json::array({{{"date", "1991-12-30"}, {"at", 90.0}},
                              {{"date", "1992-01-05"}, {"at", 95.0}},
                              {{"date", "1992-03-01"}, {"at", 140.0}}})},
        {"ticks", Json::array({{{"label", "1992"}, {"at", 100.0}, {"labelAt", 100.0}}})}};
    EXPECT_FALSE(timeAxisFaults(time).empty());
}

}  // namespace
