// A file a tree copy cannot copy is shown in a warning box, and the copy
// goes on.

#include <gtest/gtest.h>

#include <string>

#include "infra/path_parts.h"
#include "platform/test_files.h"
#include "provider/tree_copy_warning.h"
#include "provider_fixture.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"

namespace harbrook::provider::testing {
namespace {

class TreeCopyWarning : public ProviderTest {};

TEST_F(TreeCopyWarning, EachFileThatCannotBeCopiedGetsABox) {
    const std::string source = Folder() + "/source";
    const std::string copy = Folder() + "/copy";
    ASSERT_TRUE(infra::PathParts(source).CreateFolders());
    platform::testing::WriteBytes(source + "/bad.txt", "x");
    platform::testing::WriteBytes(source + "/good.txt", "y");
    // A folder where the file should go: it cannot be copied there.
    ASSERT_TRUE(infra::PathParts(copy + "/bad.txt").CreateFolders());
    Host().AnswerBox("Warning", ui::IDOK);

    EXPECT_TRUE(infra::PathParts(source).CopyTo(infra::PathParts(copy), TreeCopyWarningBox()));
    EXPECT_EQ(platform::testing::ReadBytes(copy + "/good.txt"), "y");
    const auto transcript = Host().Transcript();
    ASSERT_EQ(transcript.size(), 1u);
    EXPECT_EQ(transcript[0].kind, ui::TranscriptEntry::Kind::MessageBox);
    EXPECT_EQ(transcript[0].caption, "Warning");
    EXPECT_EQ(transcript[0].flags & ui::MB_ICONMASK, ui::MB_ICONWARNING);
    EXPECT_EQ(transcript[0].text,
              "Error in copying file. Probably it is the file name encoding problem.\n"
              "Please check that your system support the locale of file name.\n"
              "Erroneous file is shown below:\n\n" +
                  source + "/bad.txt");
}

}  // namespace
}  // namespace harbrook::provider::testing
