#pragma once

// `svn blame` output laid out as the provider's annotation lays it out, so
// that the command line stays the witness of what each line says.

#include <sstream>
#include <string>
#include <string_view>

namespace harbrook::provider::testing {

// `svn blame` output ("%6s %10s <text>", "-" for no revision or author) in
// the annotation's columns: the revision right-aligned in 7, the author
// left-aligned in 11, each followed by a blank; a line without a revision
// keeps the blame's own 18 columns. `svn blame` cuts an author to 10
// columns: a cut name that `fullAuthor` starts with is given back whole.
inline std::string InAnnotationColumns(const std::string& blame, std::string_view fullAuthor = {}) {
    std::istringstream in(blame);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string revision;
        std::string author;
        fields >> revision >> author;
        const size_t textStart = static_cast<size_t>(fields.tellg()) + 1;
        if (revision == "-") {
            out += line + "\n";
            continue;
        }
        std::string columns(revision.size() < 7 ? 7 - revision.size() : 0, ' ');
        columns += revision + " ";
        if (author.size() == 10 && !fullAuthor.empty() && fullAuthor.starts_with(author)) {
            author = fullAuthor;
        }
        if (author == "-") {
            columns += "         - ";
        } else {
            columns += author + std::string(author.size() < 11 ? 11 - author.size() : 0, ' ') + " ";
        }
        out += columns + line.substr(textStart) + "\n";
    }
    return out;
}

}  // namespace harbrook::provider::testing
