// A component library with one class, as the provider's real component is
// built: objects behind interfaces, created through the exported entry point.
#include <atomic>

#include "greeter.h"
#include "platform/com_error.h"

using namespace harbrook::platform;

namespace {

// Counts Greeter objects alive; the constructor and destructor adjust it, and LiveGreeters exports
// it.
std::atomic<int> liveGreeters{0};

class Greeter final : public ComObject<IGreeter> {
  public:
    Greeter() { ++liveGreeters; }
    ~Greeter() override { --liveGreeters; }

    std::string Greet(const std::string& name) override { return "hello, " + name; }
    void Fail(int32_t code, const std::string& description) override {
        throw ComError(code, description);
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) HResult HarbrookCreateObject(const Guid* clsid,
                                                                               const Guid* iid,
                                                                               void** object) {
    // Null arguments return E_POINTER before *object is touched; otherwise *object is cleared
    // first, so an unknown class leaves it null.
    if (clsid == nullptr || iid == nullptr || object == nullptr) return E_POINTER;
    *object = nullptr;
    // Only kGreeterClass is served; any other class id returns REGDB_E_CLASSNOTREG.
    if (*clsid != kGreeterClass) return REGDB_E_CLASSNOTREG;
    auto greeter = MakeComObject<Greeter>();
    // The result for the requested iid, and the pointer stored in object, come from
    // QueryInterface.
    return greeter->QueryInterface(*iid, object);
}

extern "C" __attribute__((visibility("default"))) int LiveGreeters() {
    return liveGreeters;
}
