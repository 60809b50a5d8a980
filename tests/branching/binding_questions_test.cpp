// The questions before the binding is used: predicted values shown for
// agreement, missing tags and branches folders offered for creation.

#include <gtest/gtest.h>

#include <string>

#include "binding_fixture.h"
#include "ui/message_box.h"

namespace harbrook::branching::testing {
namespace {

using BindingQuestions = BindingTest;

// The expected box text is kPredictedIntro, then one line per unconfirmed value, then
// kPredictedEnd, compared byte for byte.
constexpr char kPredictedIntro[] =
    "Harbrook plug-in had predicted following values for Repository binding:\n\n";
constexpr char kPredictedEnd[] =
    "\nIn most cases these values are the best choice.\nHowever if your configuration differs "
    "with suggested values this is last chance reconfigure the binding.\n\nDo you agree to use "
    "predicted values for Repository Binding?";

TEST_F(BindingQuestions, PredictedValuesAreListedAndTheAnswerDecides) {
    RepositoryBinding all = TrunkBinding();
    // All three values unconfirmed give three lines; tagsOnly gives only the tags line. The
    // expected lines have two tabs after the tags label and one after the others.
    all.unifiedRoot.confirmed = all.tags.confirmed = all.branches.confirmed = false;
    RepositoryBinding tagsOnly = TrunkBinding();
    tagsOnly.tags.confirmed = false;
    struct Case {
        const char* name;
        RepositoryBinding binding;
        int answer;
        std::string lines;
    };
    for (const Case& c : {
             Case{"three, yes", all, ui::IDYES,
                  "Unified root MODULE in repository:\t/proj/trunk\n"
                  "Default MODULE for tags:\t\t/proj/tags\n"
                  "Default MODULE for branches:\t/proj/branches\n"},
             Case{"tags, no", tagsOnly, ui::IDNO, "Default MODULE for tags:\t\t/proj/tags\n"},
         }) {
        SCOPED_TRACE(c.name);
        // Counting boxes beforehand lets each case require exactly one new box.
        const size_t before = Boxes().size();
        // Scripted by the box caption; IDYES must make ConfirmPrediction answer true and IDNO
        // false.
        Host().AnswerBox("Plug-in predicted repository bindings were not changed", c.answer);
        EXPECT_EQ(ConfirmPrediction(c.binding, 0), c.answer == ui::IDYES);
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), before + 1);
        EXPECT_EQ(boxes.back().text, kPredictedIntro + c.lines + kPredictedEnd);
        EXPECT_EQ(boxes.back().flags, ui::MB_YESNO | ui::MB_ICONINFORMATION);
    }
    // Nothing predicted: no question (an unscripted box would fail the test).
    EXPECT_TRUE(ConfirmPrediction(TrunkBinding(), 0));
    EXPECT_TRUE(Host().Failures().empty());
}

TEST_F(BindingQuestions, MissingModulesAreCreatedOnlyWhenTheUserAgrees) {
    RepositoryBinding binding = TrunkBinding();
    // The youngest revision is recorded so the test can show that the refused creation committed
    // nothing.
    const std::string head = Youngest();
    {
        const Operation operation(Provider());
        // The tags folder is missing, but only the branches folder is asked for.
        EXPECT_TRUE(CheckDefaultModules(Provider(), binding, false, true, 0));
        Host().AnswerBox("Question", ui::IDNO);
        // With both flags on, the branches folder exists and only /proj/tags is missing, so the
        // box uses the singular wording. IDNO makes the call fail.
        EXPECT_FALSE(CheckDefaultModules(Provider(), binding, true, true, 0));
    }
    EXPECT_EQ(Youngest(), head);
    EXPECT_FALSE(InRepository("/proj/tags"));
    // Only one box appears, because the first call asked no question.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text,
              "The following MODULE is not valid:\n\n/proj/tags\n\n"
              "Do you want to create this module?");

    {
        const Operation operation(Provider());
        // With the flags true and false only tags are checked, and IDYES creates /proj/tags.
        Host().AnswerBox("Question", ui::IDYES);
        EXPECT_TRUE(CheckDefaultModules(Provider(), binding, true, false, 0));
    }
    EXPECT_TRUE(InRepository("/proj/tags"));
    EXPECT_TRUE(Host().Failures().empty());
}

TEST_F(BindingQuestions, SeveralMissingModulesAreAskedForTogether) {
    RepositoryBinding binding = TrunkBinding();
    binding.tags.path = "/proj/t";
    // Two missing paths, one of them below the missing /proj/b, give a single question in the
    // plural form. It lists tags before branches, and both paths, the nested one included, are
    // created.
    binding.branches.path = "/proj/b/deep";
    const Operation operation(Provider());
    Host().AnswerBox("Question", ui::IDYES);
    EXPECT_TRUE(CheckDefaultModules(Provider(), binding, true, true, 0));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text,
              "The following MODULES are not valid:\n\n/proj/t\n/proj/b/deep\n\n"
              "Do you want to create this modules?");
    EXPECT_TRUE(InRepository("/proj/t"));
    EXPECT_TRUE(InRepository("/proj/b/deep"));
}

TEST_F(BindingQuestions, AFailedCreationWarnsWithTheModuleAndStops) {
    RepositoryBinding binding = TrunkBinding();
    // A file stands where the tags folder should go.
    binding.tags.path = "/proj/trunk/src/a.c/tags";
    binding.branches.path = "/proj/b";
    const Operation operation(Provider());
    Host().AnswerBox("Question", ui::IDYES);
    // Two answers are scripted: the question, then the warning that reports the failure.
    Host().AnswerBox("Warning", ui::IDOK);
    EXPECT_FALSE(CheckDefaultModules(Provider(), binding, true, true, 0));
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    // rfind from position 0 checks that the text starts with the prefix; the size check below
    // requires some error text after it, whatever its wording.
    EXPECT_EQ(boxes[1].text.rfind("Can't create MODULE /proj/trunk/src/a.c/tags:\n", 0), 0u)
        << boxes[1].text;
    EXPECT_GT(boxes[1].text.size(),
              std::string("Can't create MODULE /proj/trunk/src/a.c/tags:\n").size());
    // /proj/b stays absent, so nothing is created once the tags creation fails.
    EXPECT_FALSE(InRepository("/proj/b"));
}

}  // namespace
}  // namespace harbrook::branching::testing
