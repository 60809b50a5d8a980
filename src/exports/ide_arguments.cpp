/*
 * Turns the C strings and arrays an IDE call passes into std::string values: a null where text is
 * required fails the call through FailInvalidArguments, comment text gets one line-end form, and
 * paths get forward slashes. CaseCorrectedList builds on NameList, and NameList on RequiredText,
 * so all three share the same null rule.
 */
#include "exports/ide_arguments.h"

#include "exports/operation_failure.h"
#include "provider/scc_provider.h"

namespace harbrook::exports {
namespace {

// Scanning resumes after the inserted text, so a replacement that contains `from` is not replaced
// again; `from` must not be empty.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        position += to.size();
    }
}

}  // namespace

std::vector<std::string> NameList(LONG count, const LPCSTR* names) {
    std::vector<std::string> list;
    // A zero or negative count gives an empty list even when names is null.
    if (count <= 0) {
        return list;
    }
    if (names == nullptr) {
        FailInvalidArguments();
    }
    list.reserve(static_cast<size_t>(count));
    for (LONG i = 0; i < count; ++i) {
        // A single null entry fails the whole call.
        list.emplace_back(RequiredText(names[i]));
    }
    return list;
}

std::vector<std::string> CaseCorrectedList(provider::CSccProvider& provider, LONG count,
                                           const LPCSTR* names, bool force) {
    std::vector<std::string> list = NameList(count, names);
    for (std::string& name : list) {
        provider.CorrectFileCase(name, force);
    }
    return list;
}

const char* RequiredText(LPCSTR text) {
    if (text == nullptr) {
        FailInvalidArguments();
    }
    return text;
}

std::string NormalizeComment(LPCSTR comment) {
    if (comment == nullptr) {
        return {};
    }
    std::string text = comment;
    // "\n\r" goes first so that pair becomes one line end: "a\r\n\r\nb" turns into "a\r\n\nb",
    // then "a\n\nb", keeping both line ends; a lone "\r" is left for the last pass.
    ReplaceAll(text, "\n\r", "\n");
    ReplaceAll(text, "\r\n", "\n");
    ReplaceAll(text, "\r", "\n");
    return text;
}

std::string WithForwardSlashes(std::string_view path) {
    std::string text(path);
    for (char& c : text) {
        if (c == '\\') {
            c = '/';
        }
    }
    return text;
}

// Runs of slashes collapse to one and a single trailing slash is dropped, except for a lone "/":
// "a\\\\b\\" becomes "a/b", and a leading "//" becomes "/".
std::string NormalizedPath(std::string_view path) {
    std::string text;
    text.reserve(path.size());
    for (char c : WithForwardSlashes(path)) {
        if (c == '/' && !text.empty() && text.back() == '/') {
            continue;
        }
        text += c;
    }
    if (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

}  // namespace harbrook::exports
