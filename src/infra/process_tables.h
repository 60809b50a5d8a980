#pragma once

namespace harbrook::infra {

// A process-wide table (test-mode settings, session records, caches) that
// must be emptied as a whole: by the test driver between tests, and, for the
// providers' tables, when the last provider goes, so that nothing of one
// session leaks into the next.
class ProcessTable {
  public:
    // Empties the table. Called under the list's own lock: it must not
    // register or unregister a table.
    virtual void Clear() = 0;

  protected:
    ProcessTable() = default;
    ProcessTable(const ProcessTable&) = delete;
    ProcessTable& operator=(const ProcessTable&) = delete;
    ~ProcessTable() = default;
};

// How long what a table holds is meant to live.
enum class TableLife {
    // What the providers built or were told (sessions, caches, the strings
    // of the last binding): it goes with the last provider, and with the
    // test driver's clean slate.
    Providers,
    // Kept until the process ends (the test-mode settings): only the test
    // driver's clean slate empties it.
    Process,
};

// Puts a table on the process-wide list for its own lifetime. Make it the
// last member of the table, so that the table is complete before it can be
// cleared and is taken off the list before any part of it goes.
class ProcessTableRegistration {
  public:
    explicit ProcessTableRegistration(ProcessTable& table, TableLife life = TableLife::Providers);
    ProcessTableRegistration(const ProcessTableRegistration&) = delete;
    ProcessTableRegistration& operator=(const ProcessTableRegistration&) = delete;
    ~ProcessTableRegistration();

  private:
    friend void ClearProcessTables();
    friend void ClearProviderTables();
    ProcessTable& table_;
    TableLife life_;
    ProcessTableRegistration* previous_ = nullptr;
    ProcessTableRegistration* next_ = nullptr;
};

// Empties every table on the list: the test driver's clean slate.
void ClearProcessTables();

// Empties the tables of TableLife::Providers: the last provider's end.
void ClearProviderTables();

}  // namespace harbrook::infra
