/*
 * Holds the host program's single command table and the help texts rendered from it. Each entry
 * carries a name, synopsis, summary, details, FlagRule list, optional preparation step, handler
 * and a final boolean. FindCommand looks commands up by name. CommandHelp and ProgramUsage format
 * the same entries, so adding or changing an entry updates lookup and both help texts together.
 */
#include "commands.h"

#include <sstream>

namespace harbrook::host {

namespace {

// Fixed text that ProgramUsage prints after the command list. The options it describes are not
// entries of the command table, so editing the table does not change this text, and this text does
// not change how they are parsed.
constexpr char kProgramOptions[] =
    "Options before the command:\n"
    "  --library PATH     the provider library (default: beside the program, ../lib,\n"
    "                     or $HARBROOK_LIBRARY)\n"
    "  --project FILE     the project file (default: $HARBROOK_PROJECT or\n"
    "                     ./scchost.project)\n"
    "  --ui-script FILE   answer the provider's dialogs from a script instead of the\n"
    "                     terminal\n"
    "  --test-mode        switch the provider's test mode on (no dialogs, no boxes)\n"
    "  --color WHEN       colour the output window: auto, always or never\n"
    "  -h, --help         this text; COMMAND --help tells about one command\n";

// Printed last by ProgramUsage. It is plain text, so the numbers it names are not tied to any
// constant in this file.
constexpr char kExitCodes[] =
    "Exit status: 0 when the provider answered SCC_OK; 1 for any other answer (its\n"
    "meaning is printed); 2 for a usage error; 3 when the host cannot go on (no\n"
    "library, no usable project file, a folder it cannot walk); 130 after Ctrl-C.\n"
    "The shell exits with 0 on a terminal, else with the first failure of its lines.\n";

}  // namespace

// Built once on first call and returned by reference. Pointers that FindCommand hands out into it
// stay valid for the rest of the program.
const std::vector<Command>& Commands() {
    // The flag rules' third field is an int: the entries written with true and false convert to 1
    // and 0, so true means a one-value flag and false a switch, the same as the 1 and 0 used in
    // later entries. Only bind has a preparation step. The shell entry is the only one with no
    // handler and a false final field. Table order is the order ProgramUsage lists, and flag order
    // is the order CommandHelp lists.
    static const std::vector<Command> commands = {
        {"bind",
         "bind [--url URL --module MODULE [--local PATH]]",
         "bind a new project (SccGetProjPath, SccOpenProject) and store it",
         "Asks the provider for a repository location through its connect dialog, makes\n"
         "the local folder a working copy and writes the project file. With --url and\n"
         "--module the dialog is answered from them: a file:// repository that does not\n"
         "exist is created, so is the module, and the local folder (default: the last\n"
         "part of the module in the current folder). Without them the dialog appears on\n"
         "the terminal. With --test-mode the provider binds without a dialog.\n",
         {{"--url", nullptr, true, "the repository URL"},
          {"--module", nullptr, true, "the module (folder) inside the repository"},
          {"--local", nullptr, true, "the local folder"}},
         PrepareBind,
         RunBind,
         true},
        {"open",
         "open",
         "open the stored project (SccOpenProject)",
         "Opens the project of the project file. In the shell it stays open; otherwise\n"
         "the command reports whether the provider accepts the binding.\n",
         {},
         nullptr,
         RunOpen,
         true},
        {"close",
         "close",
         "close the open project (SccCloseProject)",
         "",
         {},
         nullptr,
         RunClose,
         true},
        {"status",
         "status [-v] [path...]",
         "the state of files (SccQueryInfo)",
         "Prints one line per file: four letter columns, the status bits in hex, the path\n"
         "and the bits' names. Column 1: ' ' controlled, '?' not controlled, 'M' modified,\n"
         "'!' deleted, 'C' merged, '~' invalid; column 2: 'L' checked out by you, 'O'\n"
         "checked out by someone else; column 3: 'K' out exclusive, 'U' out to several;\n"
         "column 4: '*' out of date. Folders are walked (administrative folders skipped);\n"
         "without paths the whole project is. Files that are just controlled are left out\n"
         "of a walk unless -v is given.\n",
         {{"--verbose", "-v", false, "list unchanged files too"}},
         nullptr,
         RunStatus,
         true},
        {"get",
         "get [--all [--recursive] | --options] [path...]",
         "bring files up to date (SccGet)",
         "Gets the latest version of the named files (folders walked into their files;\n"
         "default: the project). Files the repository changed are updated, missing files\n"
         "restored, conflicts asked about. With --all the names are folders and the\n"
         "provider brings whatever the repository has in them, with --recursive their\n"
         "sub-folders too. With --options the advanced get dialog comes first\n"
         "(SccGetCommandOptions): update to a revision, remove from the repository,\n"
         "create a tag or branch, switch or merge; its choice goes with the get, and\n"
         "Cancel gets nothing. Prints the files' status afterwards.\n",
         {{"--all", "-a", false, "the names are folders: bring all they hold"},
          {"--recursive", "-r", false, "with --all: sub-folders too"},
          {"--options", "-o", false, "choose the advanced get options first"}},
         nullptr,
         RunGet,
         true},
        {"checkout",
         "checkout [--comment TEXT] path...",
         "check files out for editing (SccCheckout)",
         "Checks the named files out (folders walked into their files): locked in the\n"
         "repository when the settings, svn:needs-lock or a binary type say so, else\n"
         "marked as checked out here; updated first where needed. Prints the files'\n"
         "status afterwards.\n",
         {{"--comment", "-m", true, "the check-out comment"}},
         nullptr,
         RunCheckout,
         true},
        {"checkin",
         "checkin [-m MESSAGE] [--keep] path...",
         "commit checked-out files (SccCheckin)",
         "Brings the named files up to date, commits them in one revision and releases\n"
         "their locks and check-out marks; with --keep they stay checked out (locked\n"
         "files are locked again). Without -m the provider's commit message dialog asks\n"
         "for the message. Prints the files' status afterwards.\n",
         {{"--message", "-m", true, "the log message"},
          {"--keep", "-k", false, "keep the files checked out"}},
         nullptr,
         RunCheckin,
         true},
        {"add",
         "add [-m MESSAGE] [--keep] path...",
         "put new files under version control (SccAdd)",
         "Adds the named files (folders walked into their files), making their folders\n"
         "part of the working copy and creating them in the repository where needed,\n"
         "and commits them in one revision. With --keep the files are only scheduled\n"
         "and stay checked out, so nothing needs the repository (unless every added\n"
         "file must carry svn:needs-lock). Prints the files' status afterwards.\n",
         {{"--message", "-m", true, "the log message"},
          {"--keep", "-k", false, "schedule only: keep the files checked out"}},
         nullptr,
         RunAdd,
         true},
        {"remove",
         "remove [-m MESSAGE] [--delete-local] path...",
         "delete files in the repository (SccRemove)",
         "Deletes the named files (folders walked into their files) in the repository in\n"
         "one revision. The files stay on disk, no longer versioned, unless\n"
         "--delete-local is given. Prints the files' status afterwards.\n",
         {{"--message", "-m", true, "the log message"},
          {"--delete-local", "-d", false, "delete the files on disk too"}},
         nullptr,
         RunRemove,
         true},
        {"rmdir",
         "rmdir [-m MESSAGE] folder...",
         "delete folders in the repository (SccRemoveDir)",
         "Deletes the named folders in the repository; what they hold stays on disk. A\n"
         "folder the IDE renamed on disk (the old one gone, a new one beside it with its\n"
         "files) is offered as a rename instead.\n",
         {{"--message", "-m", true, "the log message"}},
         nullptr,
         RunRemoveDir,
         true},
        {"rename",
         "rename old new",
         "rename a file (SccRename)",
         "Moves the file to its new name on disk, as an IDE does (a file already at the\n"
         "new name is taken as moved; nothing there is replaced), then has the provider\n"
         "rename it in the working copy and commit the old and the new name in one\n"
         "revision. Prints the new file's status.\n",
         {},
         nullptr,
         RunRename,
         true},
        {"uncheckout",
         "uncheckout path...",
         "undo a check-out (SccUncheckout)",
         "Discards the local changes of the named files, releases their locks and\n"
         "clears their check-out marks. Prints the files' status afterwards.\n",
         {},
         nullptr,
         RunUncheckout,
         true},
        {"log",
         "log [-l N] FILE | log --project [-l N]",
         "the history of a file or of the project",
         "Prints the revisions that changed the file (a local path or a URL), newest\n"
         "first: revision, author, date and the file's path in that revision, the\n"
         "changed paths and the message. A URL's history follows the file across\n"
         "renames and copies, so older revisions show its older paths; a local path is\n"
         "printed as given. With --project, the project folder's history.\n",
         {{"--project", "-p", 0, "the history of the project folder"},
          {"--limit", "-l", 1, "at most this many revisions, the newest"}},
         nullptr,
         RunLog,
         true},
        {"blame",
         "blame FILE",
         "each line of a file with the revision and author that last changed it",
         "Seven columns of revision, a blank, eleven of author, a blank, then the line.\n"
         "Lines changed here and not yet committed show '-' for both. A binary file\n"
         "fails with the client's reason.\n",
         {},
         nullptr,
         RunBlame,
         true},
        {"cat",
         "cat -r REV FILE",
         "a file's content at a revision",
         "Writes the bytes of the file (a local path or a URL) as the revision holds\n"
         "them to standard output. REV is a number, HEAD, BASE, COMMITTED or PREV.\n"
         "The working file is not touched.\n",
         {{"--revision", "-r", 1, "the revision"}},
         nullptr,
         RunCat,
         true},
        {"props",
         "props [--set NAME VALUE | --delete NAME | --edit NAME | --add] [-m MESSAGE] FILE",
         "a file's versioned properties; set, delete or edit one",
         "Lists the properties of the file or folder: each name, its value's lines\n"
         "indented below it. --set and --delete change one and commit the file at once,\n"
         "its local edits included (default message \"Set property NAME\" or \"Delete\n"
         "property NAME\"). --edit and --add open the provider's property editor on the\n"
         "terminal (or answered from a --ui-script), which commits with \"Add property\".\n"
         "Then the properties are listed; nothing after Cancel.\n",
         {{"--set", "-s", 2, "set property NAME to VALUE and commit"},
          {"--delete", "-d", 1, "delete the property and commit"},
          {"--edit", "-e", 1, "edit the property in the property editor"},
          {"--add", "-a", 0, "add a property in the property editor"},
          {"--message", "-m", 1, "the log message of --set or --delete"}},
         nullptr,
         RunProps,
         true},
        {"browse",
         "browse [-r REV] [URL]",
         "pick a folder or file in the repository browser",
         "Opens the provider's repository browser at the URL, or at the open project's\n"
         "folder, on the terminal (or answered from a --ui-script). Prints the chosen\n"
         "folder (relative to the URL, or to the project's repository root), its full\n"
         "path and its URL; nothing when cancelled.\n",
         {{"--revision", "-r", 1, "list the repository as this revision holds it"}},
         nullptr,
         RunBrowse,
         true},
        {"diff",
         "diff [--quick] FILE",
         "compare a file with the repository (SccDiff)",
         "With --quick, prints \"same\" or \"differs\": whether the repository holds a\n"
         "newer version than the working file (no window). Without it, opens the\n"
         "provider's diff dialog on the terminal (or answered from a --ui-script): pick\n"
         "the files and versions (the working file, its base, HEAD or a revision from\n"
         "its history) and the compare tool; GO starts the tool.\n",
         {{"--quick", "-q", 0, "only tell whether the file differs"}},
         nullptr,
         RunDiff,
         true},
        {"history",
         "history FILE | history --project",
         "the history dialog of a file (SccHistory), or pick a project revision",
         "Opens the provider's history dialog for the file on the terminal (or answered\n"
         "from a --ui-script): the file's log page by page, the project's history and\n"
         "the repository graph; compare, view, annotate or get a revision, change the\n"
         "file's type, edit a revision's log, date or author. When a revision was got\n"
         "over the file, prints \"replaced\" and the file's status. With --project, the\n"
         "dialog picks a revision of the project folder and prints it.\n",
         {{"--project", "-p", 0, "pick a revision of the project folder"}},
         nullptr,
         RunHistory,
         true},
        {"graph",
         "graph URL|FILE",
         "the repository graph of a path: its origin, copies and deletions",
         "Reads the whole log of the repository once and prints how the path came to\n"
         "be and where it went, one node per line, indented below the node it comes\n"
         "from: \"<kind> [<revision>] <path>\", where the kind is origin (first added),\n"
         "copy (a branch or tag), replaced, deleted, revision (a point copied from)\n"
         "or latest (the newest change of a line). \"Not available\" when the log\n"
         "never adds the path.\n",
         {},
         nullptr,
         RunGraph,
         true},
        {"binding",
         "binding [--predict | --save]",
         "the project's repository binding: its line, tags and branches folders",
         "Prints the repository root, the unified root (the folder of the line the\n"
         "working copy is on), the main line, the tags and branches folders and the\n"
         "current line (\"** Main **\", \"tag: NAME\", \"branch: NAME\"). Each folder says\n"
         "whether it is stored in the repository or predicted from the working copy and\n"
         "the usual layout. --predict prints only the predictions. --save asks to agree\n"
         "with predicted values and which changed values to store (the provider's save\n"
         "dialog, on the terminal or from a --ui-script), stores them in one revision\n"
         "and prints the binding again.\n",
         {{"--predict", "-p", 0, "only the predicted values"},
          {"--save", "-s", 0, "store the changed values in the repository"}},
         nullptr,
         RunBinding,
         true},
        {"tags",
         "tags",
         "the tags and branches the project's tracking property records",
         "One line each: tag or branch, the name, the revision copied and the path.\n",
         {},
         nullptr,
         RunTags,
         true},
        {"tag",
         "tag [-m MESSAGE] [--no-tracking] NAME",
         "copy the project's line at HEAD to the tags folder",
         "Asks, as the advanced get dialog does, to agree with a predicted binding, to\n"
         "create a missing tags folder and to store changed binding values; then copies\n"
         "the unified root at HEAD to TAGS/NAME and records the tag (with the revision\n"
         "copied) in the main line's tracking property, unless --no-tracking. A name\n"
         "already tracked, in any letter case, is refused. Prints the tag's URL.\n",
         {{"--message", "-m", 1, "the copy's log message"},
          {"--no-tracking", "-n", 0, "do not record the tag"}},
         nullptr,
         RunTag,
         true},
        {"branch",
         "branch [-m MESSAGE] [--no-tracking] NAME",
         "copy the project's line at HEAD to the branches folder",
         "As tag, into the branches folder.\n",
         {{"--message", "-m", 1, "the copy's log message"},
          {"--no-tracking", "-n", 0, "do not record the branch"}},
         nullptr,
         RunBranch,
         true},
        {"switch",
         "switch [-r REV] [--files] PLACE [path...]",
         "point files at the same place in another line",
         "Switches the named files (folders walked; default: the project) to the place\n"
         "they have below the project's unified root, found below PLACE instead: a URL of\n"
         "the repository or a repository path (\"/proj/branches/b1\"). Their folders are\n"
         "switched whole, a folder inside one already switched is skipped; --files\n"
         "switches each file alone. A folder outside the unified root maps below the\n"
         "nearest folder that carries the module property, else is skipped with a\n"
         "warning. Asks, as the advanced get dialog does, to agree with a predicted\n"
         "binding and to store changed values. Conflicts are offered for resolving.\n"
         "Prints the files' status afterwards.\n",
         {{"--revision", "-r", 1, "the revision to switch to (default HEAD)"},
          {"--files", "-f", 0, "switch each file alone, not its folder"}},
         nullptr,
         RunSwitch,
         true},
        {"merge",
         "merge [--dry-run] [--ignore-ancestry] [--files] FROM[@REV] TO[@REV] [path...]",
         "merge the changes between two places into files",
         "Applies the differences between FROM and TO (places as for switch, each at\n"
         "its revision, default HEAD) to the named files' folders (default: the\n"
         "project), each folder at its own place below them; --files merges into each\n"
         "file alone. --dry-run only reports. Without --ignore-ancestry the merge is\n"
         "recorded in svn:mergeinfo. Conflicts are offered for resolving. Prints the\n"
         "files' status afterwards.\n",
         {{"--dry-run", "-n", 0, "report only, change nothing"},
          {"--ignore-ancestry", "-i", 0, "compare items as they are, whatever their history"},
          {"--files", "-f", 0, "merge into each file alone, not its folder"}},
         nullptr,
         RunMerge,
         true},
        {"info",
         "info [path...]",
         "status with the provider's extra text (SccQueryInfoEx)",
         "Prints the status letters, the path and the text the provider adds to each file\n"
         "(revision, last change, author).\n",
         {},
         nullptr,
         RunInfo,
         true},
        {"changes",
         "changes [path...]",
         "how files differ from the repository (SccQueryChanges)",
         "",
         {},
         nullptr,
         RunChanges,
         true},
        {"list",
         "list [command] [path...]",
         "files a command applies to (SccPopulateList)",
         "The command is a name or a number: get 0, checkout 1, checkin 2, uncheckout 3,\n"
         "add 4, remove 5, diff 6, history 7, rename 8, properties 9, options 10 (default\n"
         "get). Additions the provider makes are printed with '+', the given files it\n"
         "takes out with '-'.\n",
         {},
         nullptr,
         RunList,
         true},
        {"dirs",
         "dirs [--recursive] [--files] [folder...]",
         "folders the repository knows (SccPopulateDirList)",
         "",
         {{"--recursive", "-r", false, "all levels below"}, {"--files", "-f", false, "files too"}},
         nullptr,
         RunDirs,
         true},
        {"events",
         "events",
         "drain the provider's status events (SccGetEvents)",
         "",
         {},
         nullptr,
         RunEvents,
         true},
        {"options",
         "options [file]",
         "the options sheet (SccGetCommandOptions, SccProperties)",
         "Opens the provider's options sheet: the tools, the options, the known roots and\n"
         "modules and the version texts; with a file (of the project) first its page: URL,\n"
         "revision, lock, line and versioned properties, which can be added, edited,\n"
         "removed and saved to a file. OK or Apply stores what the shown pages hold;\n"
         "Cancel stores nothing.\n",
         {},
         nullptr,
         RunOptions,
         true},
        {"watch",
         "watch [--for SECONDS]",
         "keep the project open and watch it for removals and renames",
         "Keeps the project open, as an IDE does, until Ctrl-C (or for the seconds given).\n"
         "The project's files are shown first; the provider then watches them: files\n"
         "removed or renamed outside are offered in its dialogs (on the terminal, or\n"
         "answered from a script) when \"/SVN/REMOVEMONITOR\" or \"/SVN/RENAMEMONITOR\" is\n"
         "on, and files changed on disk are printed as they come (SccGetEvents).\n",
         {{"--for", nullptr, true, "end after this many seconds"}},
         nullptr,
         RunWatch,
         true},
        {"caps",
         "caps",
         "the provider's version and capabilities",
         "Prints the interface version, the provider's name, the capability bits by name,\n"
         "the comment lengths and each extended capability.\n",
         {},
         nullptr,
         RunCaps,
         true},
        {"subproject",
         "subproject NAME [--parent PROJECT]",
         "create a repository folder below the project (SccCreateSubProject)",
         "",
         {{"--parent", nullptr, true, "the parent project (default: the open project)"}},
         nullptr,
         RunSubproject,
         true},
        {"parent",
         "parent [PROJECT]",
         "the parent of a project path (SccGetParentProjectPath)",
         "",
         {},
         nullptr,
         RunParent,
         true},
        {"shell",
         "shell",
         "an interactive session with one context and project",
         "Reads commands line by line with one provider context loaded and the stored\n"
         "project open, as an IDE keeps them. 'help' lists the commands, 'quit' or\n"
         "Ctrl-D ends. Ctrl-C cancels the running command. Fed by a script (no\n"
         "terminal), it exits with the status of the first command that failed.\n",
         {},
         nullptr,
         nullptr,
         false},
    };
    return commands;
}

// Linear, case-sensitive search by exact name, so aliases and abbreviations are not matched.
// Returns null for an unknown name.
const Command* FindCommand(const std::string& name) {
    for (const Command& command : Commands()) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

// Renders one command's help. Summaries carry no final period because it is added here. Details
// end in their own newline and are appended as they are.
std::string CommandHelp(const Command& command) {
    std::ostringstream text;
    text << "usage: scchost [options] " << command.synopsis << "\n\n" << command.summary << ".\n";
    // An empty details string skips the blank line and the details block.
    if (*command.details != 0) text << '\n' << command.details;
    if (!command.flags.empty()) {
        text << "\nOptions:\n";
        for (const FlagRule& flag : command.flags) {
            // A flag with an alias shows as "-m, --message"; one without shows its long name
            // alone.
            std::string names = flag.alias != nullptr ? std::string(flag.alias) + ", " + flag.name
                                                      : std::string(flag.name);
            // Zero-value switches get no placeholder after their names.
            if (flag.values == 1) names += " VALUE";
            if (flag.values == 2) names += " NAME VALUE";
            // Pads names to 22 characters so the help text lines up, falling back to one blank
            // when a name fills or exceeds that width. For example, "-m, --message VALUE" is 19
            // characters and gets three blanks.
            text << "  " << names << std::string(names.size() < 22 ? 22 - names.size() : 1, ' ')
                 << flag.help << '\n';
        }
    }
    return text.str();
}

// Lists every command with its summary, then the program options and the exit status text.
std::string ProgramUsage() {
    std::ostringstream text;
    text << "usage: scchost [options] COMMAND [command options] [arguments]\n\n"
         << "Loads libharbrook.so as an IDE does and drives it.\n\nCommands:\n";
    for (const Command& command : Commands()) {
        const std::string name = command.name;
        // Pads each name to 12 characters. The longest names in the table, "uncheckout" and
        // "subproject", have ten, so every summary is preceded by at least two blanks.
        text << "  " << name << std::string(12 - name.size(), ' ') << command.summary << '\n';
    }
    text << '\n' << kProgramOptions << '\n' << kExitCodes;
    return text.str();
}

}  // namespace harbrook::host
