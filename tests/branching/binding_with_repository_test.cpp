// The binding and tags against what the repository stores: properties read
// and written, copies made and recorded. `svn` is the witness.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "binding_fixture.h"
#include "provider/last_error.h"
#include "provider/tag_creation.h"
#include "ui/message_box.h"

namespace harbrook::branching::testing {
namespace {

// Fixture on top of BindingTest whose helpers use the command-line client as the witness:
// properties set and read on repository folders, verbose commit logs, a binding read from a fresh
// working copy, and a tag request for the trunk.
class BindingWithRepository : public BindingTest {
  protected:
    // Sets versioned properties of a repository folder in one commit.
    void SetProperties(const std::string& module,
                       const std::vector<std::pair<std::string, std::string>>& properties) {
        // made_ is incremented before use and shared with ReadFor, so every working copy gets a
        // new folder name (props1, wc2, ...) and no helper reuses another's folder. An empty-depth
        // checkout fetches only the folder itself, which is enough to set its properties and
        // commit them all in one revision.
        const std::string wc = Folder() + "/props" + std::to_string(++made_);
        Svn({"checkout", "-q", "--depth", "empty", RootUrl() + module, wc});
        for (const auto& [name, value] : properties) Svn({"propset", "-q", name, value, wc});
        Svn({"commit", "-q", "-m", "properties", wc});
    }
    // Reads from the repository URL, not from a working copy, so only committed values are seen.
    // Any failure other than the missing-property warning yields "(unreadable)", which matches no
    // expected value, so the assertion that uses it fails visibly.
    std::string PropertyOf(const std::string& module, const std::string& name) const {
        const auto got = RunProgram(
            {"svn", "--non-interactive", "propget", "--no-newline", name, RootUrl() + module});
        if (got.exitCode == 0) return got.out;
        // A property that is not there reads as empty, as the provider reads it.
        return got.err.find("W200017") != std::string::npos ? "" : "(unreadable)";
    }
    // The verbose log lists each changed path with its action letter, which the tests search for,
    // e.g. "   M /proj/trunk".
    std::string LogOf(const std::string& revision) const {
        return Svn({"log", "-v", "-r", revision, RootUrl()});
    }
    // Checks out `module` into a new folder, then points the provider's project at the subfolder
    // `below` together with its matching URL, so the binding is read as from a project inside the
    // line. A failed read is reported with EXPECT, so the test goes on with whatever the binding
    // then holds.
    RepositoryBinding ReadFor(const std::string& module, const std::string& below) {
        const std::string project = Checkout(module, "wc" + std::to_string(++made_)) + below;
        Provider().SetProject(&project, RootUrl() + module + below);
        const Operation operation(Provider());
        RepositoryBinding binding;
        EXPECT_TRUE(ReadBinding(Provider(), binding));
        return binding;
    }
    // Copies the trunk to /proj/tags/<name> and names the trunk as the main module, so the
    // tag-tracking property is looked up on the trunk.
    provider::TagRequest TagOfTrunk(const std::string& name) const {
        provider::TagRequest request;
        request.sourceUrl = RootUrl() + "/proj/trunk";
        request.destinationUrl = RootUrl() + "/proj/tags/" + name;
        request.mainModuleUrl = RootUrl() + "/proj/trunk";
        request.name = name;
        request.message = "tag " + name;
        return request;
    }

  private:
    // Counter behind the unique working-copy folder names.
    int made_ = 0;
};

// Stored module and tags come back confirmed and unchanged; branches is not stored, so it is
// predicted beside the trunk as "/proj/branches" and marked changed, which is what a later save
// would write.
TEST_F(BindingWithRepository, StoredValuesAreConfirmedAndMissingOnesPredicted) {
    SetProperties("/proj/trunk", {{"harbrook:module", "/proj/trunk"}, {"harbrook:tags", "/rel"}});
    const RepositoryBinding binding = ReadFor("/proj/trunk", "/src");
    EXPECT_EQ(binding.unifiedRoot.path, "/proj/trunk");
    EXPECT_TRUE(binding.unifiedRoot.confirmed);
    EXPECT_FALSE(binding.unifiedRoot.changed);
    EXPECT_EQ(binding.tags.path, "/rel");
    EXPECT_TRUE(binding.tags.confirmed);
    EXPECT_FALSE(binding.tags.changed);
    EXPECT_EQ(binding.branches.path, "/proj/branches");
    EXPECT_FALSE(binding.branches.confirmed);
    EXPECT_TRUE(binding.branches.changed);
    EXPECT_EQ(binding.currentLine, "** Main **");
}

// The properties are set before the copy, so the branch carries the same stored module naming the
// trunk. The test expects the branch itself as the unified root, the trunk as the main module, and
// the name "b" taken from the tracking record's rev,name,path,kind line.
TEST_F(BindingWithRepository, ABranchOfABoundTrunkKnowsItsName) {
    SetProperties("/proj/trunk", {{"harbrook:module", "/proj/trunk"},
                                  {"harbrook:tags", "/proj/tags"},
                                  {"harbrook:branches", "/proj/branches"},
                                  {"subclipse:tags", "2,b,/proj/branches/b,branch\r\n"}});
    Svn({"copy", "-q", "-m", "branch", RootUrl() + "/proj/trunk", RootUrl() + "/proj/branches/b"});
    const RepositoryBinding binding = ReadFor("/proj/branches/b", "/src");
    EXPECT_EQ(binding.unifiedRoot.path, "/proj/branches/b");
    EXPECT_TRUE(binding.unifiedRoot.confirmed);
    EXPECT_EQ(binding.mainModule, "/proj/trunk");
    EXPECT_EQ(binding.branchPaths.at("b"), "/proj/branches/b");
    EXPECT_EQ(binding.currentLine, "branch: b");
}

// Nothing is stored beforehand, so all three values are predicted and changed; the callback
// answers Save without asking. Exactly one new revision is expected, and the changed flags must be
// cleared by the save.
TEST_F(BindingWithRepository, SavingMakesOneRevisionOnTheRootFolder) {
    RepositoryBinding binding = ReadFor("/proj/trunk", "/src");
    const int head = std::stoi(Youngest());
    const Operation operation(Provider());
    ASSERT_TRUE(SaveBinding(
        Provider(), binding, [](std::vector<BindingItem>&) { return SaveAnswer::Save; }, 0))
        << provider::LastErrorText();
    EXPECT_EQ(std::stoi(Youngest()), head + 1);
    EXPECT_EQ(PropertyOf("/proj/trunk", "harbrook:module"), "/proj/trunk");
    EXPECT_EQ(PropertyOf("/proj/trunk", "harbrook:tags"), "/proj/tags");
    EXPECT_EQ(PropertyOf("/proj/trunk", "harbrook:branches"), "/proj/branches");
    const std::string log = LogOf(Youngest());
    // The first search requires a modification of the trunk folder itself; the second proves that
    // no path below it was touched.
    EXPECT_NE(log.find("   M /proj/trunk\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("   M /proj/trunk/"), std::string::npos) << log;
    EXPECT_NE(log.find("Unified root MODULE properties set by Vestrel SVN plugin."),
              std::string::npos)
        << log;
    EXPECT_FALSE(binding.unifiedRoot.changed || binding.tags.changed || binding.branches.changed);
}

// The unified root names a folder that does not exist, marked confirmed and changed so the save
// tries to write it. The warning box is answered with OK in advance. rfind(..., 0) == 0 tests that
// the box text starts with the message and URL; the youngest revision must stay the same.
TEST_F(BindingWithRepository, AFailedSaveWarnsWithTheUrlAndStops) {
    RepositoryBinding binding = TrunkBinding();
    binding.unifiedRoot = {"/proj/gone", true, true};
    const std::string head = Youngest();
    const Operation operation(Provider());
    Host().AnswerBox("Warning", ui::IDOK);
    EXPECT_FALSE(SaveBinding(
        Provider(), binding, [](std::vector<BindingItem>&) { return SaveAnswer::Save; }, 0));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text.rfind("Can't set properties on " + RootUrl() + "/proj/gone\n", 0), 0u)
        << Boxes()[0].text;
    EXPECT_EQ(Youngest(), head);
}

TEST_F(BindingWithRepository, ATagFromHeadRecordsTheRevisionItCopied) {
    // The tags folder must exist as the copy's parent; `copied` is the head at that moment, the
    // revision the copy should record.
    Svn({"mkdir", "-q", "-m", "tags", RootUrl() + "/proj/tags"});
    const std::string copied = Youngest();
    {
        const Operation operation(Provider());
        ASSERT_TRUE(provider::CreateTagOrBranch(Provider(), TagOfTrunk("x")))
            << provider::LastErrorText();
    }
    const int head = std::stoi(Youngest());
    // Two revisions are expected: the copy at copied + 1 and the tracking-property update at
    // copied + 2.
    EXPECT_EQ(head, std::stoi(copied) + 2);
    const std::string log = LogOf(std::to_string(head - 1));
    EXPECT_NE(log.find("   A /proj/tags/x (from /proj/trunk:" + copied + ")"), std::string::npos)
        << log;
    EXPECT_EQ(PropertyOf("/proj/trunk", "subclipse:tags"), copied + ",x,/proj/tags/x,tag\r\n");
    EXPECT_NE(LogOf(std::to_string(head)).find("Property updated by Vestrel SVN plugin"),
              std::string::npos);
    // The provider's progress output must include the line announcing the property update.
    const auto lines = TextOutTexts();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Updating tag-tracking property"), lines.end());
}

// With updateTracking false only the copy is committed, and the property stays absent, which
// PropertyOf reads as empty.
TEST_F(BindingWithRepository, WithoutTrackingOnlyTheCopyIsCommitted) {
    Svn({"mkdir", "-q", "-m", "tags", RootUrl() + "/proj/tags"});
    const int head = std::stoi(Youngest());
    provider::TagRequest request = TagOfTrunk("x");
    request.updateTracking = false;
    const Operation operation(Provider());
    ASSERT_TRUE(provider::CreateTagOrBranch(Provider(), request)) << provider::LastErrorText();
    EXPECT_EQ(std::stoi(Youngest()), head + 1);
    EXPECT_EQ(PropertyOf("/proj/trunk", "subclipse:tags"), "");
}

// The destination already exists, so creation must fail without a revision. The stored record has
// no trailing CRLF, so an unchanged value shows it was not rewritten.
TEST_F(BindingWithRepository, AnExistingDestinationLeavesTheRecordAlone) {
    SetProperties("/proj/trunk", {{"subclipse:tags", "1,old,/proj/tags/old,tag"}});
    Svn({"mkdir", "-q", "--parents", "-m", "taken", RootUrl() + "/proj/tags/x"});
    const std::string head = Youngest();
    const Operation operation(Provider());
    EXPECT_FALSE(provider::CreateTagOrBranch(Provider(), TagOfTrunk("x")));
    EXPECT_EQ(Youngest(), head);
    EXPECT_EQ(PropertyOf("/proj/trunk", "subclipse:tags"), "1,old,/proj/tags/old,tag");
}

}  // namespace
}  // namespace harbrook::branching::testing
