// Sections, figures and the tables of figures.
#include "tarnwick/chart/figure_table.h"

#include "tarnwick/chart/page_text.h"

void beginSection(std::string& page, std::string_view id, std::string_view heading) {
    page += "<section class=\"chart-section\" id=\"";
    page += id;
    page += "\">\n<h2>";
    page += heading;
    page += "</h2>\n";
}

void endSection(std::string& page) {
    page += "</section>\n";
}

void beginFigure(std::string& page) {
    page += "<figure>\n";
}

void endFigure(std::string& page, std::string_view caption) {
    page += "<figcaption>";
    page += caption;
    page += "</figcaption>\n</figure>\n";
}

std::string playerKey(std::size_t player, std::string_view name) {
    std::string text = "<span class=\"key p";
    text += std::to_string(player);
    text += "\"></span>";
    text += name;
    return text;
}

std::vector<std::string> chartedNames(const ChartFigures& figures) {
    std::vector<std::string> names;
    names.reserve(figures.charted.size());
    for (const PlayerFigures* player : chartedPlayers(figures)) {
        names.push_back(gameText(player->name));
    }
    return names;
}

void beginFigureTable(std::string& page, std::string_view id, std::string_view caption) {
    page += "<div class=\"table-box\">\n<table class=\"figures\" id=\"";
    page += id;
    page += "\">\n<caption>";
    page += caption;
    page += "</caption>\n";
}

void appendHeadingRow(std::string& page, const std::vector<std::string>& headings) {
    page += "<thead><tr>";
    for (const std::string& heading : headings) {
        page += "<th scope=\"col\">";
        page += heading;
        page += "</th>";
    }
    page += "</tr></thead>\n<tbody>\n";
}

void appendGroupRow(std::string& page, std::string_view heading, std::size_t columns) {
    page += "<tr class=\"group\"><th scope=\"rowgroup\" colspan=\"";
    page += std::to_string(columns);
    page += "\">";
    page += heading;
    page += "</th></tr>\n";
}

void appendFigureRow(std::string& page, std::string_view heading,
                     const std::vector<std::string>& cells) {
    page += "<tr><th scope=\"row\">";
    page += heading;
    page += "</th>";
    for (const std::string& cell : cells) {
        if (!cell.empty() && cell[0] == '*') {
            page += "<td class=\"marked\">";
            page.append(cell, 1);
        } else {
            page += "<td>";
            page += cell;
        }
        page += "</td>";
    }
    page += "</tr>\n";
}

void endFigureTable(std::string& page) {
    page += "</tbody></table>\n</div>\n";
}
