#pragma once

// What the in-process exports tests share: a provider whose answers the test
// controls (the real provider object with the operations under test
// replaced), a scripted host, and a private user hive.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "harbrook/scc.h"
#include "infra/output_sink.h"
#include "infra/ref_counted.h"
#include "platform/com_init.h"
#include "platform/files.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "ui/host.h"
#include "ui/scripted_host.h"

namespace harbrook::exports::testing {

// One provider operation as the work called it.
struct Call {
    Call(std::string op, std::vector<std::string> p = {}, std::string t = {},
         std::vector<int32_t> f = {}, const void* o = nullptr)
        : operation(std::move(op)),
          paths(std::move(p)),
          text(std::move(t)),
          flags(std::move(f)),
          options(o) {}
    std::string operation;
    std::vector<std::string> paths;
    std::string text;            // comment, revision, URL, ...
    std::vector<int32_t> flags;  // flags and options, in argument order
    const void* options = nullptr;
};

// The real provider with the operations the exports hand their work to
// replaced by recorders. An operation named in `failing` (or called for a
// path in `failingPaths`) answers false with `failureText` as the last error.
class TestProvider : public provider::CNodreyCvs {
  public:
    std::vector<Call> calls;
    std::set<std::string> failing;
    std::set<std::string> failingPaths;
    std::string failureText = "The repository refused the request";

    int renewals = 0;  // RenewClient calls
    std::function<void()> onRenewClient;
    bool online = true;            // the cached answer
    bool onlineWhenForced = true;  // the answer of a real check
    int onlineQuestions = 0;
    int forcedOnlineQuestions = 0;

    std::map<std::string, int32_t> statuses;                   // GetFileStatus / GetDirStatus
    std::set<std::string> existingUrls;                        // CheckURL
    std::set<std::string> newerInRepository;                   // FetchFolderStatus
    std::map<std::string, std::vector<std::string>> listings;  // PopulateDirList
    std::map<std::string, std::string> extraTexts;             // GetFileExtraInfo

    std::vector<std::string> Operations() const {
        std::vector<std::string> names;
        for (const Call& call : calls) {
            names.push_back(call.operation);
        }
        return names;
    }
    const Call* Find(const std::string& operation) const {
        for (const Call& call : calls) {
            if (call.operation == operation) {
                return &call;
            }
        }
        return nullptr;
    }

    void RenewClient() override {
        ++renewals;
        if (onRenewClient) {
            onRenewClient();
        }
    }

    bool IsProjectsOnline(bool forceRealCheck, const std::string&) override {
        if (forceRealCheck) {
            ++forcedOnlineQuestions;
            return onlineWhenForced;
        }
        ++onlineQuestions;
        return online;
    }

    bool CheckoutFiles(const std::vector<std::string>& files, const std::string& comment) override {
        return Answer({"CheckoutFiles", files, comment});
    }
    bool CheckinFiles(const std::vector<std::string>& files, const std::string& comment,
                      bool keepCheckedOut, bool updateFirst) override {
        return Answer({"CheckinFiles", files, comment, {keepCheckedOut, updateFirst}});
    }
    bool RevertFiles(const std::vector<std::string>& files) override {
        return Answer({"RevertFiles", files});
    }
    bool AddFiles(const std::vector<std::string>& files, const std::vector<int32_t>& options,
                  const std::string& comment, const void* commandOptions) override {
        return Answer({"AddFiles", files, comment, options, commandOptions});
    }
    bool RemoveFiles(const std::vector<std::string>& files, const std::string& comment,
                     bool deleteLocal) override {
        return Answer({"RemoveFiles", files, comment, {deleteLocal}});
    }
    bool RemoveFolder(const std::vector<std::string>& folders,
                      const std::string& comment) override {
        return Answer({"RemoveFolder", folders, comment});
    }
    bool UpdateFolder(const std::string& path, bool recursive) override {
        return Answer({"UpdateFolder", {path}, "", {recursive}});
    }
    bool SccGetLatest(const std::vector<std::string>& paths,
                      const provider::AdvancedGetOptions* options) override {
        return Answer({"SccGetLatest", paths, "", {}, options});
    }
    bool SetDefaultRevision(const std::string& revision) override {
        return Answer({"SetDefaultRevision", {}, revision});
    }
    void CorrectFileCase(std::string& path, bool force) override {
        calls.push_back({"CorrectFileCase", {path}, "", {force}});
    }
    bool GetFileStatus(const std::string& path, int32_t& status) override {
        return Status("GetFileStatus", path, status);
    }
    bool GetDirStatus(const std::string& folder, int32_t& status) override {
        return Status("GetDirStatus", folder, status);
    }
    bool GetFileExtraInfo(const std::string& path, std::string& text) override {
        calls.push_back({"GetFileExtraInfo", {path}});
        const auto found = extraTexts.find(path);
        text = found != extraTexts.end() ? found->second : std::string();
        return true;
    }
    bool GetChangeStatus(const std::string& path, int32_t& kind) override {
        kind = SCC_CHANGE_DIFFERENT;
        return Answer({"GetChangeStatus", {path}});
    }
    bool FetchFolderStatus(const std::string& path, bool forceServer,
                           std::string& statusCode) override {
        calls.push_back({"FetchFolderStatus", {path}, "", {forceServer}});
        const bool newer = newerInRepository.count(path) != 0;
        statusCode = newer ? "        *" : "";
        return newer;
    }
    bool PopulateDirList(const std::string& folder, std::vector<std::string>& entries,
                         bool recursive) override {
        if (!Answer({"PopulateDirList", {folder}, "", {recursive}})) {
            return false;
        }
        entries = listings[folder];
        return true;
    }
    bool CheckURL(const std::string& url, std::string*) override {
        calls.push_back({"CheckURL", {}, url});
        return existingUrls.count(url) != 0;
    }
    bool CreateModule(const std::string& parentUrl, const std::string& name) override {
        return Answer({"CreateModule", {name}, parentUrl});
    }

  private:
    bool Answer(Call call) {
        bool refuse = failing.count(call.operation) != 0;
        for (const std::string& path : call.paths) {
            refuse = refuse || failingPaths.count(path) != 0;
        }
        calls.push_back(std::move(call));
        if (refuse) {
            provider::SetLastErrorText(failureText);
        }
        return !refuse;
    }
    bool Status(const char* operation, const std::string& path, int32_t& status) {
        calls.push_back({operation, {path}});
        const auto found = statuses.find(path);
        if (found == statuses.end()) {
            provider::SetLastErrorText("no status for " + path);
            return false;
        }
        status = found->second;
        return true;
    }
};

// Made as the IDE's factory makes a provider, with its own output sink; the
// client component is not beside the test program, so the client calls fail
// as they do when the component is missing.
inline infra::RefPtr<TestProvider> MakeTestProvider() {
    auto made = infra::RefPtr<TestProvider>(new infra::CRefCounted<TestProvider>());
    infra::ISccOut* sink = nullptr;
    EXPECT_TRUE(infra::CreateOutputSink(&sink, made.Get()));
    made->SetOutput(infra::RefPtr<infra::ISccOut>::Adopt(sink));
    const platform::ComInitScope com;
    made->Initialise();
    return made;
}

// The context as the IDE holds it.
inline LPVOID ContextOf(const infra::RefPtr<TestProvider>& made) {
    return static_cast<provider::CSccProvider*>(made.Get());
}

// The IDE's main window: a handle of the IDE's own, attached by the frame.
inline HWND IdeWindow() {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7e5150));
}

// A private user hive, a scripted host and a provider for one test.
class ExportsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = platform::TempFolder::Create("hbx");
        ASSERT_TRUE(folder_.has_value());
        setenv("HARBROOK_USER_REG", (folder_->Path() + "/user.reg").c_str(), 1);
        auto host = std::make_unique<ui::ScriptedHost>();
        host_ = host.get();
        ui::SetHost(std::move(host));
        provider_ = MakeTestProvider();
    }
    void TearDown() override {
        provider_.Reset();
        ui::SetHost(nullptr);
        unsetenv("HARBROOK_USER_REG");
    }

    const std::string& Folder() const { return folder_->Path(); }
    ui::ScriptedHost& Host() { return *host_; }
    TestProvider& Provider() { return *provider_; }
    LPVOID Context() { return ContextOf(provider_); }

    // The message boxes shown so far.
    std::vector<ui::TranscriptEntry> Boxes() const {
        std::vector<ui::TranscriptEntry> boxes;
        for (const ui::TranscriptEntry& entry : host_->Transcript()) {
            if (entry.kind == ui::TranscriptEntry::Kind::MessageBox) {
                boxes.push_back(entry);
            }
        }
        return boxes;
    }

    // Opens a project on the provider, so that it has a session record and
    // per-burst values.
    void OpenProject() {
        const std::string path = Folder();
        Provider().SetProject(&path, "svn://repository.invalid/project");
    }

  private:
    std::optional<platform::TempFolder> folder_;
    ui::ScriptedHost* host_ = nullptr;
    infra::RefPtr<TestProvider> provider_;
};

}  // namespace harbrook::exports::testing
