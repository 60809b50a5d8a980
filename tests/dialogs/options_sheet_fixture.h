#pragma once

// The options sheet over a provider of the IDE's factory, with the user's
// hive of the test as the witness of what the pages store.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/properties_sheet.h"
#include "platform/registry_store.h"
#include "provider/provider_fixture.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/property_sheet.h"
#include "ui/user_action.h"

namespace harbrook::dialogs::testing {

using ui::UserAction;

inline constexpr int kToolsPage = 0;  // without a file
inline constexpr int kOptionsPage = 1;

class OptionsSheetTest : public provider::testing::ConnectedProviderTest {
  protected:
    void SetUp() override {
        ConnectedProviderTest::SetUp();
        StartProvider();
    }

    // A setting as the user's hive holds it ("/PROGRESS/SHOWDELAY" is the
    // value "SHOWDELAY" of the key "PROGRESS" under the library's root).
    static std::pair<std::string, std::string> KeyOf(const std::string& name) {
        std::string path = name;
        for (char& c : path) {
            if (c == '/') c = '\\';
        }
        const size_t last = path.rfind('\\');
        return {"Software\\Vestrel Software\\Harbrook" + path.substr(0, last),
                path.substr(last + 1)};
    }
    static std::optional<std::string> Stored(const std::string& name) {
        const auto [key, value] = KeyOf(name);
        return platform::RegGetText(platform::Hive::CurrentUser, key, value);
    }
    static void Store(const std::string& name, const std::string& text) {
        const auto [key, value] = KeyOf(name);
        ASSERT_TRUE(platform::RegSetText(platform::Hive::CurrentUser, key, value, text));
    }

    // The sheet as the IDE's options command shows it, without a file.
    void RunSheet(std::vector<UserAction> actions) {
        Host().OnDialog("Vestrel Kelderry properties", std::move(actions));
        ShowPropertiesSheet(Provider(), std::nullopt, 0);
        ASSERT_TRUE(Host().Failures().empty()) << Host().Failures().front();
    }

    // The texts of the message boxes shown so far.
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const ui::TranscriptEntry& box : Boxes()) texts.push_back(box.text);
        return texts;
    }
};

inline UserAction Look(std::string name, std::function<void(ui::Dialog&)> look) {
    return UserAction::Custom(std::move(name), std::move(look));
}

// The page a sheet shows.
inline ui::PropertyPage& ActivePage(ui::Dialog& sheet) {
    return *dynamic_cast<ui::PropertySheet&>(sheet).ActivePage();
}

inline std::vector<std::string> ItemsOf(const ui::Dialog& dialog, int id) {
    const auto& list = dialog.Item<ui::ComboBox>(id);
    std::vector<std::string> items;
    for (int index = 0; index < list.GetCount(); ++index) items.push_back(list.GetLBText(index));
    return items;
}

}  // namespace harbrook::dialogs::testing
