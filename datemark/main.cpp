// datemark: run before the game. Saves the real date and hour in DATE.TMP and sets the
// system date to a random marker date, which the game then stamps on its high scores.
// Arguments are ignored.
#include "datemark/date_marker.h"
#include "platform/program_stop.h"

int main() {
    startProgram("datemark");
    runDateMarker();
    return 0;
}
