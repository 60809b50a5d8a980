// The binding in the repository: found at the nearest folder above a URL
// that carries it, and properties of a repository folder changed in one
// commit through a temporary working copy of the folder alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding_fixture.h"

namespace harbrook::provider::testing {
namespace {

using BindingFind = BindingTest;

TEST_F(BindingFind, TheNearestFolderWithTheModuleAnswersInEitherSpelling) {
    // The property is set in r3 in a commit of its own. The copy made next carries it along to the
    // branch.
    SvnPropSet("harbrook:module", "/proj/trunk", "/proj/trunk");
    Svn({"copy", "-q", "-m", "branch", Url("/proj/trunk"), Url("/proj/branches/b1")});
    // Would claim everything, were the root asked.
    SvnPropSet("harbrook:module", "/everything", "");

    struct Case {
        std::string url;
        std::string folderUrl;
        std::string value;
    };
    // URLs are given both percent-encoded and decoded, and the found folder always comes back
    // decoded. A branch finds its own folder but trunk's value. An empty folder and empty value
    // mean nothing was found, yet the call still returns true.
    const Case cases[] = {
        {Url("/proj/trunk/src"), DecodedUrl("/proj/trunk"), "/proj/trunk"},
        {DecodedUrl("/proj/trunk/src"), DecodedUrl("/proj/trunk"), "/proj/trunk"},
        {DecodedUrl("/proj/trunk"), DecodedUrl("/proj/trunk"), "/proj/trunk"},
        {Url("/proj/branches/b1/src"), DecodedUrl("/proj/branches/b1"), "/proj/trunk"},
        {Url("/other/x"), "", ""},
        {DecodedUrl(""), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The outputs are filled beforehand to prove that the call overwrites them, even when the
        // answer is empty.
        std::string folderUrl = "left over";
        std::string value = "left over";
        ASSERT_TRUE(Provider().FindModuleRoot(c.url, "HEAD", folderUrl, value)) << LastErrorText();
        EXPECT_EQ(folderUrl, c.folderUrl);
        EXPECT_EQ(value, c.value);
    }

    std::string value;
    // Reads the property of the folder itself, which holds the value the copy brought from trunk.
    ASSERT_TRUE(Provider().GetModuleProperty(Url("/proj/branches/b1"), "HEAD", value));
    EXPECT_EQ(value, "/proj/trunk");
    // At a revision before the property was set.
    ASSERT_TRUE(Provider().GetModuleProperty(Url("/proj/trunk"), "2", value));
    // The fixture made r1 and r2, and the property arrived in r3, so at r2 trunk has no value.
    EXPECT_EQ(value, "");
}

TEST_F(BindingFind, AURLThatCannotBeReadAnswersFalseWithNothingFound) {
    std::string folderUrl = "left over";
    std::string value = "left over";
    // A path that does not exist fails the call and still clears both outputs rather than leaving
    // the old text.
    EXPECT_FALSE(Provider().FindModuleRoot(Url("/proj/missing/deeper"), "HEAD", folderUrl, value));
    EXPECT_EQ(folderUrl, "");
    EXPECT_EQ(value, "");
    EXPECT_NE(LastErrorText().find("COM.SvnClient.Error"), std::string::npos) << LastErrorText();
}

using RemoteProperties = BindingTest;

TEST_F(RemoteProperties, AllAreSetInOneCommitOfTheFolderAloneAtTheNewestRevision) {
    // An older default revision must not become the base of the commit.
    ASSERT_TRUE(Provider().SetDefaultRevision("1"));
    const std::string listing = Folder() + "/listing";
    // At the start of the commit, the hook writes the contents of each temporary folder to a file.
    // The ls path is absolute because the hook runs with an empty environment.
    ArmStartCommitHook(ProgramPath("ls") + " -A \"" + TempRoot() + "\"/*/ > \"" + listing + "\"");
    const int head = Head();

    // Names and values are paired by position: the first name gets the first value, and so on.
    ASSERT_TRUE(Provider().SetRemoteProperties(
        Url("/proj/trunk"), {"harbrook:module", "harbrook:tags", "harbrook:branches"},
        {"/proj/trunk", "/proj/tags", "/proj/branches"}, "Binding saved"))
        << LastErrorText();

    // All three properties arrive in exactly one new revision, and only the folder is listed as
    // modified.
    EXPECT_EQ(Head(), head + 1);
    EXPECT_EQ(ChangedPathsOfHead(), "M /proj/trunk\n");
    EXPECT_NE(Svn({"log", "--xml", "-r", "HEAD", RepositoryUrl()}).find("<msg>Binding saved</msg>"),
              std::string::npos);
    EXPECT_EQ(PropGet("harbrook:module", "/proj/trunk"), "/proj/trunk");
    EXPECT_EQ(PropGet("harbrook:tags", "/proj/trunk"), "/proj/tags");
    EXPECT_EQ(PropGet("harbrook:branches", "/proj/trunk"), "/proj/branches");
    // While it committed, the temporary working copy held no file of the
    // folder: only its administrative folder.
    EXPECT_EQ(ReadBytes(listing), ".svn\n");
    // The temporary working copy is removed once the commit is done.
    EXPECT_TRUE(TempLeftovers().empty());
}

TEST_F(RemoteProperties, FailuresCommitNothingAndLeaveNoTemporaryFolder) {
    const int head = Head();
    struct Case {
        std::string name;
        std::string url;
        std::string property;
    };
    // The first property would be accepted on its own. Pairing it with a missing folder, or with a
    // property the client refuses on a folder, shows that nothing is committed in part.
    const Case cases[] = {
        {"missing folder", Url("/proj/missing"), "harbrook:module"},
        {"property refused", Url("/proj/trunk"), "svn:eol-style"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the error text so that each case's text comes only from its own call.
        SetLastErrorText({});
        EXPECT_FALSE(Provider().SetRemoteProperties(c.url, {"harbrook:tags", c.property},
                                                    {"/proj/tags", "native"}, "Refused"));
        EXPECT_NE(LastErrorText().find("COM.SvnClient.Error"), std::string::npos)
            << LastErrorText();
        EXPECT_EQ(Head(), head);
        EXPECT_TRUE(TempLeftovers().empty());
    }
    // The property that would have been accepted was never committed in either case.
    EXPECT_EQ(PropGet("harbrook:tags", "/proj/trunk"), "");

    // Points the temporary folder at a path that does not exist, so both the set and the append
    // fail before any commit. The fixture's TearDown puts TMPDIR back.
    setenv("TMPDIR", (Folder() + "/no such folder").c_str(), 1);
    EXPECT_FALSE(Provider().SetRemoteProperties(Url("/proj/trunk"), {"harbrook:tags"},
                                                {"/proj/tags"}, "No place"));
    EXPECT_EQ(LastErrorText(), "Can't create temporary directory");
    EXPECT_FALSE(
        Provider().AppendToRemoteProperty(Url("/proj/trunk"), "subclipse:tags", "x", "No place"));
    EXPECT_EQ(LastErrorText(), "Can't create temporary directory");
    EXPECT_EQ(Head(), head);
}

TEST_F(RemoteProperties, AppendEndsTheLastLineFirstAndKeepsEveryLine) {
    // The appended line ends in CRLF.
    const std::string line = "7,rel2,/proj/tags/rel2,tag\r\n";
    struct Case {
        std::string before;
        std::string after;
    };
    // An unset property becomes just the line. A last line without an ending gets CRLF added
    // first. Existing lines, including ones in other formats ending in a bare LF, are kept as they
    // are.
    const Case cases[] = {
        {"", line},
        {"3,rel1,/proj/tags/rel1,tag", "3,rel1,/proj/tags/rel1,tag\r\n" + line},
        {"3,rel1,/proj/tags/rel1,tag\r\n", "3,rel1,/proj/tags/rel1,tag\r\n" + line},
        {"not a tag line\n3,,rel1,,/p,tag\n", "not a tag line\n3,,rel1,,/p,tag\n" + line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // An empty "before" leaves the property unset rather than set to an empty value.
        if (!c.before.empty()) {
            SvnPropSet("subclipse:tags", c.before, "/proj/trunk");
        }
        // The head is read per case, because each case's setup and reset add revisions of their
        // own.
        const int head = Head();
        ASSERT_TRUE(Provider().AppendToRemoteProperty(Url("/proj/trunk"), "subclipse:tags", line,
                                                      "Property updated"))
            << LastErrorText();
        EXPECT_EQ(Head(), head + 1);
        EXPECT_EQ(ChangedPathsOfHead(), "M /proj/trunk\n");
        EXPECT_EQ(PropGet("subclipse:tags", "/proj/trunk"), c.after);
        // Deletes the property in its own commit so the next case starts from scratch.
        const auto removed = RunProgram({"svnmucc", "--non-interactive", "-m", "reset", "propdel",
                                         "subclipse:tags", Url("/proj/trunk")});
        ASSERT_EQ(removed.exitCode, 0) << removed.err;
    }
    EXPECT_TRUE(TempLeftovers().empty());
}

TEST_F(RemoteProperties, AChangeCommittedMeanwhileFailsTheAppendAsOutOfDate) {
    SvnPropSet("subclipse:tags", "1,old,/proj/tags/old,tag\r\n", "/proj/trunk");
    // Someone else's change of the property, committed from a working copy
    // of their own once the provider's commit starts.
    const std::string theirs = Folder() + "/theirs";
    // An empty-depth checkout holds only the folder, which is enough to commit a property change
    // on it.
    Svn({"checkout", "-q", "--depth", "empty", Url("/proj/trunk"), theirs});
    const std::string other = "1,old,/proj/tags/old,tag\r\n9,other,/proj/tags/other,tag\r\n";
    Svn({"propset", "-q", "subclipse:tags", other, theirs});
    const std::string armed = Folder() + "/armed";
    // The marker file makes the hook act only once. It deletes the marker before committing, so
    // the hook run caused by that inner commit does nothing.
    WriteFile(armed, "");
    ArmStartCommitHook("if [ -e \"" + armed + "\" ]; then rm \"" + armed + "\"; " +
                       ProgramPath("svn") + " commit -q --non-interactive --config-dir \"" +
                       Folder() + "/hook config\" -m theirs \"" + theirs + "\"; fi");
    const int head = Head();

    EXPECT_FALSE(Provider().AppendToRemoteProperty(Url("/proj/trunk"), "subclipse:tags",
                                                   "5,mine,/proj/tags/mine,tag\r\n", "Mine"));
    // The other commit lands once this one has begun: the repository
    // refuses to merge it over the newer property.
    const std::string& error = LastErrorText();
    // Either message counts as the refusal, since the test accepts both wordings.
    EXPECT_TRUE(error.find("Conflict at '/proj/trunk'") != std::string::npos ||
                error.find("out of date") != std::string::npos)
        << error;
    // Only the other commit landed: one new revision, holding their value of the property.
    EXPECT_EQ(Head(), head + 1);
    EXPECT_EQ(PropGet("subclipse:tags", "/proj/trunk"), other);
    EXPECT_TRUE(TempLeftovers().empty());
}

}  // namespace
}  // namespace harbrook::provider::testing
