/*
 * Keeps an intrusive doubly linked list of registrations under one mutex. Each registration links
 * itself at the head when constructed and unlinks itself when destroyed. Both clear functions walk
 * the list under the same lock, so no table can join or leave while tables are being cleared.
 */
#include "infra/process_tables.h"

#include <mutex>

namespace harbrook::infra {
namespace {

// Constant-initialised, so the list exists before any table's constructor
// runs and outlives every table's destructor, whatever the order of statics.
constinit std::mutex listLock;
constinit ProcessTableRegistration* listHead = nullptr;

}  // namespace

ProcessTableRegistration::ProcessTableRegistration(ProcessTable& table, TableLife life)
    : table_(table), life_(life) {
    const std::lock_guard guard(listLock);
    next_ = listHead;
    if (next_ != nullptr) {
        next_->previous_ = this;
    }
    listHead = this;
}

ProcessTableRegistration::~ProcessTableRegistration() {
    const std::lock_guard guard(listLock);
    // A null previous_ means this entry is the head.
    if (previous_ != nullptr) {
        previous_->next_ = next_;
    } else {
        listHead = next_;
    }
    if (next_ != nullptr) {
        next_->previous_ = previous_;
    }
}

void ClearProcessTables() {
    const std::lock_guard guard(listLock);
    for (ProcessTableRegistration* entry = listHead; entry != nullptr; entry = entry->next_) {
        entry->table_.Clear();
    }
}

void ClearProviderTables() {
    const std::lock_guard guard(listLock);
    for (ProcessTableRegistration* entry = listHead; entry != nullptr; entry = entry->next_) {
        // Process-life tables are skipped here.
        if (entry->life_ == TableLife::Providers) {
            entry->table_.Clear();
        }
    }
}

}  // namespace harbrook::infra
