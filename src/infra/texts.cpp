#include "infra/texts.h"

#include <libintl.h>
#include <locale.h>

#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "infra/startup.h"
#include "platform/module_info.h"

namespace harbrook::infra {
namespace {

// The language of the texts as a locale of its own, used only around each
// lookup: the host's process and thread locales stay as the host set them.
class Catalogue {
  public:
    Catalogue() : folder_(platform::OwnModuleFolder() + "/locale") {
        bindtextdomain(kTextDomain, folder_.c_str());
        // Without it the translations are converted to the locale's charset,
        // and the host may well run in "C": every non-ASCII letter a "?".
        bind_textdomain_codeset(kTextDomain, "UTF-8");
        locale_ = OpenLocale(LanguageCode());
    }
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;
    ~Catalogue() {
        if (locale_ != nullptr) {
            freelocale(locale_);
        }
    }

    const std::string& Folder() const { return folder_; }
    // Null when the language has no locale on this machine: texts stay English.
    locale_t Locale() const { return locale_; }

  private:
    static locale_t OpenLocale(const std::string& code) {
        // gettext honours LANGUAGE unless the locale is named exactly "C",
        // so "C" must not become "C.UTF-8".
        if (code == "C" || code == "POSIX") {
            return newlocale(LC_MESSAGES_MASK, "C", nullptr);
        }
        locale_t opened = newlocale(LC_MESSAGES_MASK, (code + ".UTF-8").c_str(), nullptr);
        if (opened == nullptr) {
            opened = newlocale(LC_MESSAGES_MASK, code.c_str(), nullptr);
        }
        return opened;
    }

    std::string folder_;
    locale_t locale_ = nullptr;
};

const Catalogue& TheCatalogue() {
    static const Catalogue catalogue;
    return catalogue;
}

// Untranslated texts are handed back as copies that live as long as the
// library, so that a caller may pass a temporary.
const char* Keep(const char* english) {
    static std::mutex lock;
    static std::set<std::string, std::less<>> kept;
    const std::lock_guard guard(lock);
    auto found = kept.find(std::string_view(english));
    if (found == kept.end()) {
        found = kept.emplace(english).first;
    }
    return found->c_str();
}

}  // namespace

const char* Tr(const char* english) {
    if (english == nullptr) {
        return "";
    }
    // The empty key would answer the catalogue's header.
    if (*english == '\0') {
        return "";
    }
    const Catalogue& catalogue = TheCatalogue();
    if (catalogue.Locale() == nullptr) {
        return Keep(english);
    }
    const locale_t previous = uselocale(catalogue.Locale());
    const char* translated = dgettext(kTextDomain, english);
    uselocale(previous);
    // A translation points into the catalogue, which is never unloaded.
    return translated == english ? Keep(english) : translated;
}

const char* CatalogueFolder() {
    return TheCatalogue().Folder().c_str();
}

}  // namespace harbrook::infra
