// make_demo_course DIR: lays the demo course BRAMBLE ("Bramble Links") in DIR, creating
// DIR when needed: the course file, today's results, the high-score file and a records
// file of a few years' rounds. It never replaces a file that is already there.
#include <cstdio>
#include <filesystem>

#include "platform/program_stop.h"
#include "tools/demo_course.h"

int main(int argc, char** argv) {
    setProgramName("make_demo_course");
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo_course DIR\n");
        return 1;
    }
    std::filesystem::path directory = argv[1];
    if (!layDemoCourse(directory)) {
        std::fprintf(stderr,
                     "make_demo_course: %s already holds files of the course %s; they are "
                     "left as they are\n",
                     directory.string().c_str(), demoCourseName);
        return 1;
    }
    return 0;
}
