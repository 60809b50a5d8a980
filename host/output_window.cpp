/*
 * Holds the provider's text-out callback and the single printing path that host and provider
 * output share. The colour choice is a process-wide value that SetOutputColour sets and UseColour
 * reads again for each line. PrintLine serialises every write behind one mutex. TextOutCallback
 * prints the message kinds it recognises and answers each call from the interrupt flag.
 */
#include "output_window.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "interrupt.h"

namespace harbrook::host {

namespace {

std::mutex& PrintMutex() {
    static std::mutex mutex;
    return mutex;
}

Colour& ColourChoice() {
    static Colour colour = Colour::Auto;
    return colour;
}

bool UseColour() {
    switch (ColourChoice()) {
        case Colour::Always:
            return true;
        case Colour::Never:
            return false;
        case Colour::Auto:
            break;
    }
    // In Auto mode, colour is used only when standard error is a terminal and NO_COLOR is unset or
    // empty; for example, NO_COLOR="" still allows colour.
    const char* noColour = std::getenv("NO_COLOR");
    return isatty(STDERR_FILENO) != 0 && (noColour == nullptr || *noColour == 0);
}

}  // namespace

void SetOutputColour(Colour colour) {
    ColourChoice() = colour;
}

std::string FormatOutputLine(const char* text, DWORD kind, bool colour) {
    // Info and any unrecognised kind keep the "info" word and an empty colour code. As a result,
    // in colour mode they print as bare text.
    const char* word = "info";
    const char* code = "";
    switch (kind) {
        case SCC_MSG_WARNING:
            word = "warning";
            code = "\033[33m";
            break;
        case SCC_MSG_ERROR:
            word = "error";
            code = "\033[1;31m";
            break;
        case SCC_MSG_STATUS:
            word = "status";
            code = "\033[36m";
            break;
        default:
            break;
    }
    if (!colour) return std::string(word) + ": " + text;
    if (*code == 0) return text;
    // The reset sequence after the text stops the colour from running into the next line.
    return std::string(code) + text + "\033[0m";
}

void PrintLine(std::FILE* stream, const std::string& line) {
    // The lock covers the text, the newline and the flush, so a concurrent line cannot land
    // between them.
    std::lock_guard<std::mutex> lock(PrintMutex());
    std::fputs(line.c_str(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

LONG TextOutCallback(LPCSTR text, DWORD kind) {
    switch (kind) {
        case SCC_MSG_INFO:
        case SCC_MSG_WARNING:
        case SCC_MSG_ERROR:
        case SCC_MSG_STATUS:
            // A null text prints nothing but still gets an answer.
            if (text != nullptr) PrintLine(stderr, FormatOutputLine(text, kind, UseColour()));
            break;
        default:
            // DOCANCEL asks whether the user cancelled; STARTCANCEL and
            // STOPCANCEL bracket the time Ctrl-C can cancel, which for this
            // host is always.
            break;
    }
    // Every kind, including the cancel queries, gets the same answer, which depends only on
    // whether Ctrl-C was seen.
    return Interrupted() ? SCC_MSG_RTN_CANCEL : SCC_MSG_RTN_OK;
}

}  // namespace harbrook::host
