#include "resources/tools_prop_page_template.h"

#include "ui/styles.h"

namespace harbrook::resources {

ui::DialogTemplate ToolsPropPageTemplate() {
    return ui::DialogTemplate{
        kToolsPropPageId, "", 250, 200, "MS Sans Serif", 8, ui::WS_CHILD | ui::WS_CAPTION, {}};
}

}  // namespace harbrook::resources
