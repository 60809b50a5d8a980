#include "provider/provider_factory.h"

#include "infra/output_sink.h"
#include "infra/ref_counted.h"
#include "platform/com_init.h"
#include "provider/nodrey_cvs.h"

namespace harbrook::provider {

bool CreateProviderForIde(CSccProvider** out, ui::Hwnd window) {
    if (out == nullptr) {
        return false;
    }
    *out = nullptr;
    const auto provider = infra::RefPtr<CNodreyCvs>(new infra::CRefCounted<CNodreyCvs>());
    // Without an application object of our own there is no main window to
    // fall back on: 0 stays "no parent".
    provider->SetParentWindow(window);
    infra::ISccOut* sink = nullptr;
    if (!infra::CreateOutputSink(&sink, provider.Get())) {
        return false;
    }
    provider->SetOutput(infra::RefPtr<infra::ISccOut>::Adopt(sink));
    {
        const platform::ComInitScope com;
        // A provider without a client still serves: LastErrorText() says why.
        provider->Initialise();
    }
    *out = infra::RefPtr<CNodreyCvs>(provider).Detach();
    return true;
}

bool CreateProviderWithOutput(CSccProvider** out, infra::ISccOut* sink) {
    if (out == nullptr) {
        return false;
    }
    *out = nullptr;
    if (sink == nullptr) {
        return false;
    }
    const auto provider = infra::RefPtr<CNodreyCvs>(new infra::CRefCounted<CNodreyCvs>());
    provider->SetOutput(infra::RefPtr<infra::ISccOut>(sink));
    {
        const platform::ComInitScope com;
        provider->Initialise(/*monitoring=*/true);
    }
    *out = infra::RefPtr<CNodreyCvs>(provider).Detach();
    return true;
}

}  // namespace harbrook::provider
