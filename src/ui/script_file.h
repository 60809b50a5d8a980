#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace harbrook::ui {

class ScriptedHost;

// The script file of a scripted host (HARBROOK_UI_SCRIPT). One statement per
// line; blank lines and lines starting with "#" are skipped:
//
//   dialog <resource id> [repeat]        a modal dialog, by resource id ...
//   dialog "<caption>" [repeat]          ... or by caption as shown
//     <user action>                      one per line (see ui/user_action.h)
//   end
//   modeless <resource id | "caption">   actions run once the window shows
//     <user action>
//   end
//   box <match> <button> [dontask] [repeat]
//                                        a message box whose caption is
//                                        <match>, whose text holds it, or any
//                                        box for *; <button> is ok, cancel,
//                                        yes, no, abort, retry, ignore or an id
//   open-file <path> | open-file cancel  the next open-file picker's answer
//   save-file <path> | save-file cancel
//   folder <path> | folder cancel
//   keys shift|ctrl|none ...             the keys held down from now on
//
// Entries are used in the order written, each once unless marked repeat.
// Answers false with "line N: why" in `error` for a script it cannot read;
// the host keeps what came before the bad line.
bool ReadScript(std::string_view text, ScriptedHost& host, std::string* error);

// A host from the script file; on a file that cannot be read or understood,
// a host that has recorded why and so fails everything it is shown.
std::unique_ptr<ScriptedHost> LoadScriptFile(const std::string& path);

}  // namespace harbrook::ui
