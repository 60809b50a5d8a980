// The parent window, the modal phase, cancelling, message pumping, message
// boxes and the output sink.

#include "infra/ref_counted.h"
#include "provider/nodrey_cvs.h"
#include "ui/message_box.h"
#include "ui/message_loop.h"
#include "ui/window_handles.h"

namespace harbrook::provider {

bool CNodreyCvs::QueryFeature(uint32_t, void**) {
    return false;
}

void CNodreyCvs::OnRelease(int32_t) {}

void CNodreyCvs::OnAddRef(int32_t) {}

bool CNodreyCvs::SetParentWindow(ui::Hwnd window) {
    // The IDE's window is a foreign one: attach it so that it can be disabled
    // and focused. It stays attached when the provider lets it go, since the
    // IDE and its other providers keep using it.
    if (window != 0 && !ui::IsWindow(window)) {
        ui::AttachForeignWindow(window);
    }
    parent_.store(window);
    return true;
}

bool CNodreyCvs::GetParentWindow(ui::Hwnd& window) {
    window = parent_.load();
    return true;
}

bool CNodreyCvs::BeginModal() {
    cancel_.store(false);
    const ui::Hwnd parent = parent_.load();
    if (output_) {
        output_->ShowProgress(true, parent);
    }
    if (parent != 0) {
        ui::EnableWindow(parent, false);
    }
    modal_.store(true);
    return true;
}

bool CNodreyCvs::EndModal() {
    modal_.store(false);
    const ui::Hwnd parent = parent_.load();
    if (output_) {
        output_->ShowProgress(false, parent);
    }
    if (parent != 0) {
        ui::EnableWindow(parent, true);
    }
    return true;
}

bool CNodreyCvs::PumpMessages(bool& cancel) {
    if (modal_.load()) {
        // The thread's own loop must still see a quit request.
        const ui::PumpOutcome outcome = ui::PumpPendingMessages();
        if (outcome.quit) {
            ui::PostQuitMessage(outcome.exitCode);
        }
    }
    cancel = cancel_.load();
    return true;
}

void CNodreyCvs::RequestCancel() {
    cancel_.store(true);
}

bool CNodreyCvs::HasCancelMode() {
    return hasCancelMode_.load();
}

void CNodreyCvs::SetHasCancelMode() {
    hasCancelMode_.store(true);
}

bool CNodreyCvs::ShowMessage(const std::string& text, const std::string& caption, uint32_t style,
                             int32_t& result) {
    result = ui::MessageBox(parent_.load(), text, caption, style);
    return true;
}

bool CNodreyCvs::GetOutput(infra::ISccOut** sink) {
    if (sink == nullptr) {
        return false;
    }
    *sink = output_.Get();
    if (*sink != nullptr) {
        (*sink)->AddRef();
    }
    return true;
}

}  // namespace harbrook::provider
