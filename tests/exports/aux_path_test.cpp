// The auxiliary project path the IDE stores: its reading must keep accepting
// every string older bindings wrote.

#include "exports/aux_path.h"

#include <gtest/gtest.h>

#include <string>

namespace harbrook::exports {
namespace {

TEST(AuxPath, ParsesTheStoredForms) {
    struct Case {
        const char* text;
        AuxPathValues values;
    };
    const Case cases[] = {
        {"svn://host/repo|user:ann|rev:12",
         {{"AuxProj", "svn://host/repo"}, {"user", "ann"}, {"rev", "12"}}},
        // Leading separators skipped, an empty value kept.
        {"|x|user:", {{"AuxProj", "x"}, {"user", ""}}},
        // A token without a key, or without ":", is skipped; a later key wins;
        // the value keeps its own ":".
        {"url||:hidden|plain|rev:1|rev:HEAD|note:a:b",
         {{"AuxProj", "url"}, {"rev", "HEAD"}, {"note", "a:b"}}},
        {"", {{"AuxProj", ""}}},
        {"|||", {{"AuxProj", ""}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseAuxPath(c.text), c.values) << c.text;
    }
}

TEST(AuxPath, WrittenFormsReadBack) {
    const std::string revision = "7";
    const std::string withRevision = MakeAuxPath("file:///r", "bob", &revision);
    EXPECT_EQ(withRevision, "file:///r|user:bob|rev:7");
    EXPECT_EQ(ParseAuxPath(withRevision),
              (AuxPathValues{{"AuxProj", "file:///r"}, {"user", "bob"}, {"rev", "7"}}));
    EXPECT_EQ(MakeAuxPath("file:///r", "", nullptr), "file:///r|user:");
}

}  // namespace
}  // namespace harbrook::exports
