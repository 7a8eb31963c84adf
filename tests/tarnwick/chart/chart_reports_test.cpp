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

// Runs CARDBOOK on the course in directory for one player (all of them when none is given)
// and reads its totals report.
TotalsReport cardbookReport(const std::filesystem::path& directory, const std::string& course,
                            const std::string& player) {
    PtyRun run =
        player.empty()
            ? runInPty(programPath("CARDBOOK"), {course}, directory.string(),
                       {{allPlayersQuestion, "y"}})
            : runInPty(
                  programPath("CARDBOOK"), {course}, directory.string(),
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

// What a subcommand of tarnwick writes as JSON for the course in directory.
nlohmann::json tarnwickJson(const std::filesystem::path& directory,
                            std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--format", "json"});
    CommandRun run = runCommand(programPath("tarnwick"), arguments, directory.string());
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    return run.exitStatus == 0 ? nlohmann::json::parse(run.standardOutput) : nlohmann::json();
}

// The rows of tarnwick holes for one player (null for all together), hole 1 first.
std::vector<nlohmann::json> holesRows(const nlohmann::json& document,
                                      const nlohmann::json& player) {
    std::vector<nlohmann::json> rows;
    for (const nlohmann::json& row : document["holes"]) {
        if (row["player"] == player) {
            rows.push_back(row);
        }
    }
    return rows;
}

// The hole figures of tarnwick holes against a totals report of the same rounds: the
// rounds, each hole's average and rank, and the classes the report's counters make with
// the strokes far under par (farUnderPar, hole h at h - 1).
void compareHolesWithReport(const std::vector<nlohmann::json>& rows, const TotalsReport& report,
                            const std::vector<int>& farUnderPar) {
    ASSERT_EQ(rows.size(), 18u);
    for (std::size_t h = 0; h < 18; ++h) {
        SCOPED_TRACE(h + 1);
        const nlohmann::json& row = rows[h];
        EXPECT_EQ(row["rounds"], std::stoi(report.rounds));
        EXPECT_EQ(row["average"].get<double>(), std::stod(report.holeAverages[h]));
        EXPECT_EQ(row["difficulty_rank"], report.handicaps[h]);
        const std::vector<int>& counts = report.classCounts[h];
        EXPECT_EQ(
            std::vector<int>({row["eagles_or_better"], row["birdies"], row["pars"], row["bogeys"],
                              row["double_bogeys_or_worse"]}),
            std::vector<int>({counts[0] + counts[1] + farUnderPar[h], counts[2], counts[3],
                              counts[4], counts[5] + counts[6] + counts[7] - farUnderPar[h]}));
    }
}

// tarnwick holes, card and trend of one charted player against CARDBOOK's totals report and
// the page's tables of the same rounds, and players against trend.
void compareSubcommandsWithPageAndReport(const std::filesystem::path& directory,
                                         const std::string& course, const PageDocument& page,
                                         const PlayerFigures& player, const TotalsReport& report) {
    const std::string& name = player.name;
    std::vector<int> farUnderPar(player.farUnderPar + 1, player.farUnderPar + 19);
    const std::vector<nlohmann::json> holes =
        holesRows(tarnwickJson(directory, {"holes", course, "-p", name}), name);
    compareHolesWithReport(holes, report, farUnderPar);
    // The page's holes table: the nines and the round between them.
    std::vector<std::string> averages = tableRow(page, "holes-table", name);
    ASSERT_EQ(averages.size(), 21u);
    averages.erase(averages.begin() + 20);
    averages.erase(averages.begin() + 19);
    averages.erase(averages.begin() + 9);
    for (std::size_t h = 0; h < 18; ++h) {
        EXPECT_EQ(holes[h]["average"].get<double>(), std::stod(averages[h])) << h + 1;
    }

    // The card of the player's last round: the averages of every round of the player.
    CommandRun last = runCommand(programPath("tarnwick"),
                                 {"list", course, "-p", name, "--last", "1"}, directory.string());
    const std::vector<std::string> listed = textLines(last.standardOutput);
    ASSERT_EQ(listed.size(), 2u);
    const std::string number = trimmed(listed[1]).substr(0, trimmed(listed[1]).find(' '));
    const nlohmann::json card = tarnwickJson(directory, {"card", course, number});
    ASSERT_EQ(card["holes"].size(), 18u);
    for (std::size_t h = 0; h < 18; ++h) {
        EXPECT_EQ(card["holes"][h]["player_average"], holes[h]["average"]) << h + 1;
    }

    // trend by year: the page's average of each year with its rounds, and its index.
    const nlohmann::json trend = tarnwickJson(directory, {"trend", course, "-p", name});
    std::vector<std::string> players =
        textsOf(page, "//h:table[@id='scoring-table']/h:thead/h:tr/h:th");
    auto column =
        static_cast<std::size_t>(std::find(players.begin(), players.end(), name) - players.begin());
    ASSERT_LT(column, players.size());
    ASSERT_FALSE(trend["periods"].empty());
    std::uint64_t dated = 0;
    for (const nlohmann::json& period : trend["periods"]) {
        const std::string year = period["period"];
        SCOPED_TRACE(year);
        dated += period["rounds"].get<std::uint64_t>();
        EXPECT_EQ(tableRow(page, "scoring-table", year)[column - 1],
                  period["average"].dump() + " (" + period["rounds"].dump() + ")");
        EXPECT_EQ(tableRow(page, "index-table", year)[column - 1],
                  period["index"].is_null() ? "-" : period["index"].dump());
        // players of the same rounds.
        const nlohmann::json entry =
            tarnwickJson(directory, {"players", course, "-p", name, "--since", year + "-01-01",
                                     "--until", year + "-12-31"})["players"][0];
        EXPECT_EQ(entry["average"], period["average"]);
        EXPECT_EQ(entry["best_total"], period["best_total"]);
    }
    EXPECT_EQ(dated + player.undatedRounds, player.summary.rounds);
    if (player.undatedRounds == 0) {
        const nlohmann::json& latest = trend["periods"].back()["index"];
        EXPECT_EQ(tableRow(page, "index-table", "Now")[column - 1],
                  latest.is_null() ? "-" : latest.dump());
    }

    // The clubs that card names for every round of the player on a day of the Hall of Fame
    // report: the report's entries, club for club, a hole club once for each of its holes.
    const std::multiset<std::string> famed =
        hallOfFameEntries(directory / hallOfFameReportName(course));
    std::set<std::string> days;
    for (const std::string& entry : famed) {
        days.insert(entry.substr(entry.find(" on ") + 4));
    }
    std::multiset<std::string> carded;
    for (const std::string& day : days) {
        // "4 July 1993" as 1993-07-04.
        const std::size_t blank = day.find(' ');
        const std::string month = day.substr(blank + 1, day.rfind(' ') - blank - 1);
        const auto monthNumber = std::find(std::begin(monthNames), std::end(monthNames), month) -
                                 std::begin(monthNames) + 1;
        const std::string iso = day.substr(day.rfind(' ') + 1) + (monthNumber < 10 ? "-0" : "-") +
                                std::to_string(monthNumber) + (blank == 1 ? "-0" : "-") +
                                day.substr(0, blank);
        CommandRun rounds = runCommand(programPath("tarnwick"),
                                       {"list", course, "-p", name, "--since", iso, "--until", iso},
                                       directory.string());
        const std::vector<std::string> lines = textLines(rounds.standardOutput);
        for (std::size_t k = 1; k < lines.size(); ++k) {
            const std::string line = trimmed(lines[k]);
            const nlohmann::json clubs =
                tarnwickJson(directory, {"card", course, line.substr(0, line.find(' '))})["clubs"];
            for (const nlohmann::json& club : clubs) {
                const std::string text = club;
                const std::string clubName = text.substr(0, text.find(" ("));
                std::size_t times = 1;
                if (clubName == "Hole-in-One Club" || clubName == "Double Eagle Club") {
                    times = static_cast<std::size_t>(
                        std::count_if(text.begin(), text.end(), [](char c) { return c == ','; }) +
                        (text.find(" and ") == std::string::npos ? 1 : 2));
                }
                std::string entry = clubName;
                entry += " on ";
                entry += day;
                for (std::size_t t = 0; t < times; ++t) {
                    carded.insert(entry);
                }
            }
        }
    }
    EXPECT_EQ(carded, famed);
}

// tarnwick versus without players named against the page's head to head: the same pairs in
// the same order, with the same figures gross and net and the same last days.
void compareVersusWithPage(const std::filesystem::path& directory, const std::string& course,
                           const PageDocument& page) {
    const nlohmann::json pairs = tarnwickJson(directory, {"versus", course})["pairs"];
    const std::vector<std::vector<std::string>> rows = tableRows(page, "head-to-head-table");
    ASSERT_EQ(pairs.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const nlohmann::json& pair = pairs[k];
        std::string lastDays;
        for (const nlohmann::json& day : pair["last_days"]) {
            lastDays += lastDays.empty() ? "" : ", ";
            lastDays += day["date"].get<std::string>() + ": " + day["total"].dump() + "-" +
                        day["opponent_total"].dump();
        }
        std::vector<std::string> expected = {pair["player"].get<std::string>() + " against " +
                                             pair["opponent"].get<std::string>()};
        for (const char* key :
             {"days", "won", "tied", "lost", "net_days", "net_won", "net_tied", "net_lost"}) {
            expected.push_back(pair[key].dump());
        }
        expected.push_back(lastDays.empty() ? "-" : lastDays);
        EXPECT_EQ(rows[k], expected);
    }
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
        compareSubcommandsWithPageAndReport(directory, course, page, *player, report);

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
    compareVersusWithPage(directory, course, page);
    // All the players together, each of them charted: CARDBOOK's report of every round.
    std::vector<int> farUnderPar(18, 0);
    std::uint64_t rounds = 0;
    for (const PlayerFigures* player : chartedPlayers(figures)) {
        rounds += player->summary.rounds;
        for (std::size_t h = 0; h < 18; ++h) {
            farUnderPar[h] += player->farUnderPar[h + 1];
        }
    }
    const std::vector<nlohmann::json> together =
        holesRows(tarnwickJson(directory, {"holes", course}), nullptr);
    ASSERT_FALSE(together.empty());
    ASSERT_EQ(together[0]["rounds"], rounds);
    compareHolesWithReport(together, cardbookReport(directory, course, ""), farUnderPar);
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
