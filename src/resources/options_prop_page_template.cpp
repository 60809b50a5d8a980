/*
 * Builds resource 1013 as a 250 by 200 child page with an empty caption and no controls.
 */
#include "resources/options_prop_page_template.h"

#include "ui/styles.h"

namespace harbrook::resources {

ui::DialogTemplate OptionsPropPageTemplate() {
    return ui::DialogTemplate{
        kOptionsPropPageId, "", 250, 200, "MS Sans Serif", 8, ui::WS_CHILD | ui::WS_CAPTION, {}};
}

}  // namespace harbrook::resources
