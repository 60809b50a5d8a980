/*
 * The returned callback captures nothing; each failed file gets its own modal warning box, and the
 * copy resumes only after the user dismisses it.
 */
#include "provider/tree_copy_warning.h"

#include <string>

#include "ui/message_box.h"

namespace harbrook::provider {

infra::FileCopyFailed TreeCopyWarningBox() {
    return [](const std::string& sourceFile) {
        ui::MessageBox(0, infra::TreeCopyWarningText(sourceFile), infra::TreeCopyWarningCaption(),
                       ui::MB_ICONWARNING);
    };
}

}  // namespace harbrook::provider
