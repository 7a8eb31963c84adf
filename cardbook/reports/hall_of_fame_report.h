// The Hall of Fame report <course>.H: the club lists of the exceptional rounds, or the
// sentence that the Hall of Fame has no member yet. Written on every run.
#pragma once

void writeHallOfFame();
