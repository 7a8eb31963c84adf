// The SVG elements of the charts.
#include "tarnwick/chart/chart_svg.h"

#include <initializer_list>
#include <utility>

namespace {

// The legend's font size, and the gap after an entry.
constexpr double legendFontSize = 11.5;
// legendLayout measures with this gap and appendLegend draws with it. Both have to use the same
// value, or entries would run past the width they were measured for.
constexpr double legendGap = 18;

// legendFontSize has to match the font size of .legend-label in the page's style sheet, 11.5px. If
// only one of them changes, the rows are broken at the wrong places.
double labelWidth(const PageText& label) {
    return estimatedTextWidth(label, legendFontSize);
}

// The room of a mark includes 4 units before its label: a line is drawn 18 long and takes 22, a
// swatch is 12 wide and takes 16. A change to the sizes in appendLegendEntry needs a change here.
double markWidth(LegendMark mark) {
    return mark == LegendMark::line || mark == LegendMark::dashedLine ? 22 : 16;
}

double entryWidth(const LegendEntry& entry) {
    return markWidth(entry.mark) + labelWidth(entry.label);
}

}  // namespace

// Counts characters in the escaped markup and multiplies them by an average width. "Pars" at size
// 11.5 gives 4 * 0.557 * 11.5, about 25.6 units. The characters of a tag would be counted too, so
// the text should hold no spans.
double estimatedTextWidth(const PageText& text, double fontSize) {
    // An escape such as &amp; is one character.
    double characters = 0;
    bool inEscape = false;
    for (char c : text.markup()) {
        auto byte = static_cast<unsigned char>(c);
        if (inEscape) {
            inEscape = c != ';';
            continue;
        }
        if (c == '&') {
            // There is no continue here: the ampersand itself goes on to be counted, and the rest
            // of the escape is skipped up to and including its semicolon. Each escape thus adds
            // exactly 1.
            inEscape = true;
        }
        // Later bytes of a character have the form 10xxxxxx and are passed over. The middle dot is
        // C2 B7: C2 counts, B7 doesn't, so it adds 1 and not 2.
        if ((byte & 0xC0) != 0x80) {  // the first byte of a UTF-8 character
            characters += 1;
        }
    }
    // The page's sans-serif fonts average a little over half an em a character.
    return characters * 0.557 * fontSize;
}

namespace {

// Starts with a space, so it can follow an element's name or another attribute directly. Unlike
// appendName it leaves nothing out: a value of 0 is written.
void appendAttribute(std::string& page, std::string_view name, double value) {
    page += ' ';
    page += name;
    page += "=\"";
    appendCoordinate(page, value);
    page += '"';
}

// An attribute whose value is one of the page's own names (a class, an id, a colour);
// left out when empty.
void appendName(std::string& page, std::string_view name, std::string_view value) {
    // Leaving the attribute out differs from writing it empty: a shape without a fill takes that
    // of its group or of its class in the style sheet. The value is written without escaping, so
    // text from outside must not come this way.
    if (value.empty()) {
        return;
    }
    page += ' ';
    page += name;
    page += "=\"";
    page += value;
    page += '"';
}

// Begins a shape: its element and class, its coordinates and sizes in order, and its
// colour attribute (fill or stroke), left out when empty.
void beginShape(std::string& page, std::string_view name, std::string_view shapeClass,
                std::initializer_list<std::pair<std::string_view, double>> numbers,
                std::string_view colourName, std::string_view colour) {
    // The tag is left open, without its closing bracket. endShape has to follow with the same
    // element name, and until then only further attributes may be appended.
    page += '<';
    page += name;
    appendName(page, "class", shapeClass);
    for (const auto& [attribute, value] : numbers) {
        appendAttribute(page, attribute, value);
    }
    appendName(page, colourName, colour);
}

// Ends an element that has begun with its attributes: empty, or holding its tooltip.
void endShape(std::string& page, std::string_view name, const PageText& tooltip) {
    // A tooltip needs an element with content, because browsers show the title child of a shape
    // when the pointer rests on it. Without one the shape closes itself.
    if (tooltip.empty()) {
        page += "/>\n";
        return;
    }
    page += "><title>";
    appendPageText(page, tooltip);
    page += "</title></";
    page += name;
    page += ">\n";
}

}  // namespace

// Leaves the svg element open for the shapes; endChart closes it. The ids of the title and the
// description are built from id, and aria-labelledby points to them, so each drawing on a page
// needs an id of its own, the wide and the narrow one of the same chart included.
void beginChart(std::string& page, std::string_view id, double height, const PageText& title,
                const PageText& description, ChartFit fit, double width) {
    page += "<svg xmlns=\"http://www.w3.org/2000/svg\"";
    // These classes are what the style sheet goes by when it hides either the wide or the narrow
    // drawing at 600px and lets a chart scroll. A new ChartFit without a case here would be shown
    // as one that scrolls.
    appendName(page, "class",
               fit == ChartFit::wideScreen     ? "chart wide-screen"
               : fit == ChartFit::narrowScreen ? "chart narrow-screen"
               : fit == ChartFit::map          ? "chart map"
                                               : "chart scrolls");
    appendName(page, "id", id);
    // The viewBox has the same numbers as the width and height below, so shapes keep their own
    // units while the style sheet stretches or shrinks the drawing as a whole.
    page += " viewBox=\"0 0 ";
    appendCoordinate(page, width);
    page += ' ';
    appendCoordinate(page, height);
    page += '"';
    appendAttribute(page, "width", width);
    appendAttribute(page, "height", height);
    page += " role=\"img\" aria-labelledby=\"";
    page += id;
    page += "-title ";
    page += id;
    page += "-desc\">\n<title id=\"";
    page += id;
    page += "-title\">";
    appendPageText(page, title);
    page += "</title>\n<desc id=\"";
    page += id;
    page += "-desc\">";
    appendPageText(page, description);
    page += "</desc>\n";
}

void endChart(std::string& page) {
    page += "</svg>\n";
}

void beginGroup(std::string& page, std::string_view groupClass, std::string_view fill) {
    page += "<g";
    appendName(page, "class", groupClass);
    appendName(page, "fill", fill);
    page += ">\n";
}

// A positive value moves the shapes down, since y grows downwards in SVG. endGroup closes this
// group like any other.
void beginShiftedGroup(std::string& page, double down) {
    page += "<g transform=\"translate(0 ";
    appendCoordinate(page, down);
    page += ")\">\n";
}

void endGroup(std::string& page) {
    page += "</g>\n";
}

void appendSvgText(std::string& page, double x, double y, std::string_view textClass,
                   std::string_view anchor, const PageText& text) {
    page += "<text";
    appendAttribute(page, "x", x);
    appendAttribute(page, "y", y);
    appendName(page, "class", textClass);
    // "start" is what SVG assumes anyway, so it is not written out.
    if (anchor != "start") {
        appendName(page, "text-anchor", anchor);
    }
    page += '>';
    appendPageText(page, text);
    page += "</text>\n";
}

PageText textSpan(std::string_view spanClass, const PageText& text) {
    return pageElement("tspan", spanClass, text);
}

void appendRect(std::string& page, double x, double y, double width, double height,
                std::string_view fill, std::string_view rectClass, const PageText& tooltip) {
    beginShape(page, "rect", rectClass, {{"x", x}, {"y", y}, {"width", width}, {"height", height}},
               "fill", fill);
    endShape(page, "rect", tooltip);
}

void appendLine(std::string& page, double x1, double y1, double x2, double y2,
                std::string_view lineClass, std::string_view stroke) {
    beginShape(page, "line", lineClass, {{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}}, "stroke",
               stroke);
    endShape(page, "line", {});
}

void appendCircle(std::string& page, double cx, double cy, double r, std::string_view circleClass,
                  std::string_view fill, const PageText& tooltip) {
    beginShape(page, "circle", circleClass, {{"cx", cx}, {"cy", cy}, {"r", r}}, "fill", fill);
    endShape(page, "circle", tooltip);
}

// Writes no fill. SVG fills the area of a polyline in black by default, so the class has to turn
// that off, as index-line, trend and halo do in the style sheet.
void appendPolyline(std::string& page, std::string_view lineClass, std::string_view stroke,
                    const std::vector<SvgPoint>& points) {
    page += "<polyline";
    appendName(page, "class", lineClass);
    appendName(page, "stroke", stroke);
    page += " points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            page += ' ';
        }
        appendCoordinate(page, points[i].x);
        page += ',';
        appendCoordinate(page, points[i].y);
    }
    page += "\"/>\n";
}

void appendLinearGradient(std::string& page, std::string_view id,
                          const std::vector<GradientStop>& stops) {
    page += "<defs><linearGradient";
    appendName(page, "id", id);
    page += '>';
    for (const GradientStop& stop : stops) {
        page += "<stop offset=\"";
        // Offsets come in as 0 to 1 and go out as percentages: 0.25 becomes 25%. The stops are
        // written in the order given, which has to be a rising one, as SVG moves a smaller offset
        // up to the one before it.
        appendCoordinate(page, stop.offset * 100);
        page += "%\"";
        appendName(page, "stop-color", stop.colour);
        page += "/>";
    }
    page += "</linearGradient></defs>\n";
}

// One tile of 6 by 6 units, repeated and turned by 45 degrees. The line is 2 wide but centred on
// the tile's left edge, and a tile cuts off what lies outside it, so a stripe of 1 unit shows in
// every 6. The tile is measured in the chart's units, so the stripes are equally wide in large and
// small shapes.
void appendHatching(std::string& page, std::string_view id, std::string_view background,
                    std::string_view lines) {
    page += "<defs><pattern";
    appendName(page, "id", id);
    page +=
        " width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
        "patternTransform=\"rotate(45)\">";
    page += "<rect width=\"6\" height=\"6\"";
    appendName(page, "fill", background);
    page += "/><line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" stroke-width=\"2\"";
    appendName(page, "stroke", lines);
    page += "/></pattern></defs>\n";
}

void appendPlotFrame(std::string& page, double x, double y, double width, double height) {
    appendRect(page, x, y, width, height, {}, "plot-frame");
}

// The label ends 6 units before the gridline starts, and its baseline lies 4 units below the line,
// which brings the middle of the small figures about level with it.
void appendYAxis(std::string& page, const LinearScale& y, const Ticks& ticks,
                 const std::vector<std::string>& labels, double left, double right) {
    for (int i = 0; i < ticks.count; ++i) {
        double at = scaled(y, tickValue(ticks, i));
        beginGroup(page, "y-tick");
        appendLine(page, left, at, right, at, "grid");
        // labels may be shorter than the ticks: the gridlines beyond its end are drawn without a
        // label.
        if (static_cast<std::size_t>(i) < labels.size()) {
            appendSvgText(page, left - 6, at + 4, "tick", "end",
                          escaped(labels[static_cast<std::size_t>(i)]));
        }
        endGroup(page);
    }
}

void appendParAxis(std::string& page, const LinearScale& y, const Ticks& ticks, double left,
                   double right) {
    std::vector<std::string> labels;
    labels.reserve(static_cast<std::size_t>(ticks.count));
    for (int i = 0; i < ticks.count; ++i) {
        const double value = tickValue(ticks, i);
        // With a step of 0.5 the labels around zero are "-0.5", "par" and "+0.5". The comparison
        // is exact, so "par" appears only where tickValue gives precisely 0.
        labels.push_back(value == 0 ? "par" : fixedText(value, tickDecimals(ticks.step), true));
    }
    appendYAxis(page, y, ticks, labels, left, right);
}

void appendYAxisTitle(std::string& page, double x, double centreY, const PageText& title) {
    // The text has no x or y and so stands at the origin, which is moved to its place and then
    // turned there. With the two transforms the other way round, the move would follow the turned
    // axes and the title would land elsewhere.
    page += "<text class=\"axis-title\" text-anchor=\"middle\" transform=\"translate(";
    appendCoordinate(page, x);
    page += ' ';
    appendCoordinate(page, centreY);
    page += ") rotate(-90)\">";
    appendPageText(page, title);
    page += "</text>\n";
}

void appendXAxisTitle(std::string& page, double centreX, double y, const PageText& title) {
    appendSvgText(page, centreX, y, "axis-title", "middle", title);
}

namespace {

// y is the baseline of the label, and the marks are centred 4 units above it: a swatch runs from y
// - 10 to y + 2, a dot has its centre at y - 4, and a line is drawn at that height.
void appendLegendEntry(std::string& page, double x, double y, const LegendEntry& entry) {
    switch (entry.mark) {
        case LegendMark::swatch:
            appendRect(page, x, y - 10, 12, 12, entry.colour, "swatch");
            break;
        case LegendMark::hatched:
            // Here colour holds an id, not a colour. The fill shows only if appendHatching has
            // written a pattern of that id into the page.
            appendRect(page, x, y - 10, 12, 12, "url(#" + entry.colour + ")", "swatch");
            break;
        case LegendMark::dot:
            appendCircle(page, x + 6, y - 4, 4, {}, entry.colour);
            break;
        case LegendMark::ring:
            // The ring takes its look from the class fame, an outline without a fill, and the
            // entry's colour is not used.
            appendCircle(page, x + 6, y - 4, 4.6, "fame", {});
            break;
        case LegendMark::line:
            appendLine(page, x, y - 4, x + 18, y - 4, "legend-line", entry.colour);
            break;
        case LegendMark::dashedLine:
            appendLine(page, x, y - 4, x + 18, y - 4, "par-line", entry.colour);
            break;
    }
    appendSvgText(page, x + markWidth(entry.mark), y, "legend-label", "start", entry.label);
}

// The rows of a legend: the entries in order, a new row where the next would pass width.
std::vector<std::vector<const LegendEntry*>> legendLayout(const std::vector<LegendEntry>& entries,
                                                          double width) {
    // Starting with one empty row means the result has at least one row even without entries,
    // which the subtraction in legendExtraHeight relies on. The rows point into entries, so that
    // vector has to outlive them.
    std::vector<std::vector<const LegendEntry*>> rows(1);
    double used = 0;
    for (const LegendEntry& entry : entries) {
        // In a width of 130, "Birdies" (60.8) and "Pars" (41.6) take 60.8 + 18 + 41.6 = 120.4 and
        // share a row; "Bogeys" would pass 130 and starts the next. The gap after the last entry
        // isn't held against it. An entry wider than a whole row still gets one, because an empty
        // row is never broken.
        if (!rows.back().empty() && used + entryWidth(entry) > width) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(&entry);
        used += entryWidth(entry) + legendGap;
    }
    return rows;
}

}  // namespace

void appendLegend(std::string& page, double x, double y, const std::vector<LegendEntry>& entries,
                  double width) {
    beginGroup(page, "legend");
    for (const std::vector<const LegendEntry*>& row : legendLayout(entries, width)) {
        double at = x;
        for (const LegendEntry* entry : row) {
            appendLegendEntry(page, at, y, *entry);
            // The same step as in legendLayout, so each entry is drawn where it was measured.
            at += entryWidth(*entry) + legendGap;
        }
        y += legendRowHeight;
    }
    endGroup(page);
}

// Three rows give 2 * 17 = 34 units, one row gives 0. The entries and the width have to be those
// given to appendLegend, or the room kept free won't match the rows drawn.
double legendExtraHeight(const std::vector<LegendEntry>& entries, double width) {
    return static_cast<double>(legendLayout(entries, width).size() - 1) * legendRowHeight;
}
