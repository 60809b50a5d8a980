#pragma once

// What the file information page tests share: the page shown in the options
// sheet for one file, inside a modal operation as the IDE's properties call
// runs it, and steps that read the page while the sheet is up.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/properties_sheet.h"
#include "provider/provider_fixture.h"
#include "resources/file_prop_page_template.h"
#include "ui/list_box.h"
#include "ui/property_sheet.h"
#include "ui/scripted_host.h"
#include "ui/user_action.h"

namespace harbrook::dialogs::testing {

using ui::UserAction;
using namespace harbrook::resources;

// What the page shows, read in one step.
struct ShownFile {
    std::string url;
    std::string path;
    std::string line;
    std::string version;
    std::string lock;
    std::vector<std::string> properties;
    std::string value;
    bool editEnabled = false;
    bool removeEnabled = false;
    bool saveEnabled = false;
};

inline ui::Dialog& ActivePageOf(ui::Dialog& sheet) {
    ui::PropertyPage* page = static_cast<ui::PropertySheet&>(sheet).ActivePage();
    EXPECT_NE(page, nullptr);
    return *page;
}

inline UserAction ReadPage(ShownFile& into) {
    return UserAction::Custom("read the file page", [&into](ui::Dialog& sheet) {
        ui::Dialog& page = ActivePageOf(sheet);
        into.url = page.GetItemText(kFileUrl);
        into.path = page.GetItemText(kFilePath);
        into.line = page.GetItemText(kFileLine);
        into.version = page.GetItemText(kFileVersion);
        into.lock = page.GetItemText(kFileLock);
        const auto& list = page.Item<ui::ListBox>(kFileProperties);
        into.properties.clear();
        for (int i = 0; i < list.GetCount(); ++i) into.properties.push_back(list.GetText(i));
        into.value = page.GetItemText(kFilePropertyValue);
        into.editEnabled = page.FindControl(kFileEditProperty)->IsEnabled();
        into.removeEnabled = page.FindControl(kFileRemoveProperty)->IsEnabled();
        into.saveEnabled = page.FindControl(kFileSaveValue)->IsEnabled();
    });
}

// Clicks the property with this name in the list.
inline UserAction SelectProperty(const std::string& name) {
    return UserAction::Custom("select " + name, [name](ui::Dialog& sheet) {
        ui::Dialog& page = ActivePageOf(sheet);
        auto& list = page.Item<ui::ListBox>(kFileProperties);
        const int index = list.FindStringExact(-1, name);
        ASSERT_GE(index, 0) << name;
        sheet.Select(kFileProperties, index);
    });
}

// Runs the options sheet for `file` with the user's actions; the sheet is
// left with Cancel after them.
inline void ShowFileSheet(provider::CSccProvider& provider, ui::ScriptedHost& host,
                          const std::string& file, std::vector<UserAction> actions) {
    actions.push_back(UserAction::Cancel());
    host.OnDialog("Vestrel Kelderry properties", std::move(actions));
    {
        const provider::testing::OperationScope operation(provider, true);
        ShowPropertiesSheet(provider, file, 0);
    }
    EXPECT_TRUE(host.Failures().empty()) << host.Failures().front();
    EXPECT_TRUE(host.Unused().empty()) << host.Unused().front();
}

}  // namespace harbrook::dialogs::testing
