// How a failed component call is reported: one debug-log line and the last
// error text, for every kind of code.

#include "provider/com_error_convention.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>

#include "provider_fixture.h"

namespace harbrook::provider::testing {
namespace {

// ReportComError always returns false. The last error text is the component's prefix, the code in
// hex, a CRLF and a message. The message is the description when there is one. Otherwise it is the
// system's text, an errno text, a dispatch text, or "Unknown error" followed by the code. The
// debug log holds the same text on one line.
TEST(ComErrorConvention, LogLineAndLastErrorTextForEveryKindOfCode) {
    struct Case {
        const char* name;
        platform::HResult code;
        const char* description;
        ComComponent component;
        const char* lastError;
    };
    const Case cases[] = {
        {"the component's description", platform::MakeHResult(0x8002710Du), "Path '/x' not found",
         ComComponent::SvnClient, "COM.SvnClient.Error, HRESULT=0x8002710D\r\nPath '/x' not found"},
        {"no description: the system's text", platform::E_OUTOFMEMORY, "", ComComponent::SvnClient,
         "COM.SvnClient.Error, HRESULT=0x8007000E\r\nNot enough memory resources are available "
         "to complete this operation."},
        {"an errno-sized code", platform::MakeHResult(2), "", ComComponent::SvnClient,
         "COM.SvnClient.Error, HRESULT=0x2\r\nNo such file or directory"},
        {"the dispatch range", platform::MakeHResult(0x80040205u), "", ComComponent::SvnClient,
         "COM.SvnClient.Error, HRESULT=0x80040205\r\nIDispatch error #5"},
        {"nothing known", platform::MakeHResult(0x80991234u), "", ComComponent::SvnClient,
         "COM.SvnClient.Error, HRESULT=0x80991234\r\nUnknown error 0x80991234"},
        {"the administration component", platform::E_ACCESSDENIED, "", ComComponent::SvnAdmin,
         "COM.SVNAdmin.Error, HRESULT=0x80070005\r\nAccess is denied."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugLogTail log;
        // Cleared first, so that text left over from an earlier case cannot satisfy the check.
        SetLastErrorText("");
        EXPECT_FALSE(ReportComError(c.code, c.description, c.component));
        EXPECT_EQ(LastErrorText(), c.lastError);
        std::string logLine = c.lastError;
        // The log form swaps the CRLF for one space, so "HRESULT=0x2\r\nNo such file or directory"
        // becomes "HRESULT=0x2 No such file or directory".
        logLine.replace(logLine.find("\r\n"), 2, " ");
        const auto lines = log.Lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), logLine), lines.end()) << logLine;
    }
}

// CallComponent returns true when the callable completes. It returns false when the callable
// throws a ComError or std::bad_alloc, or fails in Require on an empty pointer, and each failure
// sets the last error text under the SvnClient prefix.
TEST(ComErrorConvention, CallComponentTurnsThrownFailuresIntoFalse) {
    EXPECT_TRUE(CallComponent([] {}));
    EXPECT_FALSE(CallComponent([] { throw platform::ComError(platform::E_FAIL, "it broke"); }));
    EXPECT_EQ(LastErrorText(), "COM.SvnClient.Error, HRESULT=0x80004005\r\nit broke");
    EXPECT_FALSE(CallComponent([] { throw std::bad_alloc(); }));
    EXPECT_EQ(LastErrorText(),
              "COM.SvnClient.Error, HRESULT=0x8007000E\r\nNot enough memory resources are "
              "available to complete this operation.");
    const platform::ComPtr<platform::IUnknown> none;
    // Require fails on the empty pointer before AddRef is reached, so the failure is reported as
    // "Invalid pointer".
    EXPECT_FALSE(CallComponent([&] { Require(none).AddRef(); }));
    EXPECT_EQ(LastErrorText(), "COM.SvnClient.Error, HRESULT=0x80004003\r\nInvalid pointer");
}

}  // namespace
}  // namespace harbrook::provider::testing
