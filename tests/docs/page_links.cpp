/*
 * Finds the link targets and the heading anchors of a Markdown page, in two separate scans over
 * its lines. Both scans flip a flag at each fence line, so the fences and the lines between them
 * yield nothing. They treat backticks differently: the link search drops the words inside them,
 * while an anchor keeps those words and loses only the backticks.
 */
#include "tests/docs/page_links.h"

#include <map>
#include <string_view>

namespace {

bool isFence(std::string_view line) {
    return line.substr(0, 3) == "```";
}

// The line without what stands in backticks.
std::string withoutCode(std::string_view line) {
    std::string text;
    bool inCode = false;
    for (char c : line) {
        if (c == '`') {
            inCode = !inCode;
        } else if (!inCode) {
            text += c;
        }
    }
    return text;
}

// The heading's anchor: letters, digits, hyphens and underscores kept (every byte of a
// UTF-8 letter above ASCII too), blanks made hyphens, the rest left out.
std::string anchorOf(std::string_view heading) {
    std::string anchor;
    for (char c : heading) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 'A' && byte <= 'Z') {
            anchor += static_cast<char>(byte - 'A' + 'a');
        } else if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || c == '-' ||
                   c == '_' || byte >= 0x80) {
            anchor += c;
        } else if (c == ' ') {
            anchor += '-';
        }
    }
    return anchor;
}

}  // namespace

std::vector<PageLink> pageLinks(const std::vector<std::string>& lines) {
    std::vector<PageLink> links;
    bool inBlock = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (isFence(lines[k])) {
            inBlock = !inBlock;
            continue;
        }
        if (inBlock) {
            continue;
        }
        const std::string text = withoutCode(lines[k]);
        // The next search starts just past "](", inside the target found before, so an image
        // within a link gives both targets: "[![a](b.png)](c.md)" yields b.png, then c.md. A "]("
        // with no ")" after it ends the line's search, as a later one would have none either.
        for (std::size_t at = text.find("]("); at != std::string::npos;
             at = text.find("](", at + 2)) {
            const std::size_t end = text.find(')', at + 2);
            if (end == std::string::npos) {
                break;
            }
            std::string target = text.substr(at + 2, end - at - 2);
            target = target.substr(0, target.find(' '));  // a title after the target
            links.push_back({k, target});
        }
    }
    return links;
}

std::set<std::string> headingAnchors(const std::vector<std::string>& lines) {
    std::set<std::string> anchors;
    std::map<std::string, int> seen;
    bool inBlock = false;
    for (const std::string& line : lines) {
        if (isFence(line)) {
            inBlock = !inBlock;
            continue;
        }
        if (inBlock || line.empty() || line[0] != '#') {
            continue;
        }
        const std::size_t textStart = line.find_first_not_of('#');
        // The marks need a blank after them: "#tag" and a bare "##" give no anchor.
        if (textStart == std::string::npos || line[textStart] != ' ') {
            continue;
        }
        const std::string anchor = anchorOf(std::string_view(line).substr(textStart + 1));
        // Takes the count from before this heading: three headings "Usage" give usage, usage-1 and
        // usage-2.
        const int repeats = seen[anchor]++;
        anchors.insert(repeats == 0 ? anchor : anchor + "-" + std::to_string(repeats));
    }
    return anchors;
}

bool isExternalTarget(const std::string& target) {
    return target.find("://") != std::string::npos || target.starts_with("mailto:");
}
