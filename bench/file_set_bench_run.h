// What the check-in, get and checkout benches do around their own work: the
// data set made (once) and served, each side compared in turn (file://, then
// svn://), the figure lines printed, and the program's two modes (the bench,
// or one driver) with their failures reported under the program's name.

#pragma once

#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "child_process.h"
#include "figure_lines.h"
#include "file_set_data_set.h"
#include "loopback_server.h"
#include "platform/files.h"

namespace harbrook::bench {

// Compares the library with the command on one side; false when a check failed.
using SideComparison =
    std::function<bool(const Side& side, const std::string& scratch, FigureLines& figures)>;

// Both sides of a prepared set under `server`, `title` printed first (with the
// load average). 0 when every check held, 2 otherwise.
inline int CompareBothSides(const FileSet& set, const Server& server, const char* scratchName,
                            const std::string& title, const SideComparison& compare) {
    auto scratch = platform::TempFolder::Create(scratchName);
    if (!scratch) throw std::runtime_error("no temporary folder");
    std::printf("%s; load %s\n", title.c_str(), LoadAverage().c_str());
    FigureLines figures;
    bool same = compare(set.FileSide(server), scratch->Path(), figures);
    same = compare(set.ServedSide(server), scratch->Path(), figures) && same;
    std::printf("load %s\n", LoadAverage().c_str());
    figures.Print();
    return same ? 0 : 2;
}

// A bench program's main: `run` is the bench or a driver; a failure is
// printed with `program`'s name and ends it with 1.
inline int RunBenchProgram(const char* program, const std::function<int()>& run) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        return run();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", program, failure.what());
        return 1;
    }
}

}  // namespace harbrook::bench
