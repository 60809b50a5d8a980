/*
 * Turns conflict-marked text into its two sides, and diff3 output back into two-way markers. Both
 * directions cut the text with Lines and walk it line by line, with a section state that says
 * where each line goes. SplitConflictMarkers reads a file, splits it and stages both sides before
 * committing either. RestoreConflictMarkers runs diff3 -m on the merged file, the base and theirs,
 * then replaces the merged file with TwoWayConflictText's output. Running out of memory makes
 * either file-level call return false.
 */
#include "tools/conflict_markers.h"

#include <algorithm>
#include <new>
#include <vector>

#include "infra/debug_log.h"
#include "tools/file_bytes.h"
#include "tools/gnu_diff.h"

namespace harbrook::tools {
namespace {

constexpr std::string_view kOpen = "<<<<<<<";
constexpr std::string_view kBase = "|||||||";
constexpr std::string_view kSeparator = "=======";
constexpr std::string_view kClose = ">>>>>>>";

// One line as two views into the text. Appending content and end for every Line in order rebuilds
// the text byte for byte.
struct Line {
    std::string_view content;
    std::string_view end;  // "\n", "\r\n", or empty for a last line without one
};

// A lone "\r" is part of its line: only "\n" ends one.
std::vector<Line> Lines(std::string_view text) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos) {
            // Only the last line can lack an end. An empty text, or one ending in "\n", gives no
            // extra empty line.
            lines.push_back({text.substr(start), {}});
            break;
        }
        // For "ab\r\n" from 0, newline is 3 and text[2] is '\r', so content is "ab" and end is
        // "\r\n". The newline > start test keeps a line that is only "\n" from reaching back into
        // the previous line.
        const size_t endStart =
            newline > start && text[newline - 1] == '\r' ? newline - 1 : newline;
        lines.push_back(
            {text.substr(start, endStart - start), text.substr(endStart, newline + 1 - endStart)});
        start = newline + 1;
    }
    return lines;
}

void Append(std::string& out, const Line& line) {
    out += line.content;
    out += line.end;
}

// The line end of the file's own lines, for the markers written anew.
std::string_view LineEndOf(const std::vector<Line>& lines) {
    for (const Line& line : lines) {
        // Marker lines are skipped, so only the file's own lines decide. The first of them with an
        // end gives it, and a text with none gets "\n".
        const bool marker = line.content.starts_with(kOpen) || line.content.starts_with(kBase) ||
                            line.content.starts_with(kSeparator) ||
                            line.content.starts_with(kClose);
        if (!marker && !line.end.empty()) {
            return line.end;
        }
    }
    return "\n";
}

// The file a marker line names ("<<<<<<< /wc/a.c.r7" names "/wc/a.c.r7").
std::string_view LabelOf(std::string_view markerLine) {
    // Its only caller has already checked that the line starts with an opening marker.
    // "<<<<<<<\t.mine" gives ".mine"; trailing blanks stay in the label.
    std::string_view label = markerLine.substr(kOpen.size());
    while (!label.empty() && (label.front() == ' ' || label.front() == '\t')) {
        label.remove_prefix(1);
    }
    return label;
}

}  // namespace

ConflictSides SplitConflictText(std::string_view text) {
    ConflictSides sides;
    // With no opening marker anywhere, found stays false and both sides stay empty rather than
    // holding copies of the text, so callers must check found.
    if (text.find(kOpen) == std::string_view::npos) {
        return sides;
    }
    sides.found = true;
    // Common lines go to both sides, Local lines only to local, Base lines to neither, and Other
    // lines only to other. A marker may follow text on the same line, so each case searches the
    // whole line with find.
    enum class Section { Common, Local, Base, Other } section = Section::Common;
    for (const Line& line : Lines(text)) {
        const std::string_view content = line.content;
        switch (section) {
            case Section::Common: {
                const size_t open = content.find(kOpen);
                if (open == std::string_view::npos) {
                    Append(sides.local, line);
                    Append(sides.other, line);
                } else {
                    // For "x<<<<<<< .mine\n", "x" goes to both sides with "\n", and the marker and
                    // its label are dropped.
                    if (open > 0) {
                        const Line before{content.substr(0, open), line.end};
                        Append(sides.local, before);
                        Append(sides.other, before);
                    }
                    section = Section::Local;
                }
                break;
            }
            case Section::Local: {
                const size_t base = content.find(kBase);
                const size_t separator = content.find(kSeparator);
                // npos is the largest size_t, so min picks the marker that was found, or the
                // leftmost one if both were. end is npos only when neither marker is there.
                const size_t end = std::min(base, separator);
                if (end == std::string_view::npos) {
                    Append(sides.local, line);
                } else {
                    // Text in front of the marker is the side's last line,
                    // which had no line end of its own.
                    sides.local += content.substr(0, end);
                    section = end == base ? Section::Base : Section::Other;
                }
                break;
            }
            // Base lines, and any text before the separator on its line, are dropped.
            case Section::Base:
                if (content.find(kSeparator) != std::string_view::npos) {
                    section = Section::Other;
                }
                break;
            case Section::Other: {
                const size_t close = content.find(kClose);
                if (close == std::string_view::npos) {
                    Append(sides.other, line);
                } else {
                    // The closing marker, its label and that line's end are dropped.
                    sides.other += content.substr(0, close);
                    section = Section::Common;
                }
                break;
            }
        }
    }
    // An unclosed conflict leaves its remaining lines in whichever side the walk had reached.
    return sides;
}

std::string TwoWayConflictText(std::string_view diff3Output, std::string_view basePath) {
    const std::vector<Line> lines = Lines(diff3Output);
    // Every marker kept or written gets eol rather than its own end, so the markers match the line
    // ends of the file's own lines.
    const std::string_view eol = LineEndOf(lines);
    // SameBase and SameOther: a region where both sides made the same change,
    // opened with the base's label; its base lines and markers go.
    enum class Section { Common, Local, Base, Other, SameBase, SameOther };
    Section section = Section::Common;
    std::string out;
    for (const Line& line : lines) {
        const std::string_view content = line.content;
        switch (section) {
            case Section::Common:
                // A region opens only on a line that starts with the marker, unlike
                // SplitConflictText, which finds one anywhere in a line.
                if (!content.starts_with(kOpen)) {
                    Append(out, line);
                } else if (LabelOf(content) == basePath) {
                    section = Section::SameBase;
                } else {
                    Append(out, {content, eol});
                    section = Section::Local;
                }
                break;
            case Section::Local:
                if (const size_t base = content.find(kBase); base != std::string_view::npos) {
                    // Text before the base marker is the side's last line, which has no end. The
                    // base marker line itself is not written; the separator written when the base
                    // section ends takes its place.
                    out += content.substr(0, base);
                    section = Section::Base;
                } else if (content.find(kSeparator) != std::string_view::npos) {
                    Append(out, {content, eol});
                    section = Section::Other;
                } else {
                    Append(out, line);
                }
                break;
            case Section::Base:
                if (content.find(kSeparator) != std::string_view::npos) {
                    // Written bare, without anything that stood around the separator on diff3's
                    // line.
                    Append(out, {kSeparator, eol});
                    section = Section::Other;
                }
                break;
            case Section::Other:
                if (content.find(kClose) != std::string_view::npos) {
                    // Text before the closing marker stays in front of it on the same line, and
                    // the whole line takes eol.
                    Append(out, {content, eol});
                    section = Section::Common;
                } else {
                    Append(out, line);
                }
                break;
            case Section::SameBase:
                if (content.find(kSeparator) != std::string_view::npos) {
                    section = Section::SameOther;
                }
                break;
            case Section::SameOther:
                if (const size_t close = content.find(kClose); close != std::string_view::npos) {
                    // The closing marker and its label go. Text before the marker is the change's
                    // last line, which has no end.
                    out += content.substr(0, close);
                    section = Section::Common;
                } else {
                    Append(out, line);
                }
                break;
        }
    }
    return out;
}

bool SplitConflictMarkers(const std::string& file, const std::string& other) {
    try {
        std::string text;
        if (!ReadFileBytes(file, text)) {
            infra::WriteDebugLog(("Cannot read " + file).c_str());
            return false;
        }
        const ConflictSides sides = SplitConflictText(text);
        if (!sides.found) {
            return true;
        }
        // Both sides are staged before either replaces its file.
        StagedFile local(file);
        StagedFile remote(other);
        // Evaluation stops at the first failure. If local commits but remote does not, file
        // already holds its local side while other keeps its old bytes.
        if (!local.Write(sides.local) || !remote.Write(sides.other) || !local.Commit() ||
            !remote.Commit()) {
            infra::WriteDebugLog(("Cannot write the sides of " + file).c_str());
            return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool RestoreConflictMarkers(const std::string& base, const std::string& merged,
                            const std::string& theirs) {
    try {
        bool different = false;
        std::string output;
        std::string error;
        // "--" keeps paths that begin with "-" from being read as options. different is not
        // consulted: exit 1, conflicts found, is as good as 0 here.
        if (!RunGnuDiffProgram("diff3", {"-m", "--", merged, base, theirs}, different, output,
                               error)) {
            infra::WriteDebugLog(error.c_str());
            return false;
        }
        // The merged file is replaced only after diff3 has answered, and through a staged file, so
        // any failure leaves it as it was.
        if (!ReplaceFileBytes(merged, TwoWayConflictText(output, base))) {
            infra::WriteDebugLog(("Cannot write " + merged).c_str());
            return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace harbrook::tools
