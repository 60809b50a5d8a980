// A tag whose source cannot be had makes nothing.

#include "provider/tag_creation.h"

#include <gtest/gtest.h>

#include <string>

#include "binding_fixture.h"
#include "provider/last_error.h"

namespace harbrook::branching::testing {
namespace {

using TagCreation = BindingTest;

// The source URL has nothing behind it, so the copy fails: CreateTagOrBranch returns false and
// leaves a non-empty LastErrorText. The youngest revision stays where it was, so no tracking
// update was committed either.
TEST_F(TagCreation, AMissingSourceMakesNoRevision) {
    const std::string head = Youngest();
    provider::TagRequest request;
    request.sourceUrl = RootUrl() + "/proj/nothing";
    request.destinationUrl = RootUrl() + "/proj/tags/x";
    request.mainModuleUrl = RootUrl() + "/proj/trunk";
    request.name = "x";
    request.message = "tag x";
    const Operation operation(Provider());
    EXPECT_FALSE(provider::CreateTagOrBranch(Provider(), request));
    EXPECT_FALSE(provider::LastErrorText().empty());
    EXPECT_EQ(Youngest(), head);
}

}  // namespace
}  // namespace harbrook::branching::testing
