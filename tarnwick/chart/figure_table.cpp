// Blocks, sections, figures and the tables of figures.
#include "tarnwick/chart/figure_table.h"

// Writes the HTML around the charts by appending to one page string that the caller hands on from
// call to call; nothing else is kept between calls. Each begin function leaves elements open for
// its end function to close, so the calls must nest. A table needs beginFigureTable,
// appendHeadingRow, its rows and then endFigureTable, because the heading row opens the tbody that
// the end closes. Ids and class names are written as given, while visible text comes in as
// PageText.
void appendBlock(std::string& page, std::string_view name, std::string_view blockClass,
                 const PageText& content) {
    appendPageText(page, pageElement(name, blockClass, content));
    page += '\n';
}

void beginSection(std::string& page, std::string_view id, const PageText& heading) {
    page += "<section class=\"chart-section\" id=\"";
    page += id;
    page += "\">\n";
    appendBlock(page, "h2", {}, heading);
}

void endSection(std::string& page) {
    page += "</section>\n";
}

void beginFigure(std::string& page) {
    page += "<figure>\n<div class=\"chart-box\">\n";
}

// Opens a figure and one div just as beginFigure does, so endFigure closes either kind.
void beginMapsFigure(std::string& page, std::string_view id) {
    page += "<figure>\n<div class=\"maps\" id=\"";
    page += id;
    page += "\">\n";
}

// The box is closed before the caption is written, which keeps the caption out of the part that
// scrolls.
void endFigure(std::string& page, const PageText& caption) {
    page += "</div>\n";
    appendBlock(page, "figcaption", {}, caption);
    page += "</figure>\n";
}

// The key is an empty span coloured through its class: colour 3 gives the class "key c3".
PageText playerKey(const PlayerFigures& player, const PageText& name) {
    return pageElement("span", "key c" + std::to_string(player.colour), {}) + name;
}

PageText playerKey(const PlayerFigures& player) {
    return playerKey(player, gameText(player.name));
}

// The order is that of chartedPlayers, so callers can use one index for both lists.
std::vector<PageText> chartedNames(const ChartFigures& figures) {
    std::vector<PageText> names;
    names.reserve(figures.charted.size());
    for (const PlayerFigures* player : chartedPlayers(figures)) {
        names.push_back(gameText(player->name));
    }
    return names;
}

PageText itemList(std::string_view listClass, const std::vector<PageText>& items) {
    PageText list;
    for (const PageText& item : items) {
        list += pageElement("li", {}, item);
    }
    return pageElement("ul", listClass, list);
}

std::vector<FigureCell> figureCells(const std::vector<std::string>& texts) {
    std::vector<FigureCell> cells;
    cells.reserve(texts.size());
    for (const std::string& text : texts) {
        cells.push_back({escaped(text)});
    }
    return cells;
}

void beginFigureTable(std::string& page, std::string_view id, const PageText& caption,
                      bool printed) {
    page += printed ? "<div class=\"table-box printed\">\n" : "<div class=\"table-box\">\n";
    page += "<table class=\"figures\" id=\"";
    page += id;
    page += "\">\n";
    appendBlock(page, "caption", {}, caption);
}

ColumnLabels appendHeadingRow(std::string& page, const std::vector<PageText>& headings) {
    ColumnLabels labels;
    page += "<thead><tr>";
    for (const PageText& heading : headings) {
        page += "<th scope=\"col\">";
        appendPageText(page, heading);
        page += "</th>";
        // The first heading is told by its address, not its text, so a later heading with the same
        // words still gets a label. Labels lose their tags because they end up inside an
        // attribute.
        if (&heading != &headings.front()) {
            labels.push_back(withoutMarkup(heading));
        }
    }
    page += "</tr></thead>\n<tbody>\n";
    return labels;
}

// The count must include the column of row headings, or the group heading stops short of the
// table's edge.
void appendGroupRow(std::string& page, const PageText& heading, std::size_t columns) {
    page += "<tr class=\"group\"><th scope=\"rowgroup\" colspan=\"";
    page += std::to_string(columns);
    page += "\">";
    appendPageText(page, heading);
    page += "</th></tr>\n";
}

void appendFigureRow(std::string& page, const PageText& heading,
                     const std::vector<FigureCell>& cells, const ColumnLabels& labels) {
    page += "<tr><th scope=\"row\">";
    appendPageText(page, heading);
    page += "</th>";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const FigureCell& cell = cells[i];
        page += cell.style == CellStyle::marked ? "<td class=\"marked\""
                : cell.style == CellStyle::text ? "<td class=\"text\""
                                                : "<td";
        // Cell i takes label i, the heading of column i + 1 of the table. A cell past the last
        // label is written without the attribute.
        if (i < labels.size()) {
            page += " data-label=\"";
            appendPageText(page, labels[i]);
            page += '"';
        }
        page += '>';
        appendPageText(page, cell.text);
        page += "</td>";
    }
    page += "</tr>\n";
}

void endFigureTable(std::string& page) {
    page += "</tbody></table>\n</div>\n";
}
