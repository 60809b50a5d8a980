/*
 * Keeps the two installed callbacks in process-wide atomics, so InstallServices may run while
 * other threads log or translate; Log and Tr read them on each call and fall back when one is
 * unset.
 */
#include "ui/framework_services.h"

#include <atomic>

namespace harbrook::ui {
namespace {

using LogFunction = void (*)(const char*);
using TranslateFunction = const char* (*)(const char*);

constinit std::atomic<LogFunction> g_log{nullptr};
constinit std::atomic<TranslateFunction> g_translate{nullptr};

}  // namespace

void InstallServices(FrameworkServices services) {
    // Each pointer is stored on its own, so a reader may briefly see the new log with the old
    // translator.
    g_log.store(services.log, std::memory_order_release);
    g_translate.store(services.translate, std::memory_order_release);
}

void Log(const std::string& line) {
    if (const LogFunction log = g_log.load(std::memory_order_acquire); log != nullptr) {
        log(line.c_str());
    }
}

const char* Tr(const char* english) {
    if (english == nullptr) {
        // A null text answers the empty literal without calling the translator.
        return "";
    }
    const TranslateFunction translate = g_translate.load(std::memory_order_acquire);
    return translate != nullptr ? translate(english) : english;
}

}  // namespace harbrook::ui
