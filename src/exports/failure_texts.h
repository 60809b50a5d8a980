#pragma once

// The texts of the frame's two unexpected-failure messages. Users copy them
// into their reports, so their shape stays as it has always been.

#include <cstdint>
#include <string>

namespace harbrook::platform {
class Win32Exception;
}

namespace harbrook::exports {

// "Access Violation", "Integer Division by Zero", ...; "Unknown" for a code
// outside the table.
const char* ExceptionName(uint32_t code);

// "<name>\nFile \t- <module>\nOffset \t- 0x<offset> \t Line <line>", the
// module being the file that holds the faulting instruction ("Unknown?" when
// none does) and the offset the address's distance from that module's start.
std::string UnexpectedExceptionText(const platform::Win32Exception& fault, int line);

// "<system message for errorNumber>\nLine <line>".
std::string UnexpectedErrorText(int errorNumber, int line);

}  // namespace harbrook::exports
