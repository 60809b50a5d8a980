#include "infra/process_tables.h"

#include <gtest/gtest.h>

#include <optional>

#include "infra/test_settings.h"

namespace harbrook::infra {
namespace {

class CountingTable final : public ProcessTable {
  public:
    void Clear() override { ++clears; }
    int clears = 0;

  private:
    ProcessTableRegistration registration_{*this};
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

}  // namespace
}  // namespace harbrook::infra
