// The formats in which tarnwick's subcommands write their data, as --format names them:
// one table of their names, and one refusal of a name that a subcommand does not take.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

enum class DataFormat : std::uint8_t { text, csv, json, sqlite };

// The format's name: "text", "csv", "json" or "sqlite".
std::string_view dataFormatName(DataFormat format);

// Reads a --format word, in any letter case, into format when it names one of the formats
// offered. Returns an
// empty text when it does, else the sentence that says what it may be: "--format is text,
// csv or json, not 'xml'".
std::string parseDataFormat(std::string_view word, std::initializer_list<DataFormat> offered,
                            DataFormat& format);
