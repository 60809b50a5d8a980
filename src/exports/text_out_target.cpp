/*
 * Asks the provider for its output sink, asks that sink for its text-out target feature, and hands
 * the IDE's callback to that target. Any step that yields nothing makes the result false.
 */
#include "exports/text_out_target.h"

#include "infra/ref_counted.h"
#include "infra/scc_out.h"
#include "provider/scc_provider.h"

namespace harbrook::exports {
namespace {

infra::RefPtr<infra::ITextOutTarget> TextOutTarget(provider::CSccProvider& provider) {
    infra::ISccOut* sink = nullptr;
    if (!provider.GetOutput(&sink) || sink == nullptr) {
        return {};
    }
    const auto heldSink = infra::RefPtr<infra::ISccOut>::Adopt(sink);
    void* target = nullptr;
    // A missing feature and a null pointer both give an empty pointer, which SetIdeTextOut reads
    // as false.
    if (!heldSink->QueryFeature(infra::kTextOutTargetFeature, &target) || target == nullptr) {
        return {};
    }
    return infra::RefPtr<infra::ITextOutTarget>::Adopt(static_cast<infra::ITextOutTarget*>(target));
}

}  // namespace

bool SetIdeTextOut(provider::CSccProvider& provider, LPTEXTOUTPROC callback) {
    const auto target = TextOutTarget(provider);
    return target && target->SetTextOutCallback(callback);
}

}  // namespace harbrook::exports
