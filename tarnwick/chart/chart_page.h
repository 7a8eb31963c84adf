// The chart page: one self-contained HTML page (polyglot XHTML, so that an XML reader
// reads it too) with inline CSS and inline SVG, no script, and no font, picture or file
// loaded from anywhere, so that it opens offline in any browser, reads on a phone (the
// tables as cards, the maps one under the other, the holes and score classes drawn narrow,
// only the charts of time scrolling sideways) and prints (head to head and the players'
// table kept, each chart whole on a page). At the top the course title, the rounds charted
// among the archive's, the players and the span of dates; then the Players section with head to
// head, and the five charts (scoring, index against par, holes, score classes, weather), each with
// its table of figures. Pure: figures in, page text out.
#pragma once

#include <string>
#include <string_view>

#include "tarnwick/chart/chart_figures.h"

// The page for finished figures (finishChartFigures) with at least one charted round;
// archiveName names the records file in the page's footer.
std::string chartPage(const ChartFigures& figures, std::string_view archiveName);
