// A stored round as the item of data that list writes with --format csv or json: the
// columns of its table with the round's number and id, under the export's names and with
// the export's values (export_fields.h), so that a round reads the same in both:
//
//   number, round_id, date, player, out_strokes, in_strokes, total, to_par, tee,
//   course_condition, wind_compass, wind_speed
//
// A date off the calendar, a code without a word and a wind past the compass are null. The
// fields up to to_par are those of the round itself, which card writes too.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "golf/files/records_file.h"
#include "tarnwick/export/export_fields.h"
#include "tarnwick/output/data_rows.h"
#include "tarnwick/rounds/round_id.h"

// The keys of every item, in order.
std::vector<std::string_view> roundItemKeys();
// The item of the round of this record, number and id.
DataItem roundItem(const ExportCourse& course,
                   std::span<const std::uint8_t, roundRecordSize> record, std::uint64_t number,
                   const RoundId& id);
// The same without the conditions: number to to_par.
DataItem roundSummaryItem(const ExportCourse& course,
                          std::span<const std::uint8_t, roundRecordSize> record,
                          std::uint64_t number, const RoundId& id);
