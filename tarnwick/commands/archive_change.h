// What every subcommand that changes the archive (remove, rename, merge, restore --backup)
// does between showing what it will change and the rewrite (archive_rewrite.h): without a
// terminal it refuses unless --yes is given; it refuses an archive that has a second name
// (a hard link), which a new file would split in two; it lets the lock go, asks on the
// terminal (the one question of them all), and takes the exclusive lock again, refusing
// the change when the archive was replaced or changed meanwhile in any way but rounds
// appended, or has gained a second name.
#pragma once

#include <string>
#include <string_view>

#include "tarnwick/archive/archive_rewrite.h"
#include "tarnwick/archive/course_archive.h"

// One change: the subcommand, which is also the verb of its messages ("give --yes to
// remove", "remove again"), the past participle of what it does ("removed": "nothing
// removed"), what to do after the archive changed meanwhile ("list it again"), and
// whether --yes was given.
struct ArchiveChange {
    std::string_view command;
    std::string_view done;
    std::string_view again;
    bool yes = false;
};

// The start of every change: refused without a terminal unless yes ("remove: there is no
// terminal to ask on; give --yes to remove without asking"), then the course's archive
// opened for reading under the shared lock, the program stopped unless the archive is
// whole, and the change refused when the archive has more than one name. Returns an empty
// text, or the refusal.
std::string openArchiveToChange(CourseArchive& archive, const std::string& course,
                                const ArchiveChange& change);

// The question on the terminal ("Remove 1 round from HILL.REC (y/n)?"), answered with one
// key as CARDBOOK's and yesno's are: y or n in either case, every other key ignored. The
// terminal is put back into its own mode as soon as the key is read.
bool confirmedOnTerminal(std::string_view question);

// Lets the archive's lock go, asks the question (unless change.yes) and locks the archive
// exclusively again. Returns an empty text when the change may go on, the archive as the
// snapshot shows it (maybe with rounds appended), whole and of one name; else the refusal.
std::string confirmArchiveChange(CourseArchive& archive, const ArchiveSnapshot& shown,
                                 const ArchiveChange& change, std::string_view question);
