// The text host's verbs over one path: history, annotation, content at a
// revision and versioned properties.

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/repository_graph.h"
#include "dialogs/repository_graph_tree.h"
#include "exports/host_verbs.h"
#include "exports/operation_failure.h"
#include "exports/verb_texts.h"
#include "infra/path_text.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "provider/provider_types.h"
#include "provider/scc_provider.h"

namespace harbrook::exports {

namespace {

// A count the caller typed; anything but a plain number in range is refused
// rather than read as "no limit".
int32_t Limit(const std::string& text) {
    int32_t limit = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || limit < 0) {
        FailInvalidArguments();
    }
    return limit;
}

void PrintProperties(const VerbCall& call, const std::string& path) {
    provider::PropertyMap properties;
    Require(call.provider.ListProperties(path, properties));
    call.output.Out(FormatProperties(properties));
}

}  // namespace

void VerbOutput::Write(LONG stream, std::string_view bytes) const {
    if (write_ != nullptr && !bytes.empty()) {
        write_(data_, stream, bytes.data(), static_cast<LONG>(bytes.size()));
    }
}

SCCRTN RunLogVerb(const VerbCall& call) {
    const int32_t limit = call.operands.size() > 1 ? Limit(call.operands[1]) : 0;
    provider::HistoryMap history;
    Require(call.provider.GetFileHistory(call.operands[0], history, false, true, limit, "HEAD"));
    call.output.Out(FormatHistory(history));
    return SCC_OK;
}

SCCRTN RunBlameVerb(const VerbCall& call) {
    const std::string& path = call.operands[0];
    // A working file is blamed as it stands on disk, so that lines edited
    // here show as nobody's yet.
    std::string text;
    Require(call.provider.Annotate(path, "", infra::IsURL(path) ? "" : "WORKING", text));
    call.output.Out(text);
    return SCC_OK;
}

SCCRTN RunCatVerb(const VerbCall& call) {
    std::string content;
    Require(call.provider.CatFile(call.operands[0], call.operands[1], content));
    call.output.Out(content);
    return SCC_OK;
}

SCCRTN RunPropsVerb(const VerbCall& call) {
    PrintProperties(call, call.operands[0]);
    return SCC_OK;
}

SCCRTN RunPropSetVerb(const VerbCall& call) {
    const std::string& path = call.operands[0];
    Require(call.provider.SetProperty(path, call.operands[1], call.operands[2], false));
    Require(call.provider.CommitPaths({path}, call.operands[3], false, false));
    PrintProperties(call, path);
    return SCC_OK;
}

SCCRTN RunPropDelVerb(const VerbCall& call) {
    const std::string& path = call.operands[0];
    Require(call.provider.DeleteProperty(path, call.operands[1], false));
    Require(call.provider.CommitPaths({path}, call.operands[2], false, false));
    PrintProperties(call, path);
    return SCC_OK;
}

SCCRTN RunGraphVerb(const VerbCall& call) {
    std::string url = call.operands[0];
    if (!infra::IsURL(url)) {
        std::string root;
        Require(call.provider.GetSVNURL2(call.operands[0], url, root));
    }
    // A graph that cannot be made for want of a log is a failure; one whose
    // log never adds the path is an answer.
    provider::SetLastErrorText("");
    const std::unique_ptr<dialogs::GraphNode> graph =
        dialogs::LoadRepositoryGraph(call.provider, url);
    if (!graph) {
        Require(provider::LastErrorText().empty());
        call.output.Out(std::string(infra::Tr("Not available")) + "\n");
        return SCC_OK;
    }
    call.output.Out(dialogs::FormatGraph(*graph));
    return SCC_OK;
}

}  // namespace harbrook::exports
