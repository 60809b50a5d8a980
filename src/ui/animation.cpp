/*
 * Keeps an animation control's clip and play state; opening a clip starts play only under
 * ACS_AUTOPLAY, and play needs an open clip.
 */
#include "ui/animation.h"

#include "ui/styles.h"

namespace harbrook::ui {

bool Animation::Open(int resourceId) {
    // Resource id 0 means no clip, so any open clip is closed.
    if (resourceId == 0) {
        Close();
        return false;
    }
    resource_ = resourceId;
    playing_ = (Style() & ACS_AUTOPLAY) != 0;
    return true;
}

void Animation::Close() {
    resource_ = 0;
    playing_ = false;
}

bool Animation::Play() {
    if (resource_ == 0) {
        return false;
    }
    playing_ = true;
    return true;
}

}  // namespace harbrook::ui
