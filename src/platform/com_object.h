#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/guid.h"
#include "platform/hresult.h"

namespace harbrook::platform {

// The root of every component interface. Each interface names its identifier
// in a static member kIid so that QueryInterface can be answered generically.
class IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{00000000-0000-0000-C000-000000000046}");

    virtual HResult QueryInterface(const Guid& iid, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

  protected:
    ~IUnknown() = default;  // objects die through Release, never through delete
};

// An owning interface pointer: holds one reference for as long as it lives.
template <class T>
class ComPtr {
  public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a new reference to an object the caller keeps owning.
    explicit ComPtr(T* object) : object_(object) {
        if (object_) object_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.object_) {}
    ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~ComPtr() { Reset(); }

    // Adopts a reference the caller already holds (the out value of a creation).
    static ComPtr Adopt(T* object) {
        ComPtr result;
        result.object_ = object;
        return result;
    }
    T* Detach() { return std::exchange(object_, nullptr); }
    void Reset() {
        if (T* old = std::exchange(object_, nullptr)) old->Release();
    }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // Asks the object for another of its interfaces.
    template <class U>
    ComPtr<U> As() const {
        void* other = nullptr;
        if (!object_ || Failed(object_->QueryInterface(U::kIid, &other))) return {};
        return ComPtr<U>::Adopt(static_cast<U*>(other));
    }

  private:
    T* object_ = nullptr;
};

// The reference counting and interface lookup every component object shares.
// The first interface answers for IUnknown.
template <class First, class... Rest>
class ComObject : public First, public Rest... {
  public:
    HResult QueryInterface(const Guid& iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        if (iid == IUnknown::kIid) {
            *object = static_cast<First*>(this);
        } else {
            (TryInterface<First>(iid, object) || ... || TryInterface<Rest>(iid, object));
        }
        if (*object == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
    uint32_t Release() override {
        const uint32_t left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return left;
    }

  protected:
    ComObject() = default;
    virtual ~ComObject() = default;

  private:
    template <class I>
    bool TryInterface(const Guid& iid, void** object) {
        if (iid != I::kIid) return false;
        *object = static_cast<I*>(this);
        return true;
    }

    std::atomic<uint32_t> refs_{0};
};

// Creates a component object holding one reference.
template <class T, class... Args>
ComPtr<T> MakeComObject(Args&&... args) {
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace harbrook::platform
