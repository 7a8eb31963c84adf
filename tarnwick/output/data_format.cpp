// The names of the data formats.
#include "tarnwick/output/data_format.h"

#include <algorithm>
#include <utility>

#include "common/letter_case.h"

namespace {

// Each DataFormat needs a row here, because dataFormatName uses the row it finds without testing
// for the end of the table.
constexpr std::pair<DataFormat, std::string_view> formatNames[] = {{DataFormat::text, "text"},
                                                                   {DataFormat::csv, "csv"},
                                                                   {DataFormat::json, "json"},
                                                                   {DataFormat::sqlite, "sqlite"}};

}  // namespace

std::string_view dataFormatName(DataFormat format) {
    return std::find_if(std::begin(formatNames), std::end(formatNames),
                        [&](const auto& entry) { return entry.first == format; })
        ->second;
}

std::string parseDataFormat(std::string_view word, std::initializer_list<DataFormat> offered,
                            DataFormat& format) {
    for (DataFormat candidate : offered) {
        // Both sides are put in upper case, so "Json" matches "json". Without a match, format
        // keeps the value the caller gave it.
        if (upperCase(word) == upperCase(dataFormatName(candidate))) {
            format = candidate;
            return {};
        }
    }
    std::string names;
    std::size_t left = offered.size();
    for (DataFormat candidate : offered) {
        names += dataFormatName(candidate);
        --left;
        // left counts the names still to come. For text, csv and json it is 2, 1 and 0 after each
        // name, which gives "text, csv or json"; a single format gets no separator.
        names += left > 1 ? ", " : left == 1 ? " or " : "";
    }
    return "--format is " + names + ", not '" + std::string(word) + "'";
}
