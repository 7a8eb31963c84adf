// The figures of the chart page are CARDBOOK's: for each charted player, the real CARDBOOK
// runs in a pseudo-terminal on the same archive with that player's name, and every figure
// of the page's tables that its totals report also prints is compared with the report:
// the rounds, the averages of each hole, nine and round, the best and worst rounds, the
// hardest holes of the handicap column, the par classes, the score-class counts and the
// averages by wind and condition; the rounds ringed on the scoring chart are those of its
// Hall of Fame report, club for club. The Players section shows what tarnwick players
// prints for the same player. On the demo course and on a small archive of our own with
// the odd rounds a long archive collects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/course_files.h"
#include "tarnwick/chart/chart_page.h"
#include "tests/support/chart_samples.h"
#include "tests/support/command_run.h"
#include "tests/support/game_files.h"
#include "tests/support/page_document.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/text_lines.h"
#include "tools/demo_course.h"

namespace {

const std::string allPlayersQuestion = "Include rounds for all players in stats printout (y/n)?";
const std::string namePrompt = "Name of player to include: ";

// What CARDBOOK's totals report <course>.s says of one player's rounds, as it prints it.
struct TotalsReport {
    std::string rounds;
    std::vector<std::string> holeAverages;      // holes 1 to 18
    std::vector<int> handicaps;                 // holes 1 to 18
    std::vector<std::vector<int>> classCounts;  // holes 1 to 18: the report's eight counts
    std::string outAverage, inAverage, totalAverage;
    std::string best, worst;  // the totals of the Best: and Worst: lines under TOTAL
    std::string parClasses;   // "Par 3s = 3.04, Par 4s = 4.07, Par 5s = 5.04"
    std::vector<std::vector<std::string>> weather;  // bands 1 to 3 and TOTAL; Dry .. TOTAL
};

int countAt(const std::string& line, std::size_t column, std::size_t width) {
    std::string field = column - 1 < line.size() ? trimmed(line.substr(column - 1, width)) : "";
    return field.empty() ? 0 : std::stoi(field);
}

// The figures between the bars of a line of the wind and condition table.
std::vector<std::string> weatherCells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = line.find('|');
    while (start != std::string::npos) {
        std::size_t end = line.find('|', start + 1);
        cells.push_back(trimmed(line.substr(
            start + 1, end == std::string::npos ? std::string::npos : end - start - 1)));
        start = end;
    }
    return cells;
}

TotalsReport readTotalsReport(const std::filesystem::path& file) {
    TotalsReport report;
    std::vector<std::string> lines = reportFileLines(file);
    bool afterTotal = false;
    for (const std::string& line : lines) {
        std::string text = trimmed(line);
        if (text.rfind("Totals for ", 0) == 0) {
            report.rounds = text.substr(11, text.find(' ', 11) - 11);
        } else if (line.size() >= 70 && std::isdigit(static_cast<unsigned char>(line[2])) &&
                   line.substr(3, 1) == " ") {
            report.holeAverages.push_back(trimmed(line.substr(8, 7)));
            report.handicaps.push_back(countAt(line, 16, 6));
            report.classCounts.push_back({countAt(line, 22, 8), countAt(line, 30, 7),
                                          countAt(line, 37, 8), countAt(line, 45, 6),
                                          countAt(line, 51, 6), countAt(line, 57, 7),
                                          countAt(line, 64, 7), countAt(line, 71, 7)});
        } else if (line.rfind("OUT ", 0) == 0) {
            report.outAverage = trimmed(line.substr(8));
        } else if (line.rfind("IN ", 0) == 0) {
            report.inAverage = trimmed(line.substr(8));
        } else if (line.rfind("TOTAL ", 0) == 0) {
            report.totalAverage = trimmed(line.substr(8));
            afterTotal = true;
        } else if (afterTotal && text.rfind("Best: ", 0) == 0) {
            report.best = text.substr(6, text.find(' ', 6) - 6);
        } else if (afterTotal && text.rfind("Worst: ", 0) == 0) {
            report.worst = text.substr(7, text.find(' ', 7) - 7);
            afterTotal = false;
        } else if (text.rfind("Par 3s = ", 0) == 0) {
            report.parClasses = text;
        } else if (text.rfind("Wind ", 0) == 0 || text.rfind("TOTAL |", 0) == 0) {
            report.weather.push_back(weatherCells(line));
        }
    }
    return report;
}

// Runs CARDBOOK on the course in directory for one player and reads its totals report.
TotalsReport cardbookReport(const std::filesystem::path& directory, const std::string& course,
                            const std::string& player) {
    PtyRun run =
        runInPty(programPath("CARDBOOK"), {course}, directory.string(),
                 {{allPlayersQuestion, "n"}, {namePrompt, player + "\r"}, {namePrompt, "\r"}});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    return readTotalsReport(directory / totalsReportName(course));
}

const char* const monthNames[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};

// The entries of CARDBOOK's Hall of Fame report <course>.H, each as "club on day": the
// club as the page names it, the day in the page's words ("4 July 1993"); a hole club's
// entry once for each of its holes.
std::multiset<std::string> hallOfFameEntries(const std::filesystem::path& file) {
    const std::pair<const char*, const char*> clubs[] = {
        {"Hole-in-One", "Hole-in-One Club"},   {"Double Eagle", "Double Eagle Club"},
        {"Three Eagles", "Three Eagles Club"}, {"No Bogeys", "No Bogeys Club"},
        {"Dream Nine", "Dream Nine Club"},     {"Sub-60", "Sub-60 Club"},
        {"Feathers", "Feathers-a-Flyin' Club"}};
    std::multiset<std::string> entries;
    std::string club;
    const std::regex day(R"( on (\d+)/(\d+)/(\d+) by )");
    for (const std::string& line : reportFileLines(file)) {
        if (line.rfind("     ", 0) != 0 || line.find(" Club") != std::string::npos) {
            for (const auto& [heading, name] : clubs) {
                club = line.find(heading) != std::string::npos ? name : club;
            }
            continue;
        }
        std::smatch date;
        if (std::regex_search(line, date, day)) {
            entries.insert(club + " on " + date[2].str() + " " +
                           monthNames[std::stoi(date[1]) - 1] + " " + date[3].str());
        }
    }
    return entries;
}

// The same of the rounds the scoring chart rings for a player, from their tooltips:
// "ALICE, 4 July 1993: 66. Hall of Fame: Hole-in-One Club (holes 3 and 7), No Bogeys Club".
std::multiset<std::string> ringedEntries(const PageDocument& page, const std::string& name) {
    std::multiset<std::string> entries;
    const std::regex club(R"(([A-Z][A-Za-z0-9'-]*(?: [A-Za-z0-9'-]+)* Club)(?: \(([^)]*)\))?)");
    for (const std::string& title :
         textsOf(page, "//s:svg[@id='scoring-chart']//s:circle[@class='round']/s:title")) {
        const std::string prefix = name + ", ";
        const std::size_t fame = title.find(". Hall of Fame: ");
        if (title.rfind(prefix, 0) != 0 || fame == std::string::npos) {
            continue;
        }
        const std::string day = title.substr(prefix.size(), title.find(':') - prefix.size());
        const std::string clubs = title.substr(fame + 16);
        for (auto at = std::sregex_iterator(clubs.begin(), clubs.end(), club);
             at != std::sregex_iterator(); ++at) {
            const std::string clubName = (*at)[1];
            const std::string detail = (*at)[2];
            // A hole club has an entry for each hole: "hole 7", "holes 3 and 7".
            const std::regex hole(R"(\d+)");
            const auto times =
                clubName == "Hole-in-One Club" || clubName == "Double Eagle Club"
                    ? std::distance(std::sregex_iterator(detail.begin(), detail.end(), hole),
                                    std::sregex_iterator())
                    : 1;
            for (std::ptrdiff_t i = 0; i < times; ++i) {
                std::string entry = clubName;
                entry += " on ";
                entry += day;
                entries.insert(entry);
            }
        }
    }
    return entries;
}

// What tarnwick players prints of one player of the course in directory.
nlohmann::json playersEntry(const std::filesystem::path& directory, const std::string& course,
                            const std::string& player) {
    CommandRun run =
        runCommand(programPath("tarnwick"), {"players", course, "-p", player, "--format", "json"},
                   directory.string());
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    nlohmann::json document = nlohmann::json::parse(run.standardOutput);
    EXPECT_EQ(document["players"].size(), 1u);
    return document["players"].empty() ? nlohmann::json::object() : document["players"][0];
}

// "1992-10-28" in the page's words, "28 October 1992".
std::string dayInWords(const std::string& iso) {
    return std::to_string(std::stoi(iso.substr(8, 2))) + " " +
           monthNames[std::stoi(iso.substr(5, 2)) - 1] + " " + iso.substr(0, 4);
}

// The page's Players table against tarnwick players and CARDBOOK's totals report.
void comparePlayersTable(const std::filesystem::path& directory, const std::string& course,
                         const PageDocument& page, const std::string& name,
                         const TotalsReport& report) {
    std::vector<std::string> row = tableRow(page, "players-table", name);
    ASSERT_EQ(row.size(), 7u);
    nlohmann::json entry = playersEntry(directory, course, name);
    const auto index = entry["index"].is_null() ? std::string("-") : entry["index"].dump();
    EXPECT_EQ(row,
              (std::vector<std::string>{
                  std::to_string(entry["rounds"].get<int>()), entry["average"].dump(),
                  std::to_string(entry["best_total"].get<int>()), dayInWords(entry["best_date"]),
                  std::to_string(entry["worst_total"].get<int>()), dayInWords(entry["worst_date"]),
                  index}));
    EXPECT_EQ(row[0], report.rounds);
    EXPECT_EQ(row[1], report.totalAverage);
    EXPECT_EQ(row[2], report.best);
    EXPECT_EQ(row[4], report.worst);
}

// A share in per cent with one decimal, rounded half up, worked out here from the counts.
std::string percent(int count, int rounds) {
    if (count == 0) {
        return "0";
    }
    long tenths = (2L * 1000 * count + rounds) / (2L * rounds);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string averageOf(const std::string& cell) {
    return cell.substr(0, cell.find(' '));
}

// The report's figures against those of the page, for each charted player; famed counts
// the Hall of Fame entries the page and the reports share.
void comparePageWithReports(const std::filesystem::path& directory, const std::string& course,
                            const ChartFigures& figures, const PageDocument& page,
                            std::size_t& famed) {
    for (const PlayerFigures* player : chartedPlayers(figures)) {
        const std::string& name = player->name;
        SCOPED_TRACE(name);
        TotalsReport report = cardbookReport(directory, course, name);
        ASSERT_EQ(report.holeAverages.size(), 18u);
        ASSERT_EQ(report.weather.size(), 4u);

        // The Hall of Fame: the rounds ringed are the report's, club for club.
        const std::multiset<std::string> ringed = ringedEntries(page, name);
        EXPECT_EQ(ringed, hallOfFameEntries(directory / hallOfFameReportName(course)));
        famed += ringed.size();
        comparePlayersTable(directory, course, page, name, report);

        // Scoring: the rounds, their average, the best and worst totals.
        std::vector<std::string> players =
            textsOf(page, "//h:table[@id='scoring-table']/h:thead/h:tr/h:th");
        auto column = static_cast<std::size_t>(std::find(players.begin(), players.end(), name) -
                                               players.begin());
        ASSERT_LT(column, players.size());
        EXPECT_EQ(tableRow(page, "scoring-table", "All rounds")[column - 1],
                  report.totalAverage + " (" + report.rounds + ")");
        EXPECT_EQ(tableRow(page, "scoring-table", "Best round")[column - 1], report.best);
        EXPECT_EQ(tableRow(page, "scoring-table", "Worst round")[column - 1], report.worst);

        // Holes: the averages laid out as a scorecard, the three hardest in bold.
        std::vector<std::string> expected(report.holeAverages.begin(),
                                          report.holeAverages.begin() + 9);
        expected.push_back(report.outAverage);
        expected.insert(expected.end(), report.holeAverages.begin() + 9, report.holeAverages.end());
        expected.push_back(report.inAverage);
        expected.push_back(report.totalAverage);
        EXPECT_EQ(tableRow(page, "holes-table", name), expected);
        std::vector<int> hardestHoles;
        std::vector<std::string> hardestAverages;
        for (int rank = 1; rank <= 3; ++rank) {
            for (std::size_t h = 0; h < 18; ++h) {
                if (report.handicaps[h] == rank) {
                    hardestHoles.push_back(static_cast<int>(h + 1));
                    hardestAverages.push_back(report.holeAverages[h]);
                }
            }
        }
        std::vector<std::string> marked =
            textsOf(page, "//h:table[@id='holes-table']/h:tbody/h:tr[h:th='" + name +
                              "']/h:td[@class='marked']");
        std::sort(hardestAverages.begin(), hardestAverages.end());
        std::sort(marked.begin(), marked.end());
        EXPECT_EQ(marked, hardestAverages);
        // "ALICE: 13 (+0.21), 18 (+0.21) and 8 (+0.14). Average on par 3s 3.04, ..."
        std::vector<std::string> notes =
            textsOf(page, "//h:ul[@class='notes']/h:li[starts-with(., '" + name + ":')]");
        ASSERT_EQ(notes.size(), 1u);
        std::string named = notes[0].substr(0, notes[0].find(". Average"));
        std::vector<int> namedHoles;
        std::smatch hole;
        for (auto at = named.cbegin();
             std::regex_search(at, named.cend(), hole, std::regex(R"((\d+) \()"));
             at = hole[0].second) {
            namedHoles.push_back(std::stoi(hole[1]));
        }
        EXPECT_EQ(namedHoles, hardestHoles) << notes[0];
        std::string parClasses = report.parClasses;  // "Par 3s = 3.04, Par 4s = ..."
        for (const char* par : {"3", "4", "5"}) {
            std::string label = std::string("Par ") + par + "s = ";
            std::string value = parClasses.substr(parClasses.find(label) + label.size(), 4);
            EXPECT_NE(notes[0].find(std::string("on par ") + par + "s " + value), std::string::npos)
                << notes[0];
        }

        // Score classes: the report's counts as shares of the rounds.
        const int rounds = std::stoi(report.rounds);
        const char* classes[] = {"Eagles or better", "Birdies", "Pars", "Bogeys",
                                 "Double bogeys or worse"};
        for (int c = 0; c < 5; ++c) {
            std::vector<std::string> shares;
            for (std::size_t h = 0; h < 18; ++h) {
                const std::vector<int>& counts = report.classCounts[h];
                // Double eagles and eagles; birdies; pars; bogeys; the rest. The others of
                // the report are strokes 4 or more from par: the page puts those under par
                // with the eagles, which the figures count apart.
                int farUnder = player->farUnderPar[h + 1];
                int count = c == 0   ? counts[0] + counts[1] + farUnder
                            : c == 4 ? counts[5] + counts[6] + counts[7] - farUnder
                                     : counts[static_cast<std::size_t>(c) + 1];
                shares.push_back(percent(count, rounds));
            }
            EXPECT_EQ(tableRow(page, "score-classes-table", classes[c], name), shares)
                << classes[c];
        }

        // Weather: the report's cells, row totals and column totals.
        const char* bands[] = {"0-10 kts", "11-20 kts", "21+ kts", "All winds"};
        for (std::size_t band = 0; band < 4; ++band) {
            std::vector<std::string> cells = tableRow(page, "weather-table", bands[band], name);
            ASSERT_EQ(cells.size(), 4u) << bands[band];
            std::vector<std::string> averages;
            averages.reserve(cells.size());
            for (const std::string& cell : cells) {
                averages.push_back(cell == "-" ? std::string("----") : averageOf(cell));
            }
            EXPECT_EQ(averages, report.weather[band]) << bands[band];
        }
    }
}

// The page of the course in directory, against CARDBOOK's reports of each charted player,
// who share at least leastFamed entries of the Hall of Fame.
void checkCourse(const std::filesystem::path& directory, const std::string& course,
                 std::size_t players, std::size_t leastFamed) {
    ChartFigures figures = figuresOf(readWholeFile(directory / recordsFileName(course)));
    ASSERT_EQ(chartedPlayers(figures).size(), players);
    PageDocument page;
    readPage(page, chartPage(figures, recordsFileName(course)));
    ASSERT_TRUE(page.wellFormed) << page.problems;
    std::size_t famed = 0;
    comparePageWithReports(directory, course, figures, page, famed);
    EXPECT_GE(famed, leastFamed);
}

TEST(ChartReports, TheDemoPageShowsCardbooksFiguresForEachPlayer) {
    ScratchDir scratch;
    ASSERT_TRUE(layDemoCourse(scratch.path));
    // Without today's results CARDBOOK goes straight to the statistics.
    std::filesystem::remove(scratch.path / "BRAMBLE.RES");
    checkCourse(scratch.path, "BRAMBLE", 6, 5);
}

TEST(ChartReports, OddRoundsOfALongArchiveGiveCardbooksFiguresToo) {
    // A hole in one on a par 5 and a 9 on a par 5 (both among CARDBOOK's others), a round
    // in a condition outside the table, one with a date off the calendar, a round in
    // every wind band, and a total equal on two rounds.
    std::vector<StoredRound> rounds;
    for (int i = 0; i < 6; ++i) {
        StoredRound round;
        round.name = i % 3 == 0 ? "MAX" : "IDA";
        round.day = static_cast<std::uint8_t>(1 + i);
        round.windSpeed = static_cast<std::uint8_t>(i * 6);
        round.condition = static_cast<std::uint8_t>(i % 3);
        round.scores[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(round.scores[static_cast<std::size_t>(i)] + 1);
        rounds.push_back(round);
    }
    rounds[1].scores[3] = 1;              // IDA: a hole in one on the par-5 4th
    rounds[2].scores[8] = 9;              // IDA: 4 over on the par-5 9th
    rounds[4].condition = 3;              // IDA: a condition CARDBOOK's table has no cell for
    rounds[5].month = 13;                 // IDA: a date off the calendar
    rounds[3].scores = rounds[0].scores;  // MAX: two equal rounds
    ScratchDir scratch;
    writeWholeFile(scratch.path / "Heath.H18", Bytes{'H', '1', '8', 0});
    writeWholeFile(scratch.path / "Heath.REC",
                   recordsFileBytes("SAMPLE HEATH", standardPars(), rounds));
    checkCourse(scratch.path, "Heath", 2, 1);
}

}  // namespace
