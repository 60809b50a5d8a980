#pragma once

// What the provider tests share: a world of their own (temporary user and
// machine hives, home folder and component path), a scripted user interface,
// and providers made by the IDE's factory.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "infra/debug_log.h"
#include "infra/process_tables.h"
#include "infra/ref_counted.h"
#include "infra/scc_out.h"
#include "platform/test_files.h"
#include "platform/tick.h"
#include "provider/last_error.h"
#include "provider/provider_factory.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"
#include "ui/host.h"
#include "ui/scripted_host.h"

namespace harbrook::provider::testing {

using ProviderPtr = infra::RefPtr<CSccProvider>;

// Lines that reached the IDE's text-out callback. The callback is a plain
// function, so the record is process-wide; each test runs in a process of
// its own.
struct TextOutLine {
    std::string text;  // "(null)" for the cancel-mode brackets
    uint32_t kind = 0;
};

inline std::vector<TextOutLine>& TextOut() {
    static std::vector<TextOutLine> lines;
    return lines;
}

// The answer the callback gives: SCC_MSG_RTN_OK, or SCC_MSG_RTN_CANCEL.
inline int32_t& TextOutAnswer() {
    static int32_t answer = SCC_MSG_RTN_OK;
    return answer;
}

inline LONG RecordTextOut(LPCSTR text, DWORD kind) {
    TextOut().push_back({text != nullptr ? text : "(null)", kind});
    return TextOutAnswer();
}

class ProviderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.Path().empty());
        const std::string home = folder_.Path() + "/home";
        ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
        setenv("HOME", home.c_str(), 1);
        setenv("HARBROOK_USER_REG", (folder_.Path() + "/user.reg").c_str(), 1);
        setenv("HARBROOK_MACHINE_REG", (folder_.Path() + "/machine.reg").c_str(), 1);
#ifdef COMPONENT_LIBRARY_PATH
        setenv("HARBROOK_COMPONENT", COMPONENT_LIBRARY_PATH, 1);
#endif
        auto host = std::make_unique<ui::ScriptedHost>();
        host_ = host.get();
        ui::SetHost(std::move(host));
        TextOut().clear();
        TextOutAnswer() = SCC_MSG_RTN_OK;
    }

    void TearDown() override {
        ui::SetHost(nullptr);
        const std::lock_guard guard(ProviderLock());
        infra::ClearProcessTables();
    }

    const std::string& Folder() const {
        return folder_.Path();
    }
    ui::ScriptedHost& Host() {
        return *host_;
    }

    // The message boxes the user interface showed so far, in order.
    std::vector<ui::TranscriptEntry> Boxes() {
        std::vector<ui::TranscriptEntry> boxes;
        for (const ui::TranscriptEntry& entry : Host().Transcript()) {
            if (entry.kind == ui::TranscriptEntry::Kind::MessageBox) {
                boxes.push_back(entry);
            }
        }
        return boxes;
    }

    static ProviderPtr MakeProvider(ui::Hwnd window = 0) {
        CSccProvider* raw = nullptr;
        EXPECT_TRUE(CreateProviderForIde(&raw, window));
        return ProviderPtr::Adopt(raw);
    }

    // The provider's output sink, held.
    static infra::RefPtr<infra::ISccOut> OutputOf(CSccProvider& provider) {
        infra::ISccOut* sink = nullptr;
        EXPECT_TRUE(provider.GetOutput(&sink));
        return infra::RefPtr<infra::ISccOut>::Adopt(sink);
    }

    // The provider's sink with the recording callback set, as an open project has it.
    static void ConnectTextOut(CSccProvider& provider) {
        infra::ISccOut* sink = nullptr;
        ASSERT_TRUE(provider.GetOutput(&sink));
        ASSERT_NE(sink, nullptr);
        void* target = nullptr;
        ASSERT_TRUE(sink->QueryFeature(infra::kTextOutTargetFeature, &target));
        static_cast<infra::ITextOutTarget*>(target)->SetTextOutCallback(&RecordTextOut);
        static_cast<infra::ITextOutTarget*>(target)->Release();
        sink->Release();
    }

    static std::vector<std::string> TextOutTexts() {
        std::vector<std::string> texts;
        for (const auto& line : TextOut()) {
            texts.push_back(line.text);
        }
        return texts;
    }

    static size_t SessionCount() {
        const std::lock_guard guard(ProviderLock());
        return Sessions().size();
    }

    static int32_t SessionCookie(const std::string& url) {
        const std::lock_guard guard(ProviderLock());
        const CProjectSession* session = FindSession(url);
        return session != nullptr ? session->authCookie : -1;
    }

  private:
    platform::testing::TestFolder folder_;
    ui::ScriptedHost* host_ = nullptr;
};

// A test with one provider made as the IDE makes it, its output lines
// recorded; the provider goes before the process tables are emptied.
class ConnectedProviderTest : public ProviderTest {
  protected:
    void TearDown() override {
        provider_.Reset();
        ProviderTest::TearDown();
    }

    // Called by the fixture's SetUp once what the provider should find is in place.
    void StartProvider() {
        provider_ = MakeProvider();
        ConnectTextOut(*provider_);
    }
    CSccProvider& Provider() { return *provider_; }
    void ReleaseProvider() { provider_.Reset(); }

  private:
    ProviderPtr provider_;
};

// One operation of the IDE: the session cache lives while one is open. A
// modal one lets the provider's output lines reach the IDE.
class OperationScope {
  public:
    explicit OperationScope(CSccProvider& provider, bool modal = false)
        : provider_(provider), modal_(modal) {
        provider_.BeginOperation();
        if (modal_) provider_.BeginModal();
    }
    ~OperationScope() {
        if (modal_) provider_.EndModal();
        provider_.EndOperation();
    }
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

  private:
    CSccProvider& provider_;
    bool modal_;
};

// Makes the project of `url` look idle for longer than a burst, so that the
// next operation starts with an empty cache.
inline void EndBurstOf(const std::string& url) {
    const std::lock_guard guard(ProviderLock());
    CProjectSession* session = FindSession(url);
    ASSERT_NE(session, nullptr);
    ASSERT_EQ(session->nesting, 0);
    session->lastUse = platform::TickCount() - 5000;
}

// The debug log beside the test program, from a marker line on: concurrent
// test processes write to the same file.
class DebugLogTail {
  public:
    DebugLogTail() {
        static int counter = 0;
        marker_ =
            "provider test marker " + std::to_string(::getpid()) + "." + std::to_string(++counter);
        infra::WriteDebugLog(marker_.c_str());
    }

    std::vector<std::string> Lines() const {
        // Lines are written in batches; an export flushes as it returns, a
        // direct provider call does not.
        infra::FlushDebugLog();
        std::ifstream in(infra::testing::DebugLogPath());
        std::vector<std::string> lines;
        bool seen = false;
        for (std::string line; std::getline(in, line);) {
            if (!seen) {
                seen = line.find(marker_) != std::string::npos;
                continue;
            }
            // "hh:mm:ss.mmm: " comes first.
            const size_t start = line.find(": ");
            lines.push_back(start == std::string::npos ? line : line.substr(start + 2));
        }
        return lines;
    }

  private:
    std::string marker_;
};

}  // namespace harbrook::provider::testing
