// What the fuzz targets share: a scratch directory that each process works in, the
// writing of the fuzz input as a game file there, the reset of the test platform and of
// CARDBOOK's state before a run, and the release of what a stopped run leaves behind
// (round lists, open files), so that thousands of runs in one process stay independent.
//
// The targets link the test platform: the clock is simulated, keys are scripted, and a
// program stop throws ProgramStopped. A clean stop is an accepted outcome of any input; a
// crash, a sanitizer report or a broken invariant (fuzzInvariant) is a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The course name every target uses; its files are FUZZ.REC, FUZZ.RES, FUZZ.HI, ...
inline constexpr const char* fuzzCourse = "FUZZ";

// Makes a fresh directory under the temporary directory on the first call and makes it
// the current directory; later calls do nothing.
void enterFuzzDirectory();

void writeInputFile(const std::string& name, std::span<const std::uint8_t> bytes);
// The file's bytes; empty when it does not exist.
std::string readFileText(const std::string& name);
bool fileExists(const std::string& name);
void removeFile(const std::string& name);

// Resets the test platform and CARDBOOK's state for the next run, sets the course name,
// and notes the open file descriptors so that releaseRunState can close the ones a
// stopped run left open.
void startRun();
// Frees the round lists, closes the files the run left open and resets the state again.
void releaseRunState();

// Aborts with a message when a property that must hold for every input does not. The
// abort is what libFuzzer reports as a crash, with the input saved.
void fuzzInvariant(bool holds, const char* what);
