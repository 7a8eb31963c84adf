// chart_image PNG [WIDTH]: the picture of the demo course's chart page that docs/chart.md
// shows. It takes the demo course's archive after the demo's import of today's rounds,
// makes its page as tarnwick chart does, and saves headless Chromium's screenshot of the
// whole page, WIDTH (800) CSS pixels wide, as PNG. scripts/chart-image runs it for
// docs/images/chart.png.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/course_files.h"
#include "tarnwick/chart/chart_page.h"
#include "tests/support/chart_samples.h"
#include "tests/support/headless_browser.h"
#include "tests/support/scratch_dir.h"
#include "tools/demo_course.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: chart_image PNG [WIDTH]\n");
        return 2;
    }
    const int width = argc == 3 ? std::atoi(argv[2]) : 800;
    const std::string output = std::filesystem::absolute(argv[1]).string();
    ScratchDir scratch;
    ChartFigures figures = figuresOf(demoRecordsFileAfterImport(today()));
    const std::string page = (scratch.path / chartPageName(demoCourseName)).string();
    writeWholeFile(page, chartPage(figures, recordsFileName(demoCourseName)));

    PageRendering rendering;
    std::string failure;
    if (!renderPage(page, width, {}, rendering, failure)) {
        std::fprintf(stderr, "chart_image: %s\n", failure.c_str());
        return 1;
    }
    for (const std::string& problem : rendering.problems) {
        std::fprintf(stderr, "chart_image: the browser reports %s\n", problem.c_str());
    }
    if (!rendering.problems.empty()) {
        return 1;
    }
    writeWholeFile(output, rendering.png);
    std::printf("%s: %zu bytes, the page %.0f by %.0f pixels\n", output.c_str(),
                rendering.png.size(), rendering.documentWidth, rendering.documentHeight);
    return 0;
}
