// Round ids: the short text that names one round of an archive, in the exports and for the
// subcommands that take rounds, and that stays the same while other rounds are removed or
// appended:
//
//   19930704kbdmq     the stored date as YYYYMMDD, then five letters of "bcdfghjkmnpqrstv"
//                     from a hash of the round's 37 stored bytes; 00000000 stands for a
//                     date that CARDBOOK does not write (a month outside 1 to 12, a day
//                     outside 1 to 31, a year past 9999)
//   19930704kbdmq-2   the second round of the archive with that date and those letters, in
//                     the order of the file; -3 the third, and so on
//
// The part before the dash is the round's key. An id depends on the round's own bytes and
// on the earlier rounds of the same key, so identical records are told apart by their
// order, every id of an archive is distinct, an append changes no id, and a remove changes
// only the ids of later rounds that shared a key with a removed one (the next of them takes
// its id). An id has letters, so it is never taken for a round number or a range.
//
// Finding which keys are shared reads the archive once more before the ids are made. That
// read sets three bits per key in a table of about 16 bits per round (2 MiB for a million
// rounds, and never more); only the keys whose bits were all set already are counted
// afterwards, so the memory stays far below one entry per round. An archive of more rounds
// than the table has room for is read once for each part of its keys (split by their
// hash), so that the table and the keys found stay as small at 8 million rounds as at 1.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "golf/files/records_file.h"
#include "tarnwick/archive/course_archive.h"

// The most characters an id takes: the date, the letters, a dash and a 32-bit place.
inline constexpr std::size_t roundIdRoom = 8 + 5 + 1 + 10;

// The bits of the letters in a key.
inline constexpr int roundIdLetterBits = 20;

// What an id names: the key (the date's digits as a number times 2^20, plus the letters'
// 20 bits) and the place among the rounds of that key, 1 for the first.
struct RoundId {
    std::uint64_t key = 0;
    std::uint32_t place = 1;
    bool operator==(const RoundId&) const = default;
};

// Writes the id's text at out (at most roundIdRoom characters) and returns its end.
char* putRoundId(char* out, const RoundId& id);
std::string roundIdText(const RoundId& id);
// Reads an id as a user types it, letters in either case; false when the word is not one.
bool parseRoundId(std::string_view word, RoundId& id);

// The most bits of the table of keys: 2 MiB, 16 bits for each of 2^20 keys.
inline constexpr std::uint64_t roundKeyBitsLimit = std::uint64_t{1} << 24;

// The ids of one archive, made in the order of its rounds.
struct RoundIds {
    std::vector<std::uint64_t> keyBits;  // three bits per key; see the top of the file
    int bitShift = 64;                   // 64 minus the power of two of the bits' count
    // The most keys of a part (a test asks for fewer), the parts of the keys read one by
    // one (a power of 2), and the part being marked.
    std::uint64_t keysOfAPart = roundKeyBitsLimit / 16;
    std::uint64_t parts = 1;
    std::uint64_t part = 0;
    // The keys that more than one round may have, each plus one in an open table (0 is a
    // free slot), and how many rounds so far had each.
    std::vector<std::uint64_t> sharedKeys;
    std::vector<std::uint32_t> sharedCounts;
    int sharedShift = 64;
};

// The next round record's 37 bytes of the file: where they stand in its buffer, or copied
// into spare. Inline, for the walks over every record of an archive.
inline std::span<const std::uint8_t, roundRecordSize> readRoundRecord(
    ByteFile& file, std::array<std::uint8_t, roundRecordSize>& spare) {
    if (const std::uint8_t* buffered = takeBufferedBytes(file, roundRecordSize)) {
        return std::span<const std::uint8_t, roundRecordSize>(buffered, roundRecordSize);
    }
    readFileBytes(file, spare);
    return spare;
}

// Reads every round of the open archive to find the keys that rounds may share, and leaves
// the file at round 1.
void startRoundIds(RoundIds& ids, CourseArchive& archive);
// The same read in steps, for a caller that marks the keys on threads of its own: the table
// sized for the archive's rounds (which sets ids.parts); for each part from 0, the part
// started and the records of every round marked, from any thread and in any order, each key
// of the part whose bits were all set already (by an earlier round or colliding keys, so
// that it may be shared) added to shared; and the keys so found, of all the parts, given to
// finishRoundKeys.
void startRoundKeys(RoundIds& ids, std::uint64_t roundCount);
void startRoundKeysPart(RoundIds& ids, std::uint64_t part);
void markRoundKeys(RoundIds& ids, std::span<const std::uint8_t> records,
                   std::vector<std::uint64_t>& shared);
void finishRoundKeys(RoundIds& ids, const std::vector<std::uint64_t>& shared);
// The id of the next round; called for every round in the order of the file from round 1.
RoundId nextRoundId(RoundIds& ids, std::span<const std::uint8_t, roundRecordSize> record);
// The same for a run of the next rounds, whose records stand one after the other in
// records (ids.size() of them): the ids of a big archive's rounds are found faster a run at
// a time, since the memory their tables take is then read for the whole run at once.
void nextRoundIds(RoundIds& ids, std::span<const std::uint8_t> records, std::span<RoundId> run);

// The ids of the records that stand one after the other in records, as the rounds of an
// archive of those records have them (for records in memory: the rounds a rename or a
// restore writes).
std::vector<RoundId> roundIdsOfRecords(std::span<const std::uint8_t> records);

// The numbers of the rounds that bear the ids (1 for the first record; 0 for an id that no
// round of the archive has), from one read of the whole archive; the file is left at its
// end.
std::vector<std::uint64_t> roundNumbersOfIds(CourseArchive& archive,
                                             const std::vector<RoundId>& wanted);

// The key of a record, as its id has it.
std::uint64_t roundKey(std::span<const std::uint8_t, roundRecordSize> record);

// The places of some rounds of the open archive among the rounds of their keys: for each
// round, given by its number (1 for the first record, at most the round count; in any order)
// and the key of its record (roundKey), the place its id has. One read of the rounds up to
// the last of them, in which a round is hashed only when its date is one of theirs: far less
// than making every id, for a few rounds. The file is left after that read.
std::vector<std::uint32_t> roundKeyPlaces(CourseArchive& archive,
                                          std::span<const std::uint64_t> numbers,
                                          std::span<const std::uint64_t> keys);

// The id of the round of that number (1 for the first record, at most the round count),
// from one read of the rounds up to it: its key, and its place among the rounds of that
// key.
RoundId roundIdOfNumber(CourseArchive& archive, std::uint64_t number);
// The number of the round that bears the id, 0 when no round of the archive does, from one
// read of the rounds up to it.
std::uint64_t roundNumberOfId(CourseArchive& archive, const RoundId& id);
