#pragma once

// Files with conflict markers, as the Subversion client leaves them after an
// update and as GNU diff3 writes them:
//
//   <<<<<<< .mine          the local side
//   ||||||| .r1            the base the two sides started from (optional)
//   =======                the other side
//   >>>>>>> .r2
//
// Every line keeps its own bytes and line end, so a file with "\n" stays so,
// one with "\r\n" too, and blank lines stay where they were. Where a side's
// last line has no line end of its own, the next marker follows it on the
// same line (as both writers do); the sides get that text without one.

#include <string>
#include <string_view>

namespace harbrook::tools {

// The two sides of a text with conflict markers: the common lines with the
// local side of every conflict, and the common lines with the other side.
struct ConflictSides {
    bool found = false;  // the text holds an opening marker
    std::string local;
    std::string other;
};

// Cuts `text` into its two sides. Text in front of an opening marker is a
// common line (with the marker line's line end); the base lines are
// dropped.
ConflictSides SplitConflictText(std::string_view text);

// The output of `diff3 -m mine base theirs` with two-way markers: the base
// sections are dropped, leaving "=======" between the sides, and a region
// opened with `basePath`'s label (both sides made the same change) is taken
// as that change. The markers get the line end of the file's own lines.
std::string TwoWayConflictText(std::string_view diff3Output, std::string_view basePath);

// Writes the local side over `file` and the other side over `other` (each
// through a file of its own beside it, renamed into place). A file without
// an opening marker is left alone and writes nothing. False when `file`
// cannot be read or a side cannot be written.
bool SplitConflictMarkers(const std::string& file, const std::string& other);

// Puts two-way conflict markers back into `merged` (which holds the local
// side) from `diff3 -m merged base theirs`, each marker naming its file.
// False, with `merged` untouched, when diff3 fails or the file cannot be
// written.
bool RestoreConflictMarkers(const std::string& base, const std::string& merged,
                            const std::string& theirs);

}  // namespace harbrook::tools
