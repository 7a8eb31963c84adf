// The figures of tarnwick players written out: each player's rounds, average, best and
// worst total with the date of the first round in the archive that made it, and index
// against par (tarnwick/figures/player_summary.h), one entry per stored name, as
//
//   text  an aligned table, the dates as stored:
//           Player    Rounds  Average  Best  On          Worst  On          Index
//           ALICE         67     73.0    64  1992-05-03     85  1991-04-02   -1.4
//   csv   RFC 4180 with a header row, CR LF after each row; a date that is not on the
//         calendar (month 1 to 12, day 1 to 31) and an index of fewer than 3 rounds are
//         empty:
//           name,rounds,average,best_total,best_date,worst_total,worst_date,index
//   json  one document, one player to a line, such a date and index null:
//           {"course":"BRAMBLE","course_title":"Bramble Links","players":[
//           {"name":"ALICE","rounds":67,"average":73.0,"best_total":64,
//            "best_date":"1992-05-03","worst_total":85,"worst_date":"1991-04-02",
//            "index":-1.4},
//           ...
//           ]}
//
// Names and the course title are the game's text, read as code page 437 and written as
// UTF-8. Pure: entries in, text out.
#pragma once

#include <string>
#include <vector>

#include "tarnwick/figures/player_summary.h"

struct PlayerEntry {
    std::string name;  // as stored
    PlayerSummary summary;
};

std::string playersTable(const std::vector<PlayerEntry>& players);
std::string playersCsv(const std::vector<PlayerEntry>& players);
// course: the course's name in data (courseDataName); title as stored.
std::string playersJson(const std::string& course, const std::string& title,
                        const std::vector<PlayerEntry>& players);
