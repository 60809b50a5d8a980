/*
 * Appends and Detach share one mutex, so the box cannot be cleared while a line is being written
 * into it.
 */
#include "monitor/output_box_sink.h"

#include <string>

namespace harbrook::monitor {

void OutputBoxSink::Detach() {
    const std::lock_guard guard(mutex_);
    box_ = nullptr;
}

// out is set to null first, so every refusal after that point leaves it null; only kSccOutFeature
// is answered.
bool OutputBoxSink::QueryFeature(uint32_t code, void** out) {
    if (out == nullptr) {
        return false;
    }
    *out = nullptr;
    if (code != infra::kSccOutFeature) {
        return false;
    }
    // The caller gets a counted reference to this sink.
    AddRef();
    *out = static_cast<infra::ISccOut*>(this);
    return true;
}

bool OutputBoxSink::Append(const char* text) {
    const std::lock_guard guard(mutex_);
    if (box_ == nullptr) {
        return false;
    }
    box_->AppendText(std::string(text != nullptr ? text : "") + "\r\n");
    box_->LineScroll(box_->LineCount());
    return true;
}

}  // namespace harbrook::monitor
