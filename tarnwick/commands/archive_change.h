// What every subcommand that changes the archive (remove, rename, merge, restore --backup)
// does between showing what it will change and the rewrite (archive_rewrite.h): without a
// terminal it refuses unless --yes is given; it lets the lock go, asks on the terminal (the
// one question of them all), and takes the exclusive lock again, refusing the change when
// the archive was replaced or changed meanwhile in any way but rounds appended.
#pragma once

#include <string>
#include <string_view>

#include "tarnwick/archive/archive_rewrite.h"
#include "tarnwick/archive/course_archive.h"

// One change: the subcommand, the past participle of what it does ("removed": "nothing
// removed"), what to do after the archive changed meanwhile ("list it again"), the
// question, and whether --yes was given.
struct ArchiveChange {
    std::string_view command;
    std::string_view done;
    std::string_view again;
    std::string question;
    bool yes = false;
};

// The start of every change: refused without a terminal unless yes ("remove: there is no
// terminal to ask on; give --yes to remove without asking"), then the course's
// archive opened for reading under the shared lock, and the program stopped unless the
// archive is whole. Returns an empty text, or the refusal.
std::string openArchiveToChange(CourseArchive& archive, const std::string& course,
                                std::string_view command, std::string_view verb, bool yes);

// The question on the terminal, answered yes or no.
bool confirmedOnTerminal(std::string_view question);

// Lets the archive's lock go, asks (unless change.yes) and locks the archive exclusively
// again. Returns an empty text when the change may go on, the archive as the snapshot
// shows it (maybe with rounds appended) and whole; else the refusal.
std::string confirmArchiveChange(CourseArchive& archive, const ArchiveSnapshot& shown,
                                 const ArchiveChange& change);
