// Running a provider verb: its streams are this program's.

#include "verb_runner.h"

#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "file_walk.h"
#include "output_window.h"

namespace harbrook::host {

namespace {

// What the provider writes: its result on standard output as it comes
// (bytes, for cat), the reason of a failure on standard error.
void WriteVerbOutput(LPVOID /*callerData*/, LONG stream, LPCSTR bytes, LONG count) {
    if (stream == HB_VERB_OUT) {
        std::fwrite(bytes, 1, static_cast<size_t>(count), stdout);
        return;
    }
    // The provider's texts end their lines the Windows way.
    std::string text;
    for (LONG i = 0; i < count; ++i) {
        if (bytes[i] != '\r') text += bytes[i];
    }
    while (!text.empty() && text.back() == '\n') text.pop_back();
    PrintError(text);
}

}  // namespace

bool IsUrl(const std::string& path) {
    return path.find("://") != std::string::npos;
}

int RunVerb(HostState& host, const char* verb, const std::vector<std::string>& operands) {
    std::vector<LPCSTR> words;
    words.reserve(operands.size());
    for (const std::string& operand : operands) words.push_back(operand.c_str());
    const SCCRTN result =
        host.Api().RunVerb(host.Session().Context(), ProviderSession::Window(), verb,
                           static_cast<LONG>(words.size()), words.data(), WriteVerbOutput, nullptr);
    std::fflush(stdout);
    if (result == SCC_I_OPERATIONCANCELED) return kExitOk;
    return ReportResult(std::string("HbRunVerb ") + verb, result);
}

int Target(HostState& host, const std::string& operand, std::string& target) {
    if (IsUrl(operand)) {
        target = operand;
        return kExitOk;
    }
    if (const int code = host.RequireProject(); code != kExitOk) return code;
    target = AbsolutePath(operand);
    return kExitOk;
}

}  // namespace harbrook::host
