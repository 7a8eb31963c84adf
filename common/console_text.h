// Text from the game's files made safe to show on the terminal: the questions of CARDBOOK's
// import name players and courses as the results file holds them, and a control byte
// there (an escape sequence) would reach the terminal as a command.
#pragma once

#include <string>
#include <string_view>

// The text with every byte that a terminal may take as a control shown as '?': codes
// below 32, 127, and 128 to 159. Only what is shown changes; files keep the bytes.
std::string consoleSafeText(std::string_view text);
