// The text that tells the user a value is too long for the IDE's buffer: it
// counts what the user sees, characters, against a buffer that holds bytes.

#include "exports/ide_buffers.h"

#include <gtest/gtest.h>

#include <string>

namespace harbrook::exports {
namespace {

std::string Repeat(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(IdeBuffers, TooLongTextsCountCharactersAgainstTheBuffersBytes) {
    struct Case {
        const char* what;
        IdeValue value;
        std::string text;
        size_t size;
        const char* expected;
    };
    const Case cases[] = {
        {"one byte over", IdeValue::UserName, std::string(32, 'u'), kUserBuffer,
         "The user name is too long for the IDE: 32 characters, at most 31"},
        {"two-byte letters", IdeValue::RepositoryLocation, Repeat("\xc3\xbc", 151),
         kProjectPathBuffer,
         "The repository location is too long for the IDE: 151 characters, at most 150"},
        // The buffer's end falls inside a three-byte character: it does not count.
        {"cut inside a character", IdeValue::RepositoryLocation, "a" + Repeat("\xe2\x82\xac", 100),
         kProjectPathBuffer,
         "The repository location is too long for the IDE: 101 characters, at most 100"},
        {"local path", IdeValue::LocalPath, std::string(300, 'p'), kLocalPathBuffer,
         "The local path is too long for the IDE: 300 characters, at most 259"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(FitsIdeBuffer(c.size, c.text)) << c.what;
        EXPECT_EQ(TooLongForIdeText(c.value, c.text, c.size), c.expected) << c.what;
    }
    EXPECT_TRUE(FitsIdeBuffer(kUserBuffer, std::string(31, 'u')));
    EXPECT_TRUE(FitsIdeBuffer(kProjectPathBuffer, Repeat("\xc3\xbc", 150)));
}

}  // namespace
}  // namespace harbrook::exports
