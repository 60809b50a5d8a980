#include "infra/process_tables.h"

#include <gtest/gtest.h>

#include <optional>

#include "infra/test_settings.h"

namespace harbrook::infra {
namespace {

class CountingTable final : public ProcessTable {
  public:
    explicit CountingTable(TableLife life = TableLife::Providers) : registration_(*this, life) {}
    void Clear() override { ++clears; }
    int clears = 0;

  private:
    ProcessTableRegistration registration_;
};

TEST(ProcessTablesTest, OneCallEmptiesEveryTableThatIsAlive) {
    TestSettingsTable::Instance().Set("/SVN/FAKESTATUS", "1");
    CountingTable first;
    std::optional<CountingTable> gone(std::in_place);
    {
        CountingTable second;
        gone.reset();  // unregistered from the middle of the list
        ClearProcessTables();
        EXPECT_EQ(second.clears, 1);
    }
    ClearProcessTables();
    EXPECT_EQ(first.clears, 2);
    EXPECT_EQ(TestSettingsTable::Instance().Find("/SVN/FAKESTATUS"), std::nullopt);
}

// The providers' end empties what they built; what the process keeps for
// its whole life (the test-mode settings above all) only the clean slate.
TEST(ProcessTablesTest, TheProvidersEndLeavesTheProcessTables) {
    TestSettingsTable::Instance().Set("/SVN/FAKESTATUS", "1");
    CountingTable providers;
    CountingTable process(TableLife::Process);
    ClearProviderTables();
    EXPECT_EQ(providers.clears, 1);
    EXPECT_EQ(process.clears, 0);
    EXPECT_EQ(TestSettingsTable::Instance().Find("/SVN/FAKESTATUS"), "1");
    ClearProcessTables();
    EXPECT_EQ(providers.clears, 2);
    EXPECT_EQ(process.clears, 1);
    EXPECT_EQ(TestSettingsTable::Instance().Find("/SVN/FAKESTATUS"), std::nullopt);
}

}  // namespace
}  // namespace harbrook::infra
