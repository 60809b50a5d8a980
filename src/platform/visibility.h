#pragma once

// Types thrown across library boundaries (the component library throws into
// the provider, the provider into a test) must keep one identity in every
// module: an exception type with hidden visibility is compared by address and
// would not be caught by a handler in another module.
#define HB_VISIBLE __attribute__((visibility("default")))
