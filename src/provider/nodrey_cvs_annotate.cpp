// A file's lines with the revision and author that last changed each, in
// fixed columns. A line the component has no revision for (a change in the
// working file) gets "-" in both columns, laid out as `svn blame` shows such
// lines.

#include <string>

#include "infra/debug_log.h"
#include "provider/client/svn_client.h"
#include "provider/com_error_convention.h"
#include "provider/nodrey_cvs.h"

namespace harbrook::provider {
namespace {

constexpr size_t kRevisionWidth = 7;
constexpr size_t kAuthorWidth = 11;

std::string RevisionColumn(int32_t revision) {
    if (revision < 0) {
        return "     - ";
    }
    std::string number = std::to_string(revision);
    if (number.size() < kRevisionWidth) {
        number.insert(0, kRevisionWidth - number.size(), ' ');
    }
    return number + " ";
}

std::string AuthorColumn(std::string author) {
    if (author.empty()) {
        return "         - ";
    }
    if (author.size() < kAuthorWidth) {
        author.append(kAuthorWidth - author.size(), ' ');
    }
    return author + " ";
}

}  // namespace

bool CNodreyCvs::Annotate(const std::string& path, const std::string& startRevision,
                          const std::string& endRevision, std::string& text) {
    text.clear();
    return CallComponent([&] {
        const auto lines = Require(client_).Blame(path, startRevision, endRevision);
        const int32_t count = Require(lines).Count();
        infra::WriteDebugLog(("Rez Count = " + std::to_string(count)).c_str());
        std::string annotated;
        for (int32_t index = 1; index <= count; ++index) {
            const auto held = lines->Item(index);
            client::ISvnBlameLine& line = Require(held);
            const int32_t revision = line.Revision();
            annotated += RevisionColumn(revision);
            infra::WriteDebugLog(("Rev = " + std::to_string(revision)).c_str());
            const std::string author = line.Author();
            annotated += AuthorColumn(author);
            infra::WriteDebugLog(("Author = " + author).c_str());
            const std::string lineText = line.Text();
            annotated += lineText;
            infra::WriteDebugLog(("Line = " + lineText).c_str());
        }
        infra::WriteDebugLog("SccAnnotate = Ok");
        text = std::move(annotated);
    });
}

}  // namespace harbrook::provider
