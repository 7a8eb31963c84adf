// Placeholder: replaced by the real implementation.
#include "platform/dir_search.h"
std::vector<std::string> findEntries(std::string_view) { return {}; }
bool entryExists(std::string_view) { return false; }
std::string resolveExistingName(const std::string& name) { return name; }
std::string nameWithoutExtension(std::string_view name) { return std::string(name); }
