/*
 * Keeps one process-wide get-options record and a flag that, once set, stays set for the process.
 */
#include "exports/command_options.h"

#include <atomic>

namespace harbrook::exports {
namespace {

std::atomic<bool> enumChangedFilesCalled{false};

}  // namespace

// Built on the first call; its address stays fixed after that.
provider::AdvancedGetOptions& GetOptionsRecord() {
    static provider::AdvancedGetOptions record;
    return record;
}

void NoteEnumChangedFilesCalled() {
    enumChangedFilesCalled.store(true);
}

bool EnumChangedFilesCalled() {
    return enumChangedFilesCalled.load();
}

}  // namespace harbrook::exports
