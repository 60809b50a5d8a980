// Revision properties: read from any revision, changed only where the
// repository's pre-revprop-change hook allows it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "content_fixture.h"
#include "provider/last_error.h"

namespace harbrook::provider::testing {
namespace {

// WriteHook writes a shell script as the repository's pre-revprop-change hook and makes it
// executable. A failed ASSERT inside this void helper ends only the helper, not the test.
class PropertiesRevision : public ContentTest {
  protected:
    void WriteHook(const std::string& script) {
        const std::string hook = RepositoryPath() + "/hooks/pre-revprop-change";
        WriteFile(hook, "#!/bin/sh\n" + script);
        ASSERT_EQ(chmod(hook.c_str(), 0755), 0);
    }
    std::string SvnRevisionProperty(const std::string& name, const std::string& revision) {
        // --no-newline drops svn's trailing newline, so the output compares equal to the
        // provider's value.
        return Svn({"propget", "--revprop", "--no-newline", "-r", revision, name, RepositoryUrl()});
    }
};

TEST_F(PropertiesRevision, ReadsWhatTheCommandLineReads) {
    for (const char* name : {"svn:log", "svn:author", "svn:date"}) {
        for (const char* revision : {"1", "3"}) {
            SCOPED_TRACE(std::string(name) + " -r " + revision);
            // Starts with "left over", so a call that succeeds without writing the value fails the
            // comparison.
            std::string value = "left over";
            ASSERT_TRUE(Provider().GetRevisionProperty(Url(""), name, revision, value))
                << LastErrorText();
            EXPECT_EQ(value, SvnRevisionProperty(name, revision));
        }
    }
    std::string value;
    ASSERT_TRUE(Provider().GetRevisionProperty(Url(""), "svn:log", "3", value));
    EXPECT_EQ(value, "renamed");
}

TEST_F(PropertiesRevision, ChangesWhereTheHookAllowsItWithoutANewRevision) {
    // A hook that exits 0 allows every change: here both rewriting an existing svn:log and adding
    // a new property "reviewed".
    WriteHook("exit 0\n");
    const std::string head = Head();
    ASSERT_TRUE(Provider().SetRevisionProperty(Url(""), "svn:log", "better words", "2", false))
        << LastErrorText();
    ASSERT_TRUE(Provider().SetRevisionProperty(Url(""), "reviewed", "yes", "3", false))
        << LastErrorText();

    EXPECT_EQ(SvnRevisionProperty("svn:log", "2"), "better words");
    EXPECT_EQ(SvnRevisionProperty("reviewed", "3"), "yes");
    std::string value;
    ASSERT_TRUE(Provider().GetRevisionProperty(Url(""), "reviewed", "3", value));
    EXPECT_EQ(value, "yes");
    // Revision properties change in place, so HEAD must not move.
    EXPECT_EQ(Head(), head);
}

TEST_F(PropertiesRevision, IsRefusedWithTheClientsText) {
    struct Case {
        const char* what;
        const char* hook;  // nullptr: none
        const char* words;
    };
    // The cases run in order and a written hook stays in place, so the no-hook case has to come
    // first.
    const Case cases[] = {
        {"no hook", nullptr, "Repository has not been enabled to accept revision propchanges"},
        {"a refusing hook", "echo 'log messages are final' >&2\nexit 1\n",
         "log messages are final"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.hook != nullptr) {
            WriteHook(c.hook);
        }
        // Clearing the error text first makes the checks below see only this call's text.
        SetLastErrorText("");
        EXPECT_FALSE(Provider().SetRevisionProperty(Url(""), "svn:log", "rewritten", "2", false));
        EXPECT_TRUE(LastErrorText().starts_with("COM.SvnClient.Error, HRESULT=0x"))
            << LastErrorText();
        // The hook's standard-error text is expected to reach the error text unchanged.
        EXPECT_NE(LastErrorText().find(c.words), std::string::npos) << LastErrorText();
        // The log of revision 2 keeps its value after each refusal.
        EXPECT_EQ(SvnRevisionProperty("svn:log", "2"), "second");
    }
}

}  // namespace
}  // namespace harbrook::provider::testing
