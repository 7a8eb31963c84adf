// The links of a Markdown page and the anchors of its headings, for the check that every
// relative link of the documentation leads to a file or a heading that exists. Text in
// fenced blocks and in backticks holds no links.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

struct PageLink {
    std::size_t line = 0;  // the index of the page's line
    std::string target;    // as written: "docs/archive.md#backups", "#exit-codes", "LICENSE"
};

// The links and images of the page, [text](target) and ![text](target).
std::vector<PageLink> pageLinks(const std::vector<std::string>& lines);

// The anchors of the page's headings, as the usual Markdown hosts make them: the heading's
// text in lower case, without its punctuation, blanks made hyphens, "-1", "-2", ... after a
// repeated one ("## Exit codes" is "exit-codes").
std::set<std::string> headingAnchors(const std::vector<std::string>& lines);

// Whether a target leads outside the repository (a URL or an e-mail address).
bool isExternalTarget(const std::string& target);
