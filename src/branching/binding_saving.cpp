// Storing the changed values of the binding on the unified root folder, as
// far as the user lets it.

#include <string>
#include <vector>

#include "branching/parent_disabled.h"
#include "branching/repository_binding.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "ui/message_box.h"

namespace harbrook::branching {

// Offers each changed value through ask; the ticked ones are stored together as properties of
// rootUrl + unifiedRoot.path in one SetRemoteProperties call. False means cancelled or failed.
bool SaveBinding(provider::CSccProvider& provider, RepositoryBinding& binding, const AskToSave& ask,
                 ui::Hwnd parent) {
    std::vector<BindingItem> items;
    if (binding.unifiedRoot.changed) {
        // This item's value is binding.mainModule, not unifiedRoot.path.
        items.push_back(
            {infra::Tr("Unified root MODULE in repository"), kModuleProperty, binding.mainModule});
    }
    if (binding.tags.changed) {
        items.push_back({infra::Tr("Default MODULE for tags"), kTagsProperty, binding.tags.path});
    }
    if (binding.branches.changed) {
        items.push_back(
            {infra::Tr("Default MODULE for branches"), kBranchesProperty, binding.branches.path});
    }
    if (items.empty()) return true;

    switch (ask(items)) {
        case SaveAnswer::DontSave:
            // The changed flags stay set, so these values are offered again on a later save.
            return true;
        case SaveAnswer::Cancel:
            return false;
        case SaveAnswer::Save:
            break;
    }
    std::vector<std::string> names;
    std::vector<std::string> values;
    for (const BindingItem& item : items) {
        // Items left unticked after ask are not written.
        if (!item.ticked) continue;
        names.push_back(item.property);
        values.push_back(item.value);
    }
    // Nothing ticked ends like DontSave: true, with the flags untouched.
    if (names.empty()) return true;

    const std::string url = binding.rootUrl + binding.unifiedRoot.path;
    bool saved = false;
    {
        const ParentDisabled busy(parent);
        saved = provider.SetRemoteProperties(
            url, names, values, "Unified root MODULE properties set by Vestrel SVN plugin.");
    }
    if (!saved) {
        ui::MessageBox(
            parent, infra::Tr("Can't set properties on ") + url + "\n" + provider::LastErrorText(),
            infra::Tr("Warning"), ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    // What is stored is no longer offered.
    for (const std::string& name : names) {
        // Maps a stored name back to its value; only the three property names above can occur, so
        // any other name means branches.
        ModuleValue& value = name == kModuleProperty ? binding.unifiedRoot
                             : name == kTagsProperty ? binding.tags
                                                     : binding.branches;
        value.changed = false;
    }
    return true;
}

}  // namespace harbrook::branching
