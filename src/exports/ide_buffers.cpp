/*
 * Copies text into the IDE's fixed-size buffers and builds the translated message for a value that
 * does not fit. IdeStringWrites gathers each buffer with its value. Write runs CheckFit over every
 * entry before it copies any of them, so a value that is too long fails the call and leaves every
 * buffer untouched. The message counts characters by UTF-8 lead bytes, while the fit check counts
 * bytes.
 */
#include "exports/ide_buffers.h"

#include <cstring>
#include <utility>

#include "exports/operation_failure.h"
#include "infra/texts.h"

namespace harbrook::exports {
namespace {

// A continuation byte has the bit pattern 10xxxxxx.
bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

// Every byte that does not continue a sequence starts a character (a stray
// byte of broken UTF-8 counts as one).
size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (const char byte : text) {
        if (!IsContinuationByte(byte)) {
            ++count;
        }
    }
    return count;
}

const char* TooLongFormat(IdeValue what) {
    switch (what) {
        case IdeValue::UserName:
            return infra::Tr(
                "The user name is too long for the IDE: {count} characters, at most {limit}");
        case IdeValue::LocalPath:
            return infra::Tr(
                "The local path is too long for the IDE: {count} characters, at most {limit}");
        case IdeValue::RepositoryLocation:
        default:
            return infra::Tr(
                "The repository location is too long for the IDE: {count} characters, at most "
                "{limit}");
    }
}

// Only the first occurrence is replaced, and a format without the field stays as it is.
void ReplaceField(std::string& text, std::string_view field, size_t value) {
    const size_t at = text.find(field);
    if (at != std::string::npos) {
        text.replace(at, field.size(), std::to_string(value));
    }
}

}  // namespace

void CopyToIdeBuffer(char* buffer, size_t size, std::string_view text) {
    if (buffer == nullptr || size == 0) {
        return;
    }
    // The zero always lands inside the buffer: with size 5 and "abcdef", 4 bytes are copied and
    // the zero goes at index 4.
    const size_t length = text.size() < size ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

bool FitsIdeBuffer(size_t size, std::string_view text) {
    return text.size() < size;
}

std::string TooLongForIdeText(IdeValue what, std::string_view text, size_t size) {
    // The characters whose bytes all fit before the zero.
    size_t cut = size == 0 ? 0 : size - 1;
    if (cut < text.size()) {
        // Walks back until the byte at the cut starts a character. With size 4 and "ab" followed
        // by a two-byte character (4 bytes), the cut starts at 3, a continuation byte, and moves
        // to 2, so the limit is 2 characters.
        while (cut > 0 && IsContinuationByte(text[cut])) {
            --cut;
        }
    } else {
        cut = text.size();
    }
    std::string message = TooLongFormat(what);
    ReplaceField(message, "{count}", CharacterCount(text));
    ReplaceField(message, "{limit}", CharacterCount(text.substr(0, cut)));
    return message;
}

IdeStringWrites& IdeStringWrites::Add(char* buffer, size_t size, std::string text, IdeValue what) {
    // A dropped entry is neither checked nor written.
    if (buffer != nullptr) {
        entries_.push_back({buffer, size, std::move(text), what});
    }
    return *this;
}

void IdeStringWrites::CheckFit() const {
    for (const Entry& entry : entries_) {
        if (!FitsIdeBuffer(entry.size, entry.text)) {
            FailOperation(TooLongForIdeText(entry.what, entry.text, entry.size));
        }
    }
}

void IdeStringWrites::Write() const {
    CheckFit();
    for (const Entry& entry : entries_) {
        // Copying size + 1 bytes from c_str takes the zero too; CheckFit has shown that this fits.
        std::memcpy(entry.buffer, entry.text.c_str(), entry.text.size() + 1);
    }
}

}  // namespace harbrook::exports
