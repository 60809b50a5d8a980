/*
 * Holds the process-wide connect chooser in an atomic pointer and calls it when asked; the release
 * store pairs with the acquire load, so a chooser installed on one thread is seen whole on
 * another.
 */
#include "provider/connect_chooser.h"

#include <atomic>

namespace harbrook::provider {
namespace {

std::atomic<ConnectChooser> g_chooser{nullptr};

}  // namespace

void SetConnectChooser(ConnectChooser chooser) {
    g_chooser.store(chooser, std::memory_order_release);
}

bool ChooseConnection(CSccProvider& provider, ui::Hwnd parent, ConnectChoice& choice) {
    const ConnectChooser chooser = g_chooser.load(std::memory_order_acquire);
    return chooser != nullptr && chooser(provider, parent, choice);
}

}  // namespace harbrook::provider
