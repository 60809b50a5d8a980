/*
 * Gives unfinished entry points one shared failure: the last error text is set and false is
 * returned.
 */
#include "provider/not_implemented.h"

#include "infra/texts.h"
#include "provider/last_error.h"

namespace harbrook::provider {

bool NotImplemented() {
    SetLastErrorText(infra::Tr("Not implemented"));
    return false;
}

}  // namespace harbrook::provider
