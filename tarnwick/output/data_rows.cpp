// Items of data as JSON and CSV.
#include "tarnwick/output/data_rows.h"

#include <nlohmann/json.hpp>

#include "common/cp437_text.h"
#include "common/number_text.h"
#include "tarnwick/output/csv_text.h"

namespace {

void appendJsonValue(std::string& out, const DataValue& value) {
    switch (value.kind) {
        case DataKind::null:
            out += "null";
            return;
        case DataKind::number:
        case DataKind::list:
            // Copied as it stands: a list was already escaped when dataTexts or dataItems built
            // it, and quoting it again would turn it into a string.
            out += value.text;
            return;
        case DataKind::text:
            // dump adds the quotation marks and escapes, and throws on a text that is not valid
            // UTF-8, so texts in code page 437 must be converted first, as courseFields does.
            out += nlohmann::json(value.text).dump();
            return;
    }
}

void appendCsvValue(std::string& out, const DataValue& value) {
    switch (value.kind) {
        case DataKind::null:
        case DataKind::list:
            // Writes nothing, but appendCsvRow still puts the commas, so the later columns stay in
            // place.
            return;
        case DataKind::number:
            // Goes round appendCsvText on purpose of its kind: a number such as -1.4 begins with a
            // formula character and would get an apostrophe there.
            out += value.text;
            return;
        case DataKind::text:
            appendCsvText(out, value.text);
            return;
    }
}

void appendJsonFields(std::string& out, const DataItem& item) {
    bool first = true;
    for (const DataField& field : item) {
        if (!first) {
            out += ',';
        }
        first = false;
        out += nlohmann::json(field.key).dump();
        out += ':';
        appendJsonValue(out, field.value);
    }
}

}  // namespace

DataValue dataNull() {
    return {};
}

DataValue dataNumber(std::int64_t number) {
    return {DataKind::number, intToText(number)};
}

DataValue dataDecimal(std::int64_t sum, std::int64_t count, int decimals) {
    // Tested before the division; a player without rounds gets null and not a 0 that reads like an
    // average.
    if (count == 0) {
        return dataNull();
    }
    return {DataKind::number, realField(sum, count, 0, decimals)};
}

DataValue dataText(std::string_view utf8) {
    return {DataKind::text, std::string(utf8)};
}

DataValue dataTexts(const std::vector<std::string>& texts) {
    std::string json = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        json += i == 0 ? "" : ",";
        json += nlohmann::json(texts[i]).dump();
    }
    json += ']';
    return {DataKind::list, json};
}

DataValue dataItems(const std::vector<DataItem>& items) {
    std::string json = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        json += i == 0 ? "" : ",";
        // Nesting works from the inside out: each item becomes finished JSON text here, and the
        // outer object copies it as a list value.
        json += jsonObject(items[i]);
    }
    json += ']';
    return {DataKind::list, json};
}

DataItem courseFields(const std::string& courseName, const std::string& storedTitle) {
    return {{"course", dataText(courseName)}, {"course_title", dataText(cp437AsUtf8(storedTitle))}};
}

std::string jsonObject(const DataItem& item) {
    std::string out = "{";
    appendJsonFields(out, item);
    out += '}';
    return out;
}

std::string jsonDocumentHead(const DataItem& head, std::string_view listKey) {
    std::string out = "{";
    appendJsonFields(out, head);
    // With an empty head the list key comes first in the object and takes no comma.
    out += head.empty() ? "" : ",";
    out += nlohmann::json(listKey).dump();
    out += ":[";
    return out;
}

void appendJsonItem(std::string& out, const DataItem& item, bool first) {
    // The line end goes before the item, not after it, so the comma can close the previous line
    // without knowing whether another item follows.
    out += first ? "\n{" : ",\n{";
    appendJsonFields(out, item);
    out += '}';
}

std::string jsonDocumentTail(bool anyItem) {
    // With no items the brackets close on the head's own line, as "[]}".
    return anyItem ? "\n]}\n" : "]}\n";
}

std::string jsonDocument(const DataItem& head, std::string_view listKey,
                         const std::vector<DataItem>& items) {
    std::string out = jsonDocumentHead(head, listKey);
    for (std::size_t i = 0; i < items.size(); ++i) {
        appendJsonItem(out, items[i], i == 0);
    }
    out += jsonDocumentTail(!items.empty());
    return out;
}

std::string csvHeaderRow(const std::vector<std::string_view>& keys) {
    std::string out;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        out += k == 0 ? "" : ",";
        // Written without quoting, so a key must hold no comma, quotation mark or line end.
        out += keys[k];
    }
    out += "\r\n";
    return out;
}

void appendCsvRow(std::string& out, const DataItem& item) {
    for (std::size_t k = 0; k < item.size(); ++k) {
        out += k == 0 ? "" : ",";
        // Goes by position alone: the item's keys are not compared with the header row, so the
        // caller must keep the order.
        appendCsvValue(out, item[k].value);
    }
    out += "\r\n";
}

std::string csvTable(const std::vector<std::string_view>& keys,
                     const std::vector<DataItem>& items) {
    std::string out = csvHeaderRow(keys);
    for (const DataItem& item : items) {
        appendCsvRow(out, item);
    }
    return out;
}

std::vector<std::string_view> itemKeys(const DataItem& item) {
    std::vector<std::string_view> keys;
    keys.reserve(item.size());
    for (const DataField& field : item) {
        // Copies the view, not the characters; as keys are literals, the result may outlive the
        // item.
        keys.push_back(field.key);
    }
    return keys;
}
