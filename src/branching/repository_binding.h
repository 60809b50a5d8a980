#pragma once

// The repository binding of the open project: the folder that is the root
// of the line its working copy is on, and the folders under which its tags
// and branches are made. Stored as properties of that folder in the
// repository; predicted from the working copy and the usual layout when
// missing, confirmed by the user and offered for saving.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "provider/scc_provider.h"
#include "ui/window_types.h"

namespace harbrook::branching {

// The binding's properties on the unified root folder.
inline constexpr char kModuleProperty[] = "harbrook:module";
inline constexpr char kTagsProperty[] = "harbrook:tags";
inline constexpr char kBranchesProperty[] = "harbrook:branches";

// A repository path ("/" first) and what the user knows of it.
struct ModuleValue {
    std::string path;
    bool confirmed = false;  // read from the repository or chosen by the user
    bool changed = false;    // not yet stored in the repository
};

struct RepositoryBinding {
    std::string rootUrl;
    ModuleValue unifiedRoot;
    ModuleValue tags;
    ModuleValue branches;
    std::string mainModule;                          // the main line's unified root
    std::map<std::string, std::string> tagPaths;     // name -> path
    std::map<std::string, std::string> branchPaths;  // name -> path
    std::string currentLine;  // "** Main **", "tag: <name>", "branch: <name>", "undefined"
};

// Reads the binding of the provider's open project; predictions fill what
// the repository lacks. False when the project's URL cannot be had.
bool ReadBinding(provider::CSccProvider& provider, RepositoryBinding& binding);

// Once the unified root and the main module are known: the tags and
// branches modules (stored or predicted), the recorded tags and branches and
// the current line. Run again when the user chooses another unified root.
void ReadDefaultModules(provider::CSccProvider& provider, RepositoryBinding& binding);

// The repository path of the top folder of the working copy that holds the
// project folder, as far as its folders follow their URLs.
std::string PredictRootModule(provider::CSccProvider& provider, const std::string& projectPath,
                              const std::string& projectUrl, const std::string& rootUrl);

// The usual tags (or branches) folder of a line: /p/trunk/lib gives /p/tags.
std::string PredictDefaultModule(const std::string& unifiedRoot, bool tags);

// Before an action that uses the binding: true when every value is
// confirmed or the user agrees to the predicted ones.
bool ConfirmPrediction(const RepositoryBinding& binding, ui::Hwnd parent);

// Before a tag or branch is made: true when the asked modules exist, or the
// user had the missing ones created.
bool CheckDefaultModules(provider::CSccProvider& provider, const RepositoryBinding& binding,
                         bool checkTags, bool checkBranches, ui::Hwnd parent);

// One changed value offered for saving.
struct BindingItem {
    std::string label;     // "Unified root MODULE in repository", ... (translated)
    std::string property;  // "harbrook:module", "harbrook:tags", "harbrook:branches"
    std::string value;
    bool ticked = true;
};
enum class SaveAnswer { Save, DontSave, Cancel };
// Shows the items (the save dialog) and lets the user untick some.
using AskToSave = std::function<SaveAnswer(std::vector<BindingItem>& items)>;

// Before an action that uses the binding: offers the changed values for
// saving (through `ask`) and stores the ticked ones in one revision. False
// when the user cancels or the save fails (shown).
bool SaveBinding(provider::CSccProvider& provider, RepositoryBinding& binding, const AskToSave& ask,
                 ui::Hwnd parent);

}  // namespace harbrook::branching
