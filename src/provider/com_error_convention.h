#pragma once

// How a failed call into a component becomes an operation's failure: the
// debug log gets one line, the last error text the same words with the
// description on a line of its own, and the operation answers false.

#include <new>
#include <string>
#include <utility>

#include "platform/com_error.h"
#include "platform/com_object.h"
#include "platform/hresult.h"

namespace harbrook::provider {

enum class ComComponent { SvnClient, SvnAdmin };

// "COM.SvnClient.Error, HRESULT=0x<code>" or "COM.SVNAdmin.Error, ...", the
// code in upper-case hex without leading zeros.
std::string ComErrorHeader(platform::HResult code, ComComponent component);

// The description, or when it is empty the system's text for the code (or
// the dispatch and unknown fallbacks).
std::string ComErrorDescription(platform::HResult code, const std::string& description);

// Logs "<header> <description>", sets the last error text to
// "<header>\r\n<description>" and answers false.
bool ReportComError(platform::HResult code, const std::string& description,
                    ComComponent component = ComComponent::SvnClient);

// Runs `call`; a component error (or exhausted memory) goes through
// ReportComError and gives false.
template <class Call>
bool CallComponent(Call&& call, ComComponent component = ComComponent::SvnClient) {
    try {
        std::forward<Call>(call)();
        return true;
    } catch (const platform::ComError& error) {
        return ReportComError(error.Code(), error.Description(), component);
    } catch (const std::bad_alloc&) {
        return ReportComError(platform::E_OUTOFMEMORY, {}, component);
    }
}

// The object behind an interface pointer; a missing one fails as a call on a
// null pointer does, with E_POINTER.
template <class T>
T& Require(const platform::ComPtr<T>& pointer) {
    if (!pointer) {
        throw platform::ComError(platform::E_POINTER);
    }
    return *pointer;
}

}  // namespace harbrook::provider
