#include "dialogs/revision_property_edits.h"

#include <algorithm>

#include "dialogs/edit_param_dialog.h"
#include "infra/path_parts.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "ui/desktop.h"
#include "ui/message_box.h"

namespace harbrook::dialogs::history {

namespace {

constexpr size_t kLogLimit = 16384;  // characters

// The first `limit` characters of UTF-8 `text`; a character is never cut.
std::string FirstCharacters(const std::string& text, size_t limit) {
    size_t characters = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (starts && characters++ == limit) {
            return text.substr(0, at);
        }
    }
    return text;
}

// Writes one revision property; a refusal (no hook that allows it, or the
// hook's own no) is shown with the server's words.
bool Write(provider::CSccProvider& provider, const std::string& url, const std::string& name,
           const std::string& value, const std::string& revision, ui::Hwnd parent) {
    bool written = false;
    {
        const ui::WaitCursor wait;
        written = provider.SetRevisionProperty(url, name, value, revision, true);
    }
    if (!written) {
        ui::MessageBox(parent, provider::LastErrorText(), infra::Tr("Error setting property"),
                       ui::MB_OK | ui::MB_ICONERROR);
    }
    return written;
}

// "2024-03-01T14:05:09.123456Z" as the list shows it: "2024-03-01 14:05:09".
std::string ShownDate(std::string stored) {
    std::replace(stored.begin(), stored.end(), 'T', ' ');
    if (const size_t dot = stored.rfind('.'); dot != std::string::npos) {
        stored.erase(dot);
    }
    return stored;
}

}  // namespace

std::optional<std::string> RevisionUrlForRecord(provider::CSccProvider& provider,
                                                const std::string& recordPath,
                                                const std::string& /*revision*/) {
    const ui::WaitCursor wait;
    std::string url;
    if (provider.CheckURL(recordPath, nullptr)) {
        return recordPath;
    }
    const infra::PathParts path(recordPath);
    if (path.Exists() && path.IsFolder()) {
        if (!provider.GetURLForFolder(path.Full(), url)) {
            url.clear();
        }
    } else if (provider.GetURLForFolder(path.Folder(), url)) {
        url += "/" + path.Name();
    } else {
        url.clear();
    }
    if (!url.empty() && provider.CheckURL(url, nullptr)) {
        return url;
    }
    // The path was moved or deleted since. Revision properties belong to the
    // revision, not to a path: the repository's root reaches them as well.
    std::string root;
    if ((!url.empty() && provider.GetRepositoryRoot(url, root)) ||
        provider.GetRepositoryRoot(recordPath, root)) {
        return root;
    }
    return std::nullopt;
}

std::optional<std::string> UpdateRevisionLog(provider::CSccProvider& provider,
                                             const std::string& recordPath,
                                             const std::string& revision, const std::string& text,
                                             ui::Hwnd parent) {
    const auto url = RevisionUrlForRecord(provider, recordPath, revision);
    if (!url) {
        return std::nullopt;
    }
    std::string log = FirstCharacters(text, kLogLimit);
    std::erase(log, '\r');
    if (!Write(provider, *url, "svn:log", log, revision, parent)) {
        return std::nullopt;
    }
    return log;
}

std::optional<std::string> UpdateRevisionDate(provider::CSccProvider& provider,
                                              const std::string& recordPath,
                                              const std::string& revision, ui::Hwnd parent) {
    const auto url = RevisionUrlForRecord(provider, recordPath, revision);
    if (!url) {
        return std::nullopt;
    }
    std::string stored;
    bool read = false;
    {
        const ui::WaitCursor wait;
        read = provider.GetRevisionProperty(*url, "svn:date", revision, stored);
    }
    if (!read) {
        ui::MessageBox(parent, provider::LastErrorText(), infra::Tr("Error"),
                       ui::MB_OK | ui::MB_ICONERROR);
        return std::nullopt;
    }
    const auto edited = EditParam(infra::Tr("Edit date"), ShownDate(stored), parent);
    if (!edited) {
        return std::nullopt;
    }
    // Date and time of day are told apart by the first blank; a text without
    // one is not a date and time, and nothing is written. Any other text goes
    // to the repository, which refuses what is not a date.
    const size_t blank = edited->find(' ');
    if (blank == std::string::npos) {
        return std::nullopt;
    }
    std::string value = *edited;
    value[blank] = 'T';
    value += ".0Z";
    if (!Write(provider, *url, "svn:date", value, revision, parent)) {
        return std::nullopt;
    }
    return edited;
}

std::optional<std::string> UpdateRevisionAuthor(provider::CSccProvider& provider,
                                                const std::string& recordPath,
                                                const std::string& revision,
                                                const std::string& currentAuthor, ui::Hwnd parent) {
    const auto url = RevisionUrlForRecord(provider, recordPath, revision);
    if (!url) {
        return std::nullopt;
    }
    const auto edited = EditParam(infra::Tr("Edit author"), currentAuthor, parent);
    if (!edited || !Write(provider, *url, "svn:author", *edited, revision, parent)) {
        return std::nullopt;
    }
    return edited;
}

}  // namespace harbrook::dialogs::history
