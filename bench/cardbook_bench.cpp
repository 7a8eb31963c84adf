// In-process benchmarks of CARDBOOK's walk over the records file and of the three reports,
// for finding where the time of a run goes: decoding the rounds, adding them to the
// statistics, the rounds-played lines (formatted in memory, and written to the report),
// the Hall of Fame and the totals report, and the whole walk as the run sequence does it.
// The walk reads each round in place from its record; tallyRecordedRounds and
// formatRecordedRoundLines time its two steps on records in memory, the others the same
// steps on decoded rounds.
// The records files are written by the round generator into a scratch directory under
// the working directory, which is removed at the end. Arguments: the mix (0 realistic,
// 1 worst case) and the number of rounds.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cardbook/driver/cardbook_state.h"
#include "cardbook/driver/run_sequence.h"
#include "cardbook/reports/hall_of_fame_report.h"
#include "cardbook/reports/rounds_played_report.h"
#include "cardbook/reports/totals_report.h"
#include "common/course_files.h"
#include "golf/files/records_file.h"
#include "golf/stats/round_accumulation.h"
#include "golf/stats/stats_totals.h"
#include "platform/byte_file.h"
#include "platform/report_file.h"
#include "tools/generated_records.h"
#include "tools/round_generator.h"

namespace {

constexpr std::uint64_t generatorSeed = 1991;
constexpr const char* benchCourse = "BENCH";

RoundMix mixOf(const benchmark::State& state) {
    return state.range(0) == 0 ? RoundMix::realistic : RoundMix::worstCase;
}

std::uint64_t roundCountOf(const benchmark::State& state) {
    return static_cast<std::uint64_t>(state.range(1));
}

// The rounds of one mix, made once and shared by every benchmark that asks for at most
// as many.
const std::vector<RoundRecord>& generatedRounds(RoundMix mix, std::uint64_t count) {
    static std::map<RoundMix, std::vector<RoundRecord>> made;
    std::vector<RoundRecord>& rounds = made[mix];
    if (rounds.size() < count) {
        rounds.clear();
        RoundGenerator generator = makeRoundGenerator(mix, generatorSeed, demoCoursePars());
        rounds.reserve(count);
        for (std::uint64_t i = 0; i < count; ++i) {
            rounds.push_back(nextRound(generator));
        }
    }
    return rounds;
}

// A records file of the first count rounds of the mix (the same rounds as
// generatedRounds), written once per mix and count.
std::string archivePath(RoundMix mix, std::uint64_t count) {
    static std::map<std::pair<RoundMix, std::uint64_t>, std::string> written;
    std::string& path = written[{mix, count}];
    if (path.empty()) {
        path = recordsFileName((mix == RoundMix::realistic ? "realistic-" : "worst-") +
                               std::to_string(count));
        RoundGenerator generator = makeRoundGenerator(mix, generatorSeed, demoCoursePars());
        writeGeneratedRecordsFile(path, demoCourseTitle, demoCoursePars(), generator, count);
    }
    return path;
}

// The program-wide state as the walk starts: all players, the header's title and pars.
// The round lists of the run before are left allocated, as the program leaves them: freed
// nodes would hand the next run's lists scattered addresses, which the program's lists,
// allocated one after the other, never have.
ReportCourse theCourse() {
    return ReportCourse{cardbook.courseName, cardbook.courseTitle, cardbook.parCard,
                        cardbook.filter};
}

void startRun() {
    resetCardbookState();
    cardbook.courseName = benchCourse;
    cardbook.courseTitle = demoCourseTitle;
    cardbook.parCard = demoCoursePars();
    cardbook.filter.allPlayers = true;
    resetTotals(cardbook.totals);
}

void accumulate(RoundMix mix, std::uint64_t count) {
    const std::vector<RoundRecord>& rounds = generatedRounds(mix, count);
    for (std::uint64_t i = 0; i < count; ++i) {
        addRoundToTotals(cardbook.totals, rounds[i], cardbook.parCard);
    }
    cardbook.anyRoundIncluded = count > 0;
}

void countRounds(benchmark::State& state, std::uint64_t count) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}

void countBytes(benchmark::State& state, std::uintmax_t bytesPerIteration) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytesPerIteration));
}

std::uintmax_t reportBytes(const std::string& name) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(name, error);
    return error ? 0 : size;
}

// Decoding: the header, then readRound until the end of the file.
void readRounds(benchmark::State& state) {
    std::uint64_t count = roundCountOf(state);
    std::string path = archivePath(mixOf(state), count);
    RoundRecord round;
    while (state.KeepRunning()) {
        ByteFile file;
        openByteFileOrStop(file, path);
        std::string title;
        HoleCard pars;
        readRecordsHeader(file, title, pars);
        while (!byteFileAtEnd(file)) {
            readRound(file, round);
        }
        benchmark::DoNotOptimize(round);
        closeByteFile(file);
    }
    countRounds(state, count);
    countBytes(state, recordsHeaderSize + count * roundRecordSize);
}

// The statistics: addRoundToTotals over rounds already decoded.
void addRounds(benchmark::State& state) {
    RoundMix mix = mixOf(state);
    std::uint64_t count = roundCountOf(state);
    generatedRounds(mix, count);
    while (state.KeepRunning()) {
        state.PauseTiming();
        startRun();
        state.ResumeTiming();
        accumulate(mix, count);
        benchmark::DoNotOptimize(cardbook.totals);
    }
    countRounds(state, count);
}

// The records of the rounds of generatedRounds, one after the other.
const std::vector<std::array<std::uint8_t, roundRecordSize>>& generatedRecords(
    RoundMix mix, std::uint64_t count) {
    static std::map<RoundMix, std::vector<std::array<std::uint8_t, roundRecordSize>>> made;
    std::vector<std::array<std::uint8_t, roundRecordSize>>& records = made[mix];
    if (records.size() < count) {
        records.clear();
        for (const RoundRecord& round : generatedRounds(mix, count)) {
            records.push_back(roundRecordBytes(round));
        }
    }
    return records;
}

// The walk's statistics: each record tallied in place, the tally added at the end.
void tallyRecordedRounds(benchmark::State& state) {
    RoundMix mix = mixOf(state);
    std::uint64_t count = roundCountOf(state);
    const auto& records = generatedRecords(mix, count);
    auto tally = std::make_unique<ScoreTally>();
    while (state.KeepRunning()) {
        state.PauseTiming();
        startRun();
        prepareScoreTally(*tally, cardbook.parCard);
        state.ResumeTiming();
        for (std::uint64_t i = 0; i < count; ++i) {
            tallyRecordedRound(cardbook.totals, *tally, RecordedRound{records[i]},
                               cardbook.parCard);
        }
        addTallyToTotals(cardbook.totals, *tally, cardbook.parCard);
        benchmark::DoNotOptimize(cardbook.totals);
    }
    countRounds(state, count);
}

// The walk's rounds-played lines, from the records, built in memory.
void formatRecordedRoundLines(benchmark::State& state) {
    RoundMix mix = mixOf(state);
    std::uint64_t count = roundCountOf(state);
    const auto& records = generatedRecords(mix, count);
    std::string line;
    while (state.KeepRunning()) {
        for (std::uint64_t i = 0; i < count; ++i) {
            line.clear();
            appendRecordedRoundLine(line, RecordedRound{records[i]});
            benchmark::DoNotOptimize(line.data());
        }
    }
    countRounds(state, count);
}

// The rounds-played report: the heading and one line per round, then the close.
void writeRoundsPlayedLines(benchmark::State& state) {
    RoundMix mix = mixOf(state);
    std::uint64_t count = roundCountOf(state);
    const std::vector<RoundRecord>& rounds = generatedRounds(mix, count);
    startRun();
    while (state.KeepRunning()) {
        cardbook.anyRoundIncluded = false;
        for (std::uint64_t i = 0; i < count; ++i) {
            writeRoundsPlayedLine(theCourse(), cardbook.roundsReportFile,
                                  !cardbook.anyRoundIncluded, rounds[i]);
            cardbook.anyRoundIncluded = true;
        }
        closeReportFile(cardbook.roundsReportFile);
    }
    countRounds(state, count);
    countBytes(state, reportBytes(roundsReportName(benchCourse)));
}

// The rounds-played lines alone, built in memory: the formatting share of the report.
void formatRoundsPlayedLines(benchmark::State& state) {
    RoundMix mix = mixOf(state);
    std::uint64_t count = roundCountOf(state);
    const std::vector<RoundRecord>& rounds = generatedRounds(mix, count);
    std::string line;
    while (state.KeepRunning()) {
        for (std::uint64_t i = 0; i < count; ++i) {
            line.clear();
            appendRoundsPlayedLine(line, rounds[i]);
            benchmark::DoNotOptimize(line.data());
        }
    }
    countRounds(state, count);
}

// The totals report over the statistics of the rounds; in the worst case its tie lists
// hold every round.
void writeTotals(benchmark::State& state) {
    RoundMix mix = mixOf(state);
    std::uint64_t count = roundCountOf(state);
    startRun();
    accumulate(mix, count);
    while (state.KeepRunning()) {
        writeTotalsReport(theCourse(), cardbook.totals);
    }
    countBytes(state, reportBytes(totalsReportName(benchCourse)));
}

void writeHallOfFameReport(benchmark::State& state) {
    RoundMix mix = mixOf(state);
    std::uint64_t count = roundCountOf(state);
    startRun();
    accumulate(mix, count);
    while (state.KeepRunning()) {
        writeHallOfFame(theCourse(), cardbook.totals);
    }
    countBytes(state, reportBytes(hallOfFameReportName(benchCourse)));
}

// The walk without the rounds-played report: each round decoded and added to the
// statistics, as the run sequence does, which shows what the two cost together.
void readAndAddRounds(benchmark::State& state) {
    std::uint64_t count = roundCountOf(state);
    std::string path = archivePath(mixOf(state), count);
    while (state.KeepRunning()) {
        state.PauseTiming();
        startRun();
        state.ResumeTiming();
        ByteFile records;
        openByteFileOrStop(records, path);
        readRecordsHeader(records, cardbook.courseTitle, cardbook.parCard);
        RoundRecord round;
        while (!byteFileAtEnd(records)) {
            readRound(records, round);
            addRoundToTotals(cardbook.totals, round, cardbook.parCard);
        }
        closeByteFile(records);
    }
    countRounds(state, count);
}

// Everything after the questions, as the run sequence does it for all players, through the
// program's own walk (decode, rounds-played line, statistics) and reports.
void walkAndReports(benchmark::State& state) {
    std::uint64_t count = roundCountOf(state);
    std::string path = archivePath(mixOf(state), count);
    while (state.KeepRunning()) {
        state.PauseTiming();
        startRun();
        state.ResumeTiming();
        ByteFile records;
        openByteFileForReadingOrStop(records, path);
        walkRecordsFile(records);
        closeByteFile(records);
        writeReports();
    }
    countRounds(state, count);
    countBytes(state, recordsHeaderSize + count * roundRecordSize);
    state.counters["report_bytes"] = static_cast<double>(
        reportBytes(totalsReportName(benchCourse)) + reportBytes(roundsReportName(benchCourse)) +
        reportBytes(hallOfFameReportName(benchCourse)));
}

// Realistic archives of 10,000, 100,000 and 1,000,000 rounds; the worst case at 100,000.
void archiveSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"worst", "rounds"});
    for (std::int64_t count : {10'000, 100'000, 1'000'000}) {
        benchmark->Args({0, count});
    }
    benchmark->Args({1, 100'000});
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(readRounds)->Apply(archiveSizes);
BENCHMARK(addRounds)->Apply(archiveSizes);
BENCHMARK(readAndAddRounds)->Apply(archiveSizes);
BENCHMARK(tallyRecordedRounds)->Apply(archiveSizes);
BENCHMARK(formatRoundsPlayedLines)->Apply(archiveSizes);
BENCHMARK(formatRecordedRoundLines)->Apply(archiveSizes);
BENCHMARK(writeRoundsPlayedLines)->Apply(archiveSizes);
BENCHMARK(writeTotals)->Apply(archiveSizes);
BENCHMARK(writeHallOfFameReport)->Apply(archiveSizes);
BENCHMARK(walkAndReports)->Apply(archiveSizes);

// A scratch directory for the archives and reports, made in the working directory and
// removed with everything in it at the end.
struct ScratchDirectory {
    std::filesystem::path path;
    std::filesystem::path returnTo;
};

ScratchDirectory enterScratchDirectory() {
    ScratchDirectory scratch;
    scratch.returnTo = std::filesystem::current_path();
    std::string pattern = (scratch.returnTo / "cardbook_bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("cardbook_bench: mkdtemp");
        std::exit(2);
    }
    scratch.path = pattern;
    std::filesystem::current_path(scratch.path);
    return scratch;
}

void leaveScratchDirectory(const ScratchDirectory& scratch) {
    std::filesystem::current_path(scratch.returnTo);
    std::filesystem::remove_all(scratch.path);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ScratchDirectory scratch = enterScratchDirectory();
    resetCardbookState();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    leaveScratchDirectory(scratch);
    return 0;
}
