#pragma once

// The provider library as an IDE holds it: loaded by path, every export
// looked up by name, the interface version checked, unloaded on destruction.

#include <memory>
#include <string>

#include "harbrook/scc.h"

namespace harbrook::host {

// Every export an IDE may call, looked up once at load.
struct SccExports {
    decltype(&::SccGetVersion) GetVersion = nullptr;
    decltype(&::SccInitialize) Initialize = nullptr;
    decltype(&::SccUninitialize) Uninitialize = nullptr;
    decltype(&::SccGetExtendedCapabilities) GetExtendedCapabilities = nullptr;
    decltype(&::SccSetOption) SetOption = nullptr;
    decltype(&::SccGetUserOption) GetUserOption = nullptr;
    decltype(&::SccIsMultiCheckoutEnabled) IsMultiCheckoutEnabled = nullptr;
    decltype(&::SccWillCreateSccFile) WillCreateSccFile = nullptr;
    decltype(&::SccBeginBatch) BeginBatch = nullptr;
    decltype(&::SccEndBatch) EndBatch = nullptr;
    decltype(&::SccAddFromScc) AddFromScc = nullptr;
    decltype(&::SccAddFilesFromSCC) AddFilesFromSCC = nullptr;
    decltype(&::SccDirDiff) DirDiff = nullptr;
    decltype(&::SccOpenProject) OpenProject = nullptr;
    decltype(&::SccCloseProject) CloseProject = nullptr;
    decltype(&::SccGetProjPath) GetProjPath = nullptr;
    decltype(&::SccCreateSubProject) CreateSubProject = nullptr;
    decltype(&::SccGetParentProjectPath) GetParentProjectPath = nullptr;
    decltype(&::SccGet) Get = nullptr;
    decltype(&::SccCheckout) Checkout = nullptr;
    decltype(&::SccCheckin) Checkin = nullptr;
    decltype(&::SccUncheckout) Uncheckout = nullptr;
    decltype(&::SccAdd) Add = nullptr;
    decltype(&::SccRemove) Remove = nullptr;
    decltype(&::SccRename) Rename = nullptr;
    decltype(&::SccRemoveDir) RemoveDir = nullptr;
    decltype(&::SccBackgroundGet) BackgroundGet = nullptr;
    decltype(&::SccDiff) Diff = nullptr;
    decltype(&::SccHistory) History = nullptr;
    decltype(&::SccProperties) Properties = nullptr;
    decltype(&::SccRunScc) RunScc = nullptr;
    decltype(&::SccGetCommandOptions) GetCommandOptions = nullptr;
    decltype(&::SccQueryInfo) QueryInfo = nullptr;
    decltype(&::SccQueryInfoEx) QueryInfoEx = nullptr;
    decltype(&::SccDirQueryInfo) DirQueryInfo = nullptr;
    decltype(&::SccGetEvents) GetEvents = nullptr;
    decltype(&::SccQueryChanges) QueryChanges = nullptr;
    decltype(&::SccPopulateList) PopulateList = nullptr;
    decltype(&::SccPopulateDirList) PopulateDirList = nullptr;
    decltype(&::SccEnumChangedFiles) EnumChangedFiles = nullptr;
    decltype(&::TestSetTestMode) TestSetTestMode = nullptr;
    decltype(&::TestClearGlobSettings) TestClearGlobSettings = nullptr;
    decltype(&::TestSetOptions) TestSetOptions = nullptr;
    decltype(&::PSccProperties) PSccPropertiesSheet = nullptr;
    // Beyond the IDE interface: history, properties and browsing as text.
    decltype(&::HbRunVerb) RunVerb = nullptr;
};

// The oldest interface version a host may drive (1.1).
inline constexpr LONG kMinimumInterfaceVersion = 0x00010001;

class SccLibrary {
  public:
    // Loads the library at `path`; null with `error` set when it cannot be
    // loaded, lacks an export or answers too old an interface version.
    static std::unique_ptr<SccLibrary> Load(const std::string& path, std::string* error);
    ~SccLibrary();
    SccLibrary(const SccLibrary&) = delete;
    SccLibrary& operator=(const SccLibrary&) = delete;

    const SccExports& Exports() const { return exports_; }
    const std::string& Path() const { return path_; }
    LONG Version() const { return version_; }

  private:
    SccLibrary(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}

    void* handle_;
    std::string path_;
    SccExports exports_;
    LONG version_ = 0;
};

// Where the library is: `explicitPath` when given, else $HARBROOK_LIBRARY,
// else beside this program, else in ../lib of a build tree. Empty when none
// of these exists.
std::string FindLibrary(const std::string& explicitPath);

}  // namespace harbrook::host
