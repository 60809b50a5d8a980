#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace harbrook::infra {

// The five leading operations of every reference-counted object the IDE, the
// dialogs and the threads hand around (the provider, its output sink, the
// folder status cache). Callers that keep a pointer hold a reference.
class IRefCounted {
  public:
    // Return the count after the change.
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;
    // Asks for another interface of the object by feature code; on success
    // *out holds it with a reference added. Null `out` answers false.
    virtual bool QueryFeature(uint32_t code, void** out) = 0;
    // Hooks seen by AddRef and Release with the count before the change.
    virtual void OnRelease(int32_t countBefore) = 0;
    virtual void OnAddRef(int32_t countBefore) = 0;

  protected:
    IRefCounted() = default;
    IRefCounted(const IRefCounted&) = default;
    IRefCounted& operator=(const IRefCounted&) = default;
    ~IRefCounted() = default;
};

// Adds the count to an implementation: T implements everything but AddRef
// and Release, and is destroyed through its virtual destructor when the last
// reference goes. The count starts at 0; whoever creates the object takes
// the first reference.
template <class T>
class CRefCounted final : public T {
  public:
    template <class... Args>
    explicit CRefCounted(Args&&... args) : T(std::forward<Args>(args)...) {}

    int32_t AddRef() override {
        this->OnAddRef(count_.load(std::memory_order_relaxed));
        return count_.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    int32_t Release() override {
        this->OnRelease(count_.load(std::memory_order_relaxed));
        const int32_t before = count_.fetch_sub(1, std::memory_order_acq_rel);
        if (before == 1) {
            delete this;
        }
        return before - 1;
    }

  private:
    std::atomic<int32_t> count_{0};
};

// Holds one reference for its lifetime.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    // Takes a reference of its own.
    explicit RefPtr(T* object) : object_(object) {
        if (object_ != nullptr) {
            object_->AddRef();
        }
    }
    // Takes over a reference the caller already holds.
    static RefPtr Adopt(T* object) {
        RefPtr result;
        result.object_ = object;
        return result;
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~RefPtr() { Reset(); }

    void Reset() {
        if (T* object = std::exchange(object_, nullptr)) {
            object->Release();
        }
    }
    // Gives up the reference to the caller.
    T* Detach() { return std::exchange(object_, nullptr); }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

  private:
    T* object_ = nullptr;
};

}  // namespace harbrook::infra
