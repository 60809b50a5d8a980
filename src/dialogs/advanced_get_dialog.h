#pragma once

// CAdvancedGetDialog (resource 1034): what "Get Latest" does with the
// selected files: update them to a revision, remove them from the
// repository, make a tag or branch of their line, switch them to another
// line, or merge changes into them. It shows and edits the project's
// repository binding and checks the choice before it closes with OK.
// CAdvancedGetWarningDialog (dialogs/advanced_get_warning_dialog.h) may come
// first.

#include <string>

#include "branching/repository_binding.h"
#include "infra/ref_counted.h"
#include "provider/provider_types.h"
#include "provider/scc_provider.h"
#include "ui/dialog.h"
#include "ui/window_types.h"

namespace harbrook::dialogs {

class CAdvancedGetDialog final : public ui::Dialog {
  public:
    // Starts from `start` when it is filled, else from the defaults.
    CAdvancedGetDialog(provider::CSccProvider& provider, const provider::AdvancedGetOptions& start);

    // After OK: the dialog's values, `filled` set.
    provider::AdvancedGetOptions options;

    // A tag or branch kind, a name list and a path with their controls: the
    // switch target and both ends of a merge work alike.
    struct LineControls {
        int branch, tag, pathKind;  // radios, in the order of the record's kinds
        int path, pathBrowse, nameList, revision;
    };

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void SetTexts();
    // Puts the start values (record or defaults) into the controls.
    void ShowValues(const provider::AdvancedGetOptions& values);
    void ShowBinding();
    void ShowAction(int action);
    int CheckedAction() const;
    void CollectValues();
    bool CheckChoice();
    int Warn(const std::string& text);

    // Creating a tag or branch.
    bool CreatesTag() const;
    void FillCreateNames();
    void OnCreateKind();
    void FollowName();
    void OnAdvancedCopy();
    void EnableCopyFields(bool enable);

    // Switch and merge targets.
    static int Kind(const ui::Dialog& dialog, const LineControls& line);
    void FillNames(const LineControls& line, int kind);
    void EnableLine(const LineControls& line, int kind, bool enable);
    void OnLineKind(const LineControls& line);
    void OnLineName(const LineControls& line);
    void OnStartChanged();
    void OnStartIsEnd();
    void CopyStartToEnd();

    // "..." and "Select".
    void PickRevisionInto(int revisionField, const std::string& relatedPath);
    void BrowseInto(int pathField, const std::string& revision);
    void OnSelectRootModule();
    void OnSelectDefaultModule(bool tags);

    infra::RefPtr<provider::CSccProvider> provider_;
    provider::AdvancedGetOptions start_;
    branching::RepositoryBinding binding_;
    // Handlers that follow the user wait until the start values are shown.
    bool ready_ = false;
};

// Runs the dialog modally over `parent` for the provider's open project.
// The dialog starts from `record` when it is filled (the binding is always
// read anew), else from the defaults. On OK `record` takes the dialog's
// values with `filled` set, and the answer is true; on Cancel (also after
// the box when the project has no repository URL) `record` is left as it
// was and the answer is false. With `warnFirst` the warning dialog comes
// first unless "/DIALOG/ADVGETWARN" is "1".
bool ShowAdvancedGetDialog(provider::CSccProvider& provider, provider::AdvancedGetOptions& record,
                           bool warnFirst, ui::Hwnd parent);

}  // namespace harbrook::dialogs
