#pragma once

// Dialog resource 1008: the file information page of the options sheet
// (dialogs/file_prop_page.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kFilePropPageId = 1008;
inline constexpr int kFileUrl = 1000;             // read-only edit
inline constexpr int kFilePath = 1019;            // read-only edit
inline constexpr int kFileLine = 1308;            // read-only edit: the branch or tag
inline constexpr int kFileVersion = 1020;         // read-only edit
inline constexpr int kFileLock = 1022;            // read-only edit
inline constexpr int kFileProperties = 1101;      // list box of the property names
inline constexpr int kFileAddProperty = 1102;     // button
inline constexpr int kFileEditProperty = 1103;    // button
inline constexpr int kFileRemoveProperty = 1104;  // button
inline constexpr int kFilePropertyValue = 1023;   // read-only multi-line edit
inline constexpr int kFileSaveValue = 1112;       // "Save content to file"
// Labels, addressed only to be translated.
inline constexpr int kFileUrlLabel = 1320;
inline constexpr int kFilePathLabel = 1321;
inline constexpr int kFileLineLabel = 1322;
inline constexpr int kFileVersionLabel = 1323;
inline constexpr int kFileLockLabel = 1324;
inline constexpr int kFilePropertiesLabel = 1325;
inline constexpr int kFileValueLabel = 1326;

ui::DialogTemplate FilePropPageTemplate();

}  // namespace harbrook::resources
