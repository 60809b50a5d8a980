#pragma once

#include <string>

#include "platform/com_error.h"
#include "platform/com_object.h"
#include "platform/guid.h"

namespace harbrook::platform {

// Every component library exports this one C function; it creates an object
// of the class and hands out the asked-for interface with one reference.
using ComponentCreateFn = HResult (*)(const Guid* clsid, const Guid* iid, void** object);
inline constexpr char kComponentEntryPoint[] = "HarbrookCreateObject";

// The Subversion component's library beside the provider, unless the
// environment names another file (or a folder that holds it).
inline constexpr char kComponentLibraryName[] = "libharbrook-svn.so";
inline constexpr char kComponentPathVariable[] = "HARBROOK_COMPONENT";
std::string ComponentLibraryPath();

// Creates an object from the library at libraryPath. A library that is missing
// or cannot be loaded gives CO_E_DLLNOTFOUND, one without the entry point
// CO_E_ERRORINDLL; the class's own answer (REGDB_E_CLASSNOTREG,
// E_NOINTERFACE, ...) is passed on. `failure` receives a readable reason.
// Loaded libraries stay loaded for the life of the process: objects they made
// may outlive any one creation.
HResult CreateComponentObject(const std::string& libraryPath, const Guid& clsid, const Guid& iid,
                              void** object, std::string* failure = nullptr);

// The same, throwing ComError with the reason as its description.
template <class T>
ComPtr<T> CreateComponent(const std::string& libraryPath, const Guid& clsid) {
    void* object = nullptr;
    std::string failure;
    const HResult code = CreateComponentObject(libraryPath, clsid, T::kIid, &object, &failure);
    if (Failed(code)) throw ComError(code, failure);
    return ComPtr<T>::Adopt(static_cast<T*>(object));
}

template <class T>
ComPtr<T> CreateComponent(const Guid& clsid) {
    return CreateComponent<T>(ComponentLibraryPath(), clsid);
}

}  // namespace harbrook::platform
