#pragma once

// The host's commands: one table, read by the program's argument handling,
// the shell and the help texts alike.

#include <string>
#include <vector>

#include "arguments.h"
#include "host_state.h"

namespace harbrook::host {

struct Command {
    const char* name;
    const char* synopsis;  // "status [-v] [path...]"
    const char* summary;   // one line for the overview
    const char* details;   // the rest of its help
    std::vector<FlagRule> flags;
    // Runs before the library is loaded, for what must be in place first
    // (the scripted dialog of a binding). Null when there is nothing.
    int (*prepare)(HostOptions& options, const ParsedArguments& arguments);
    int (*run)(HostState& host, const ParsedArguments& arguments);
    bool inShell;  // offered in the shell
};

const std::vector<Command>& Commands();
const Command* FindCommand(const std::string& name);

std::string CommandHelp(const Command& command);
// The program's usage: global options and the list of commands.
std::string ProgramUsage();

// Commands of each group.
int RunBind(HostState& host, const ParsedArguments& arguments);
int PrepareBind(HostOptions& options, const ParsedArguments& arguments);
int RunOpen(HostState& host, const ParsedArguments& arguments);
int RunClose(HostState& host, const ParsedArguments& arguments);
int RunSubproject(HostState& host, const ParsedArguments& arguments);
int RunParent(HostState& host, const ParsedArguments& arguments);
int RunStatus(HostState& host, const ParsedArguments& arguments);
int RunInfo(HostState& host, const ParsedArguments& arguments);
int RunChanges(HostState& host, const ParsedArguments& arguments);
int RunList(HostState& host, const ParsedArguments& arguments);
int RunDirs(HostState& host, const ParsedArguments& arguments);
int RunEvents(HostState& host, const ParsedArguments& arguments);
int RunCaps(HostState& host, const ParsedArguments& arguments);
int RunCheckout(HostState& host, const ParsedArguments& arguments);
int RunGet(HostState& host, const ParsedArguments& arguments);
int RunUncheckout(HostState& host, const ParsedArguments& arguments);
int RunCheckin(HostState& host, const ParsedArguments& arguments);
int RunAdd(HostState& host, const ParsedArguments& arguments);
int RunRemove(HostState& host, const ParsedArguments& arguments);
int RunRemoveDir(HostState& host, const ParsedArguments& arguments);
int RunRename(HostState& host, const ParsedArguments& arguments);
int RunLog(HostState& host, const ParsedArguments& arguments);
int RunBlame(HostState& host, const ParsedArguments& arguments);
int RunCat(HostState& host, const ParsedArguments& arguments);
int RunProps(HostState& host, const ParsedArguments& arguments);
int RunBrowse(HostState& host, const ParsedArguments& arguments);
int RunDiff(HostState& host, const ParsedArguments& arguments);
int RunHistory(HostState& host, const ParsedArguments& arguments);
int RunGraph(HostState& host, const ParsedArguments& arguments);
int RunBinding(HostState& host, const ParsedArguments& arguments);
int RunTags(HostState& host, const ParsedArguments& arguments);
int RunTag(HostState& host, const ParsedArguments& arguments);
int RunBranch(HostState& host, const ParsedArguments& arguments);
int RunSwitch(HostState& host, const ParsedArguments& arguments);
int RunMerge(HostState& host, const ParsedArguments& arguments);
int RunOptions(HostState& host, const ParsedArguments& arguments);
int RunWatch(HostState& host, const ParsedArguments& arguments);

// The status lines of `files` as the status command prints them; with
// `verbose` files found by walking a folder are listed when merely
// controlled too. An exit code.
struct NamedFile;
int PrintStatuses(HostState& host, const std::vector<NamedFile>& files, bool verbose);
// CollectFiles for a command: the reason of a failed walk printed, and the
// exit code to give (kExitOk when `files` holds the names).
int CollectNamed(const std::vector<std::string>& paths, std::vector<NamedFile>& files);
// Prints the status events waiting (SccGetEvents); `drained` gets how many.
int PrintEvents(HostState& host, size_t& drained);

}  // namespace harbrook::host
