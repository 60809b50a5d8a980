/*
 * Creates a tag or branch; it returns provider::NotImplemented() and ignores both arguments.
 */
#include "branching/tag_creation.h"

#include "provider/not_implemented.h"

namespace harbrook::branching {

bool CreateTagOrBranch(provider::CSccProvider&, const TagRequest&) {
    return provider::NotImplemented();
}

}  // namespace harbrook::branching
