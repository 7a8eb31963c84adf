// The SVG pieces of the charts.
#include "tarnwick/chart/chart_svg.h"

#include "tarnwick/chart/page_text.h"

namespace {

// An estimate of the width of a legend label in the legend's font of 11 units, counting
// an escape such as &amp; as one character.
double labelWidth(std::string_view label) {
    double characters = 0;
    bool inEscape = false;
    for (char c : label) {
        auto byte = static_cast<unsigned char>(c);
        if (inEscape) {
            inEscape = c != ';';
            continue;
        }
        if (c == '&') {
            inEscape = true;
        }
        if ((byte & 0xC0) != 0x80) {  // the first byte of a UTF-8 character
            characters += 1;
        }
    }
    return characters * 6.4;
}

void appendAttribute(std::string& page, std::string_view name, double value) {
    page += ' ';
    page += name;
    page += "=\"";
    appendCoordinate(page, value);
    page += '"';
}

}  // namespace

void beginChart(std::string& page, std::string_view id, double height, std::string_view title,
                std::string_view description) {
    page += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" id=\"";
    page += id;
    page += "\" viewBox=\"0 0 ";
    appendCoordinate(page, chartWidth);
    page += ' ';
    appendCoordinate(page, height);
    page += '"';
    appendAttribute(page, "width", chartWidth);
    appendAttribute(page, "height", height);
    page += " role=\"img\" aria-labelledby=\"";
    page += id;
    page += "-title ";
    page += id;
    page += "-desc\">\n<title id=\"";
    page += id;
    page += "-title\">";
    page += title;
    page += "</title>\n<desc id=\"";
    page += id;
    page += "-desc\">";
    page += description;
    page += "</desc>\n";
}

void endChart(std::string& page) {
    page += "</svg>\n";
}

void appendSvgText(std::string& page, double x, double y, std::string_view textClass,
                   std::string_view anchor, std::string_view text) {
    page += "<text";
    appendAttribute(page, "x", x);
    appendAttribute(page, "y", y);
    if (!textClass.empty()) {
        page += " class=\"";
        page += textClass;
        page += '"';
    }
    if (!anchor.empty() && anchor != "start") {
        page += " text-anchor=\"";
        page += anchor;
        page += '"';
    }
    page += '>';
    page += text;
    page += "</text>\n";
}

void appendRect(std::string& page, double x, double y, double width, double height,
                std::string_view fill, std::string_view rectClass, std::string_view tooltip) {
    page += "<rect";
    if (!rectClass.empty()) {
        page += " class=\"";
        page += rectClass;
        page += '"';
    }
    appendAttribute(page, "x", x);
    appendAttribute(page, "y", y);
    appendAttribute(page, "width", width);
    appendAttribute(page, "height", height);
    if (!fill.empty()) {
        page += " fill=\"";
        page += fill;
        page += '"';
    }
    if (tooltip.empty()) {
        page += "/>\n";
    } else {
        page += "><title>";
        page += tooltip;
        page += "</title></rect>\n";
    }
}

void appendLine(std::string& page, double x1, double y1, double x2, double y2,
                std::string_view lineClass) {
    page += "<line class=\"";
    page += lineClass;
    page += '"';
    appendAttribute(page, "x1", x1);
    appendAttribute(page, "y1", y1);
    appendAttribute(page, "x2", x2);
    appendAttribute(page, "y2", y2);
    page += "/>\n";
}

void appendPlotFrame(std::string& page, double x, double y, double width, double height) {
    appendRect(page, x, y, width, height, {}, "plot-frame");
}

void appendYAxis(std::string& page, const LinearScale& y, const Ticks& ticks,
                 const std::vector<std::string>& labels, double left, double right) {
    for (int i = 0; i < ticks.count; ++i) {
        double at = scaled(y, tickValue(ticks, i));
        appendLine(page, left, at, right, at, "grid");
        if (static_cast<std::size_t>(i) < labels.size()) {
            appendSvgText(page, left - 6, at + 4, "tick", "end",
                          labels[static_cast<std::size_t>(i)]);
        }
    }
}

void appendYAxisTitle(std::string& page, double x, double centreY, std::string_view title) {
    page += "<text class=\"axis-title\" text-anchor=\"middle\" transform=\"translate(";
    appendCoordinate(page, x);
    page += ' ';
    appendCoordinate(page, centreY);
    page += ") rotate(-90)\">";
    page += title;
    page += "</text>\n";
}

void appendXAxisTitle(std::string& page, double centreX, double y, std::string_view title) {
    appendSvgText(page, centreX, y, "axis-title", "middle", title);
}

void appendLegend(std::string& page, double x, double y, const std::vector<LegendEntry>& entries) {
    page += "<g class=\"legend\">\n";
    for (const LegendEntry& entry : entries) {
        switch (entry.mark) {
            case LegendMark::swatch:
                appendRect(page, x, y - 10, 12, 12, entry.colour, "swatch");
                break;
            case LegendMark::dot:
                page += "<circle";
                appendAttribute(page, "cx", x + 6);
                appendAttribute(page, "cy", y - 4);
                page += " r=\"4\" fill=\"";
                page += entry.colour;
                page += "\"/>\n";
                break;
            case LegendMark::line:
            case LegendMark::dashedLine:
                page += "<line class=\"";
                page += entry.mark == LegendMark::line ? "legend-line" : "par-line";
                page += '"';
                appendAttribute(page, "x1", x);
                appendAttribute(page, "y1", y - 4);
                appendAttribute(page, "x2", x + 18);
                appendAttribute(page, "y2", y - 4);
                if (!entry.colour.empty()) {
                    page += " stroke=\"";
                    page += entry.colour;
                    page += '"';
                }
                page += "/>\n";
                break;
        }
        double markWidth =
            entry.mark == LegendMark::swatch || entry.mark == LegendMark::dot ? 16 : 22;
        appendSvgText(page, x + markWidth, y, "legend-label", "start", entry.label);
        x += markWidth + labelWidth(entry.label) + 18;
    }
    page += "</g>\n";
}
