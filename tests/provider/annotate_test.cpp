// Annotation against `svn blame`: the same revision, author and text for
// every line, in the provider's fixed columns; lines changed in the working
// file come out exactly as `svn blame` shows them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annotation_columns.h"
#include "history_fixture.h"

namespace harbrook::provider::testing {
namespace {

TEST_F(HistoryTest, AnnotationMatchesSvnBlame) {
    // Local edits: a line changed, one with non-ASCII letters and trailing
    // blanks added.
    const std::string file = InWc("t/b.c");
    std::string text = component::testing::ReadBytes(file);
    const std::string third = "a line of r3\n";
    text.replace(text.find(third), third.size(), "changed here\n");
    text +=
        "\xC3\xBC"
        "ber alles  \n";
    WriteFile(file, text);

    struct Case {
        std::string path;
        std::string end;
        std::vector<std::string> witness;  // what `svn blame` is given
    };
    const Case cases[] = {
        {file, "WORKING", {file}},  // `svn blame` of a working file shows its edits
        {Url("t/b.c"), "", {EscapedUrl("t/b.c")}},
        // Back to before the rename.
        {Url("t/b.c"), "8", {"-r", "0:8", EscapedUrl("t/b.c")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " to " + c.end);
        std::vector<std::string> arguments = {"blame"};
        arguments.insert(arguments.end(), c.witness.begin(), c.witness.end());
        const std::string blame = Svn(arguments);
        std::string annotated = "not cleared";
        ASSERT_TRUE(Provider().Annotate(c.path, "0", c.end, annotated)) << LastErrorText();
        EXPECT_EQ(annotated, InAnnotationColumns(blame, kLongAuthor)) << blame;
    }

    // The layouts the comparison went through: no author, a long author,
    // and the working file's lines.
    std::string annotated;
    ASSERT_TRUE(Provider().Annotate(file, "0", "WORKING", annotated)) << LastErrorText();
    EXPECT_NE(annotated.find("      1 alice       a1\n"), std::string::npos) << annotated;
    EXPECT_NE(annotated.find("      5          - a line of r5\n"), std::string::npos);
    EXPECT_NE(annotated.find("      7 maximilian-long a line of r7\n"), std::string::npos);
    EXPECT_NE(annotated.find("     25 bob         b line of r25\n"), std::string::npos);
    EXPECT_NE(annotated.find("     -          - changed here\n"), std::string::npos);
    EXPECT_NE(annotated.find("     -          - \xC3\xBC"
                             "ber alles  \n"),
              std::string::npos);
}

TEST_F(HistoryTest, AnnotatingABinaryFileFailsWithTheClientsText) {
    WriteFile(InWc("t/bin.dat"), std::string("\x00\x01\x02\xFF binary", 10));
    Svn({"add", "-q", InWc("t/bin.dat")});
    Svn({"commit", "-q", "-m", "binary", WorkingCopy()});
    const auto witness = RunProgram({"svn", "--non-interactive", "blame", InWc("t/bin.dat")});
    ASSERT_NE(witness.err.find("binary file"), std::string::npos) << witness.err;

    std::string annotated = "not cleared";
    EXPECT_FALSE(Provider().Annotate(InWc("t/bin.dat"), "0", "", annotated));
    EXPECT_TRUE(annotated.empty());
    EXPECT_TRUE(LastErrorText().starts_with("COM.SvnClient.Error, HRESULT=0x")) << LastErrorText();
    EXPECT_NE(LastErrorText().find("binary file"), std::string::npos) << LastErrorText();
    EXPECT_NE(LastErrorText().find("bin.dat"), std::string::npos) << LastErrorText();
}

}  // namespace
}  // namespace harbrook::provider::testing
