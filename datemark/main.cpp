// datemark: run before the game. Saves the real date and hour in DATE.TMP and sets the
// system date to a random marker date, which the game then stamps on its high scores.
// Arguments are ignored, but for the words that ask for its usage or version.
#include <string>
#include <vector>

#include "common/help_request.h"
#include "datemark/date_marker.h"
#include "platform/program_stop.h"

namespace {

constexpr const char* usageText =
    "Usage: datemark\n"
    "Run just before the game, in the game's directory. Saves the real date and\n"
    "hour in DATE.TMP and sets the system date to a random marker date between 2000\n"
    "and 2090, keeping the time of day; CARDBOOK sets the real date back after the\n"
    "game. Setting the date needs root or CAP_SYS_TIME. Other arguments are\n"
    "ignored. See man datemark for the details and the exit codes.\n";

}  // namespace

int main(int argc, char** argv) {
    startProgram("datemark");
    // Before the clock or any file is touched.
    if (answeredHelpRequest(std::vector<std::string>(argv + 1, argv + argc), usageText,
                            "datemark " TARNWICK_VERSION "\n")) {
        return 0;
    }
    runDateMarker();
    return 0;
}
