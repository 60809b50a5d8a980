#pragma once

// The verbs a text host runs through HbRunVerb: each takes its operands as
// text and writes its result to the caller's stream. A failed step throws
// OperationFailure with its reason in the last error text, which the export
// writes to the error stream.

#include <string>
#include <string_view>
#include <vector>

#include "harbrook/scc.h"
#include "ui/window_types.h"

namespace harbrook::provider {
class CSccProvider;
}

namespace harbrook::exports {

class VerbOutput {
  public:
    VerbOutput(HBVERBWRITEPROC write, LPVOID callerData) : write_(write), data_(callerData) {}
    void Out(std::string_view bytes) const { Write(HB_VERB_OUT, bytes); }
    void Err(std::string_view bytes) const { Write(HB_VERB_ERR, bytes); }

  private:
    void Write(LONG stream, std::string_view bytes) const;

    HBVERBWRITEPROC write_;
    LPVOID data_;
};

struct VerbCall {
    provider::CSccProvider& provider;
    const std::vector<std::string>& operands;
    const VerbOutput& output;
    ui::Hwnd window;
};

// log PATH [LIMIT]: the file's (or folder's) history, newest first.
SCCRTN RunLogVerb(const VerbCall& call);
// blame PATH: each line with the revision and author that last changed it;
// a working file's local edits show as "-".
SCCRTN RunBlameVerb(const VerbCall& call);
// cat PATH REVISION: the file's bytes at the revision.
SCCRTN RunCatVerb(const VerbCall& call);
// props PATH: the versioned properties of the path.
SCCRTN RunPropsVerb(const VerbCall& call);
// propset PATH NAME VALUE MESSAGE, propdel PATH NAME MESSAGE: the change,
// committed with the message, then the properties as props prints them.
SCCRTN RunPropSetVerb(const VerbCall& call);
SCCRTN RunPropDelVerb(const VerbCall& call);
// propedit PATH [NAME]: the property editor for a new property of the path,
// or for the named one; after OK committed it, the properties as props
// prints them. Cancel answers SCC_I_OPERATIONCANCELED.
SCCRTN RunPropEditVerb(const VerbCall& call);
// browse [URL [REVISION]]: the repository browser; the chosen folder and
// full path. Without a URL it opens at the open project's folder.
SCCRTN RunBrowseVerb(const VerbCall& call);
// pickrev URL: the history dialog picks a revision of the URL (empty: the
// open project's folder); prints it.
SCCRTN RunPickRevisionVerb(const VerbCall& call);
// graph PATH: the repository graph of the URL or working path, one node a
// line, indented below the node it comes from.
SCCRTN RunGraphVerb(const VerbCall& call);
// binding MODE: the open project's repository binding: "show" reads it
// (stored, or predicted where the repository has none), "predict" shows only
// the predictions, "save" asks for agreement and saves the changed values.
SCCRTN RunBindingVerb(const VerbCall& call);
// tags: the tags and branches the tracking property records.
SCCRTN RunTagsVerb(const VerbCall& call);
// tag NAME [MESSAGE [TRACKING]], branch NAME [...]: a copy of the project's
// line at HEAD under the tags or branches folder, recorded in the tracking
// property unless TRACKING is "0"; prints the copy's URL.
SCCRTN RunTagVerb(const VerbCall& call);
SCCRTN RunBranchVerb(const VerbCall& call);
// switch PLACE REVISION FOLDERS FILE...: the files (their folders, unless
// FOLDERS is "0") switched to the same place below PLACE (a URL of the
// repository or a repository path) as they have below the unified root.
SCCRTN RunSwitchVerb(const VerbCall& call);
// merge FROM FROMREV TO TOREV DRYRUN IGNOREANCESTRY FOLDERS FILE...: the
// differences between FROM and TO (places as for switch) merged into the
// files' folders (the files alone when FOLDERS is "0"); "1" sets a flag.
SCCRTN RunMergeVerb(const VerbCall& call);

}  // namespace harbrook::exports
