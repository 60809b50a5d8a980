/*
 * Keeps the process-wide handle table. One mutex guards the map of our windows with each one's
 * owning thread queue, the map of attached foreign window states, and the next handle to hand out.
 * Every function holds the lock for its whole body, so table calls are atomic with respect to each
 * other, though what they return may already be outdated. The focused handle lives apart in an
 * atomic and is read or swapped without the lock. Own and foreign handles never share a value,
 * because registration skips attached values and attaching refuses registered ones.
 */
#include "ui/window_table.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

#include "ui/thread_queue.h"

namespace harbrook::ui::detail {
namespace {

// The window is not owned here; the shared_ptr keeps the owning thread's queue alive for as long
// as the entry exists.
struct OwnEntry {
    Window* window = nullptr;
    std::shared_ptr<ThreadQueue> owner;
};

class WindowTable {
  public:
    // A function-local static, built on first use with thread-safe initialisation.
    static WindowTable& Instance() {
        static WindowTable table;
        return table;
    }

    std::mutex mutex;
    std::map<Hwnd, OwnEntry> own;
    std::map<Hwnd, ForeignWindowState> foreign;
    // Handles are never reused, so a message posted to a window that is gone
    // cannot reach a newer one. They start well above small integers that a
    // test or a host might pass as foreign handles.
    Hwnd next = 0x10000;
};

// Kept outside the table, so focus reads and swaps never wait for the mutex.
std::atomic<Hwnd> focused{0};

}  // namespace

Hwnd FocusedWindow() {
    return focused.load();
}

Hwnd ExchangeFocus(Hwnd hwnd) {
    return focused.exchange(hwnd);
}

Hwnd RegisterWindow(Window* window, std::shared_ptr<ThreadQueue> owner) {
    WindowTable& table = WindowTable::Instance();
    const std::lock_guard<std::mutex> lock(table.mutex);
    Hwnd hwnd = table.next;
    // Example: next is 0x10000 and 0x10000 and 0x10004 are attached, so the window gets 0x10008
    // and next becomes 0x1000c.
    while (table.foreign.count(hwnd) != 0) {
        hwnd += 4;
    }
    table.next = hwnd + 4;
    // next only grows, so this assignment never replaces a live entry.
    table.own[hwnd] = OwnEntry{window, std::move(owner)};
    return hwnd;
}

void UnregisterWindow(Hwnd hwnd) {
    // Declared before the lock_guard, so it is destroyed after the mutex is unlocked.
    std::shared_ptr<ThreadQueue> owner;  // released outside the lock
    WindowTable& table = WindowTable::Instance();
    const std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.own.find(hwnd);
    if (found != table.own.end()) {
        owner = std::move(found->second.owner);
        table.own.erase(found);
    }
}

bool IsOwnWindow(Hwnd hwnd) {
    WindowTable& table = WindowTable::Instance();
    const std::lock_guard<std::mutex> lock(table.mutex);
    return table.own.count(hwnd) != 0;
}

std::shared_ptr<ThreadQueue> WindowOwner(Hwnd hwnd) {
    WindowTable& table = WindowTable::Instance();
    const std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.own.find(hwnd);
    // The caller gets its own reference, so the queue stays alive even if the window unregisters
    // meanwhile.
    return found == table.own.end() ? nullptr : found->second.owner;
}

Window* OwnWindowOnThisThread(Hwnd hwnd) {
    WindowTable& table = WindowTable::Instance();
    const std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.own.find(hwnd);
    // The owner check runs under the lock, so the raw pointer is handed out only to the thread
    // that owns the window.
    if (found == table.own.end() || !found->second.owner->IsCurrent()) {
        return nullptr;
    }
    return found->second.window;
}

bool AttachForeign(Hwnd hwnd, const Rect& rect) {
    if (hwnd == 0) {
        return false;
    }
    WindowTable& table = WindowTable::Instance();
    const std::lock_guard<std::mutex> lock(table.mutex);
    // Refusing registered handles keeps an own handle out of the foreign map.
    if (table.own.count(hwnd) != 0) {
        return false;
    }
    // Attaching again keeps the state: every IDE call passes the same window.
    if (table.foreign.count(hwnd) == 0) {
        ForeignWindowState state;
        state.rect = rect;
        table.foreign[hwnd] = state;
    }
    return true;
}

bool DetachForeign(Hwnd hwnd) {
    WindowTable& table = WindowTable::Instance();
    const std::lock_guard<std::mutex> lock(table.mutex);
    return table.foreign.erase(hwnd) != 0;
}

void ForgetForeign() {
    WindowTable& table = WindowTable::Instance();
    const std::lock_guard<std::mutex> lock(table.mutex);
    // Only foreign entries are removed; own windows and the focused handle are left as they are.
    table.foreign.clear();
}

std::optional<ForeignWindowState> ForeignState(Hwnd hwnd) {
    WindowTable& table = WindowTable::Instance();
    const std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.foreign.find(hwnd);
    if (found == table.foreign.end()) {
        return std::nullopt;
    }
    // Returns a copy, so later changes are not reflected in it.
    return found->second;
}

bool ChangeForeign(Hwnd hwnd, const std::function<void(ForeignWindowState&)>& change) {
    WindowTable& table = WindowTable::Instance();
    const std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.foreign.find(hwnd);
    if (found == table.foreign.end()) {
        return false;
    }
    // change runs while the non-recursive mutex is held, so it must not call any function of this
    // table.
    change(found->second);
    return true;
}

}  // namespace harbrook::ui::detail
