/*
 * Throws the empty OperationFailure, setting the last error text first when a reason is given; the
 * two fixed reasons are translated.
 */
#include "exports/operation_failure.h"

#include "infra/texts.h"
#include "provider/last_error.h"

namespace harbrook::exports {

void FailOperation() {
    throw OperationFailure{};
}

void FailOperation(const std::string& reason) {
    provider::SetLastErrorText(reason);
    throw OperationFailure{};
}

void FailNotImplemented() {
    FailOperation(infra::Tr("Not implemented"));
}

void FailInvalidArguments() {
    FailOperation(infra::Tr("Invalid arguments from the IDE"));
}

}  // namespace harbrook::exports
