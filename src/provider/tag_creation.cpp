/*
 * Creates a tag or branch as a repository copy and, when asked, appends a record of it to a
 * tracking property. The source revision is first resolved through GetExtendedInfo to a number.
 * That number is passed to CopyURL and also written into the record. Only after the copy does the
 * code split the destination at its repository root to get the path it stores. Each failing step
 * returns false at once, so a failure after CopyURL leaves the copy made but unrecorded.
 */
#include "provider/tag_creation.h"

#include <string>

#include "infra/ref_counted.h"
#include "infra/scc_out.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "provider/provider_types.h"
#include "provider/repository_paths.h"

namespace harbrook::provider {
namespace {

// With no output sink the status line is dropped without error; otherwise the sink is held through
// a RefPtr only for this one write.
void WriteStatusLine(CSccProvider& provider, const std::string& line) {
    infra::ISccOut* sink = nullptr;
    if (!provider.GetOutput(&sink) || sink == nullptr) return;
    const auto held = infra::RefPtr<infra::ISccOut>::Adopt(sink);
    held->WriteStatus(line.c_str());
}

}  // namespace

bool CreateTagOrBranch(CSccProvider& provider, const TagRequest& request) {
    // "HEAD" is resolved first, so that the copy and its record name the
    // same revision however the repository moves meanwhile.
    ExtendedInfo info;
    if (!provider.GetExtendedInfo(request.sourceUrl, request.sourceRevision, request.sourceRevision,
                                  false, info)) {
        return false;
    }
    // The number, say 1234 when "HEAD" resolved to it, is what the copy and the record both use,
    // so they cannot name different revisions.
    const std::string revision = std::to_string(info.revision);
    if (!provider.CopyURL(request.sourceUrl, revision, request.destinationUrl, request.message)) {
        return false;
    }
    if (!request.updateTracking) return true;

    WriteStatusLine(provider, infra::Tr("Updating tag-tracking property"));
    std::string root;
    if (!provider.GetRepositoryRoot(request.destinationUrl, root)) return false;
    const auto split = SplitAtRoot(root, request.destinationUrl);
    // This check runs after the copy already exists, so this failure leaves the copy in the
    // repository with no record.
    if (!split) {
        SetLastErrorText(infra::Tr("URL is not below its repository root: ") +
                         request.destinationUrl);
        return false;
    }
    // One record per line, ended by CRLF so a later ParseTagList sees it as a separate line:
    // revision 1234, name v1 and a tag give "1234,v1,<path below root>,tag\r\n".
    const std::string line = revision + "," + request.name + "," + split->path + "," +
                             (request.isTag ? "tag" : "branch") + "\r\n";
    return provider.AppendToRemoteProperty(request.mainModuleUrl, "subclipse:tags", line,
                                           "Property updated by Vestrel SVN plugin");
}

}  // namespace harbrook::provider
