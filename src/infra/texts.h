#pragma once

namespace harbrook::infra {

// The one lookup every user-visible text goes through: the English text is
// the key, the result its translation into the language chosen at load, or
// the English text itself when there is none. The returned pointer stays
// valid while the library is loaded, whatever the argument's lifetime.
// A null text gives "". Extract with `xgettext --keyword=Tr`.
const char* Tr(const char* english);

// The message catalogue's text domain and the folder it is bound to: the
// "locale" folder beside the library, holding <language>/LC_MESSAGES/SVN.mo.
inline constexpr const char* kTextDomain = "SVN";
const char* CatalogueFolder();

}  // namespace harbrook::infra
