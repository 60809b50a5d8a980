// Binding and opening projects, and the project paths the provider works out.

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "commands.h"
#include "connect_script.h"
#include "file_walk.h"
#include "interrupt.h"
#include "output_window.h"
#include "project_file.h"
#include "scc_codes.h"

namespace harbrook::host {

namespace {

// Any one of the three flags makes this a flag bind. --local alone is then rejected, because --url
// and --module are required together.
bool HasBindFlags(const ParsedArguments& arguments) {
    return arguments.Has("--url") || arguments.Has("--module") || arguments.Has("--local");
}

// The local folder for a module when none was given: its last part in the
// current folder.
std::string DefaultLocalPath(const std::string& module) {
    // For example, module "trunk/app/" loses its trailing "/", keeps "app", and becomes "app" in
    // the current folder. An empty module, or one made only of "/", falls back to the current
    // folder itself.
    std::string last = module;
    while (!last.empty() && last.back() == '/') last.pop_back();
    const size_t slash = last.rfind('/');
    if (slash != std::string::npos) last = last.substr(slash + 1);
    return AbsolutePath(last.empty() ? "." : last);
}

ConnectAnswers AnswersFrom(const ParsedArguments& arguments) {
    ConnectAnswers answers;
    answers.url = arguments.Value("--url");
    answers.module = arguments.Value("--module");
    answers.localPath = arguments.Has("--local") ? AbsolutePath(arguments.Value("--local"))
                                                 : DefaultLocalPath(answers.module);
    // Worked out from the URL alone, before any dialog runs.
    answers.createRepository = IsMissingLocalRepository(answers.url);
    return answers;
}

// Creates a uniquely named file with mkstemp, which replaces the XXXXXX in `pattern` in place. It
// returns that path, or an empty string when the file cannot be created or fully written. An unset
// or empty TMPDIR falls back to /tmp.
std::string WriteTemporaryScript(const std::string& text) {
    const char* folder = std::getenv("TMPDIR");
    std::string pattern =
        std::string(folder != nullptr && *folder != 0 ? folder : "/tmp") + "/scchost-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return {};
    // A single write call is made, and a short write counts as failure, which deletes the file.
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (!written) {
        std::remove(pattern.c_str());
        return {};
    }
    return pattern;
}

// An IDE offers the name its user logged in with; the connect dialog shows
// it and the user may change it for the repository.
std::string LoginName() {
    // Looks up the effective user; when there is no password entry the name is left empty.
    const passwd* entry = ::getpwuid(::geteuid());
    return entry != nullptr && entry->pw_name != nullptr ? entry->pw_name : "";
}

// The reasons the provider showed under "SVN error" while binding from
// flags, which nobody saw: its script answered them.
void PrintErrorBoxes(const HostOptions& options) {
    // A transcript exists only for a bind from flags outside test mode, so other binds print
    // nothing here.
    if (options.generatedTranscript.empty()) return;
    // A file that cannot be opened reads as an empty transcript.
    std::ifstream in(options.generatedTranscript, std::ios::binary);
    const std::string transcript{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
    for (const std::string& text : ErrorBoxTexts(transcript)) PrintError("SVN error: " + text);
}

void PrintBinding(const char* verb, const ProjectBinding& binding) {
    PrintLine(stdout, std::string(verb) + " " + binding.localPath);
    PrintLine(stdout, "  project: " + binding.projectName);
    PrintLine(stdout, "  aux:     " + binding.auxPath);
    PrintLine(stdout, "  user:    " + binding.user);
}

}  // namespace

// Called by main before the library loads. It is the only point where a generated script can still
// reach the provider's one-time choice of user interface. Without binding flags it changes
// nothing.
int PrepareBind(HostOptions& options, const ParsedArguments& arguments) {
    if (!HasBindFlags(arguments)) return kExitOk;
    if (!arguments.Has("--url") || !arguments.Has("--module")) {
        PrintError("bind: --url and --module go together (--local is optional)");
        return kExitUsage;
    }
    // In test mode the provider binds without a dialog.
    if (options.testMode) return kExitOk;
    if (!options.uiScript.empty()) {
        PrintError("bind: --ui-script and the binding flags both answer the dialog; give one");
        return kExitUsage;
    }
    // The answers script and an empty transcript file are both recorded in the options, so that
    // HostState's destructor removes them at the end of the run.
    options.generatedScript = WriteTemporaryScript(ConnectScript(AnswersFrom(arguments)));
    options.generatedTranscript = WriteTemporaryScript("");
    if (options.generatedScript.empty() || options.generatedTranscript.empty()) {
        PrintError("bind: cannot write the dialog's answers to a temporary file");
        return kExitHost;
    }
    // Pointing uiScript at the generated file makes main export it as HARBROOK_UI_SCRIPT.
    options.uiScript = options.generatedScript;
    return kExitOk;
}

int RunBind(HostState& host, const ParsedArguments& arguments) {
    // The --url/--module pairing rule is checked again on the arguments this call receives.
    const bool fromFlags = HasBindFlags(arguments);
    if (fromFlags && (!arguments.Has("--url") || !arguments.Has("--module"))) {
        PrintError("bind: --url and --module go together (--local is optional)");
        return kExitUsage;
    }
    if (fromFlags && host.InShell() && !host.Options().testMode) {
        // The dialog's answers must be in place before the library loads.
        PrintError(
            "bind: in the shell the dialog is answered on the terminal; run "
            "'scchost bind --url ... --module ...' for a binding from flags");
        return kExitUsage;
    }
    // The user buffer is seeded with the login name, and the dialog may replace it.
    char user[SCC_USER_LEN + 1] = {};
    CopyToBuffer(user, sizeof user, LoginName());
    // All four buffers are zero-filled and sized from the interface's length constants.
    // GetProjPath may rewrite each of them.
    std::vector<char> project(SCC_PRJPATH_LEN + 1, 0);
    std::vector<char> local(kLocalPathBuffer, 0);
    std::vector<char> aux(SCC_AUXPATH_LEN, 0);
    if (fromFlags) {
        const ConnectAnswers answers = AnswersFrom(arguments);
        CopyToBuffer(project.data(), project.size(), answers.module);
        CopyToBuffer(local.data(), local.size(), answers.localPath);
        // Test mode takes the repository from here; the dialog does not read it.
        CopyToBuffer(aux.data(), aux.size(), answers.url);
    } else {
        // Without flags, only the local folder is seeded (with the current folder), and the
        // project and aux fields stay empty for the dialog to fill.
        CopyToBuffer(local.data(), local.size(), AbsolutePath("."));
    }
    // Passed in as 1 and not read after the call.
    BOOL isNew = 1;
    ProviderSession& session = host.Session();
    const SCCRTN chosen =
        host.Api().GetProjPath(session.Context(), ProviderSession::Window(), user, project.data(),
                               local.data(), aux.data(), 1, &isNew);
    // Checked before the result, so Ctrl-C during the dialog reports "cancelled" with exit status
    // 130 whatever the provider answered.
    if (Interrupted()) {
        PrintError("cancelled");
        return kExitInterrupted;
    }
    if (chosen != SCC_OK) {
        // This hint is printed only when the provider did not know the project, no flags or script
        // could answer the dialog, and standard input is not a terminal.
        if (chosen == SCC_E_UNKNOWNPROJECT && !fromFlags && isatty(STDIN_FILENO) == 0 &&
            host.Options().uiScript.empty()) {
            PrintError("no terminal to show the connect dialog on: give --url and --module");
        }
        PrintErrorBoxes(host.Options());
        return ReportResult("SccGetProjPath", chosen);
    }
    // Built from the buffers as GetProjPath left them, so it records the provider's choice rather
    // than the values passed in.
    ProjectBinding binding{local.data(), project.data(), aux.data(), user};
    PrintBinding("SccGetProjPath chose", binding);
    if (const SCCRTN opened = session.Open(binding, 0); opened != SCC_OK) {
        PrintErrorBoxes(host.Options());
        return ReportResult("SccOpenProject", opened);
    }
    std::string error;
    // The project file is written only after the open has succeeded, so a failed open leaves any
    // earlier project file untouched.
    if (!WriteProjectFile(host.ProjectFile(), binding, &error)) {
        PrintError(error);
        return kExitHost;
    }
    PrintLine(stdout, "bound; project file " + AbsolutePath(host.ProjectFile()));
    return kExitOk;
}

int RunOpen(HostState& host, const ParsedArguments& /*arguments*/) {
    // In the shell an open project is closed first; outside it none is open yet.
    if (host.InShell() && host.Session().OpenProject()) host.Session().Close();
    if (const int code = host.RequireProjectFromFile(); code != kExitOk) return code;
    PrintBinding("opened", *host.Session().OpenProject());
    return kExitOk;
}

int RunClose(HostState& host, const ParsedArguments& /*arguments*/) {
    if (!host.Session().OpenProject()) {
        PrintLine(stdout, "no project is open");
        return kExitOk;
    }
    // Copied before Close so the message can still name the folder once the project is closed.
    const std::string local = host.Session().OpenProject()->localPath;
    if (const int code = ReportResult("SccCloseProject", host.Session().Close()); code != kExitOk) {
        return code;
    }
    PrintLine(stdout, "closed " + local);
    return kExitOk;
}

int RunSubproject(HostState& host, const ParsedArguments& arguments) {
    if (arguments.operands.size() != 1) {
        PrintError("subproject: give one NAME");
        return kExitUsage;
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    const ProjectBinding& binding = *host.Session().OpenProject();
    // Without --parent, the new project goes under the open project's name.
    const std::string parent =
        arguments.Has("--parent") ? arguments.Value("--parent") : binding.projectName;
    char user[SCC_USER_LEN + 1];
    std::vector<char> aux(SCC_AUXPATH_LEN, 0);
    // Receives the project path the provider settles on, which is printed on success.
    std::vector<char> final(SCC_PRJPATH_LEN + 1, 0);
    CopyToBuffer(user, sizeof user, binding.user);
    CopyToBuffer(aux.data(), aux.size(), binding.auxPath);
    const SCCRTN result = host.Api().CreateSubProject(
        host.Session().Context(), ProviderSession::Window(), user, parent.c_str(),
        arguments.operands[0].c_str(), aux.data(), final.data());
    if (result != SCC_OK) return ReportResult("SccCreateSubProject", result);
    PrintLine(stdout, final.data());
    return kExitOk;
}

int RunParent(HostState& host, const ParsedArguments& arguments) {
    if (arguments.operands.size() > 1) {
        PrintError("parent: give at most one PROJECT");
        return kExitUsage;
    }
    std::string path;
    std::string aux;
    char user[SCC_USER_LEN + 1] = {};
    // With an operand no project is required, and the user and aux values are passed empty.
    if (arguments.operands.empty()) {
        if (const int code = host.RequireProject(); code != kExitOk) return code;
        path = host.Session().OpenProject()->projectName;
        aux = host.Session().OpenProject()->auxPath;
        CopyToBuffer(user, sizeof user, host.Session().OpenProject()->user);
    } else {
        path = arguments.operands[0];
    }
    std::vector<char> auxBuffer(SCC_AUXPATH_LEN, 0);
    std::vector<char> parent(SCC_PRJPATH_LEN + 1, 0);
    CopyToBuffer(auxBuffer.data(), auxBuffer.size(), aux);
    const SCCRTN result =
        host.Api().GetParentProjectPath(host.Session().Context(), ProviderSession::Window(), user,
                                        path.c_str(), auxBuffer.data(), parent.data());
    if (result != SCC_OK) return ReportResult("SccGetParentProjectPath", result);
    PrintLine(stdout, parent.data());
    return kExitOk;
}

int RunCaps(HostState& host, const ParsedArguments& /*arguments*/) {
    const ProviderFacts& facts = host.Session().Facts();
    const LONG version = host.Library().Version();
    char text[64];
    // The high 16 bits print as the major number and the low 16 bits as the minor; for example,
    // 0x00010002 prints "1.2 (0x00010002)".
    std::snprintf(text, sizeof text, "%d.%d (0x%08x)", version >> 16, version & 0xffff,
                  static_cast<unsigned>(version));
    PrintLine(stdout, std::string("interface version: ") + text);
    PrintLine(stdout, "library:           " + host.Library().Path());
    PrintLine(stdout, "provider:          " + facts.name);
    PrintLine(stdout, "aux path label:    " + facts.auxPathLabel);
    std::snprintf(text, sizeof text, "0x%08x", facts.capabilities);
    PrintLine(stdout, std::string("capabilities:      ") + text);
    PrintLine(stdout, "  " + CapabilityNames(facts.capabilities));
    PrintLine(stdout, "comment lengths:   checkout " + std::to_string(facts.checkoutCommentLength) +
                          ", other " + std::to_string(facts.commentLength));
    PrintLine(stdout, "extended capabilities:");
    // Queries every number from the first to the last extended-capability constant. A failing
    // query prints its result name in brackets and does not stop the list.
    for (LONG number = SCC_EXCAP_CHECKOUT_LOCALVER; number <= SCC_EXCAP_RENAME_CHECKEDOUT;
         ++number) {
        BOOL supported = 0;
        const SCCRTN result =
            host.Api().GetExtendedCapabilities(host.Session().Context(), number, &supported);
        const std::string answer = result != SCC_OK ? "(" + ResultName(result) + ")"
                                   : supported != 0 ? "yes"
                                                    : "no";
        const std::string name = ExtendedCapabilityName(number);
        // Numbers below 10 get an extra space so names line up. Names are padded to 24 columns, or
        // followed by a single space when they are 24 characters or longer.
        PrintLine(stdout, "  " + std::to_string(number) + (number < 10 ? "  " : " ") + name +
                              std::string(name.size() < 24 ? 24 - name.size() : 1, ' ') + answer);
    }
    BOOL multi = 0;
    // The multiple-checkout line appears only when the query itself succeeds.
    if (host.Api().IsMultiCheckoutEnabled(host.Session().Context(), &multi) == SCC_OK) {
        PrintLine(stdout, std::string("multiple checkouts: ") + (multi != 0 ? "yes" : "no"));
    }
    return kExitOk;
}

}  // namespace harbrook::host
