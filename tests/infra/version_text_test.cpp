/*
 * Checks that FormatVersionText joins four numbers with dots, writes "RC" before the fourth number
 * when the first flag is set, and adds " CUS" and " PVT" for the second and third flags. Also
 * checks that VersionText matches the text the build was configured with.
 */
#include "infra/version_text.h"

#include <gtest/gtest.h>

namespace harbrook::infra {
namespace {

TEST(VersionTextTest, FormatsTheFourPartsWithTheBuildMarks) {
    struct Case {
        platform::VersionBlock version;
        const char* text;
    };
    for (const Case& c : {
             // The fields are the four numbers, then the RC, CUS and PVT flags in that order.
             Case{{1, 4, 5, 6, false, false, false}, "1.4.5.6"},
             Case{{1, 4, 5, 6, true, false, false}, "1.4.5.RC6"},
             Case{{1, 4, 5, 6, false, true, false}, "1.4.5.6 CUS"},
             Case{{1, 4, 5, 6, false, false, true}, "1.4.5.6 PVT"},
             Case{{1, 4, 5, 6, true, true, true}, "1.4.5.RC6 CUS PVT"},
             Case{{65535, 0, 12, 345, false, false, false}, "65535.0.12.345"},
         }) {
        EXPECT_EQ(FormatVersionText(c.version), c.text);
    }
}

// What the build was configured with, marks included.
TEST(VersionTextTest, IsTheVersionTheBuildWasConfiguredWith) {
    EXPECT_EQ(VersionText(), EXPECTED_VERSION_TEXT);
}

}  // namespace
}  // namespace harbrook::infra
