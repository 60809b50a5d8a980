/*
 * Holds the process-wide commit message asker in an atomic pointer; the release store pairs with
 * the acquire load, so an asker installed on one thread is seen whole on another.
 */
#include "provider/commit_message_asker.h"

#include <atomic>

namespace harbrook::provider {
namespace {

std::atomic<CommitMessageAsker> g_asker{nullptr};

}  // namespace

void SetCommitMessageAsker(CommitMessageAsker asker) {
    g_asker.store(asker, std::memory_order_release);
}

void AskCommitMessage(CSccProvider& provider, CommitMessageRequest& request) {
    if (const CommitMessageAsker asker = g_asker.load(std::memory_order_acquire)) {
        asker(provider, request);
    }
}

}  // namespace harbrook::provider
