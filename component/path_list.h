#pragma once

#include <string>
#include <utility>
#include <vector>

#include "provider/client/svn_collections.h"

namespace harbrook::component {

// Throws ComError(E_INVALIDARG) unless 1 <= index <= count; answers the
// 0-based position.
size_t CheckedIndex(int32_t index, size_t count);

// Makes an object and answers one of its interfaces.
template <class I, class T, class... Args>
platform::ComPtr<I> MakeAs(Args&&... args) {
    const auto object = platform::MakeComObject<T>(std::forward<Args>(args)...);
    return platform::ComPtr<I>(static_cast<I*>(object.Get()));
}

[[noreturn]] void ThrowNullPointer();

// Throws ComError(E_POINTER) for a null interface pointer.
template <class T>
T* Required(T* pointer) {
    if (pointer == nullptr) ThrowNullPointer();
    return pointer;
}

class PathList final : public platform::ComObject<client::ISvnPathList> {
  public:
    PathList() = default;
    explicit PathList(std::vector<std::string> items) : items_(std::move(items)) {}

    void Add(const std::string& path) override { items_.push_back(path); }
    void Clear() override { items_.clear(); }
    int32_t Count() override { return static_cast<int32_t>(items_.size()); }
    std::string Item(int32_t index) override { return items_[CheckedIndex(index, items_.size())]; }

  private:
    std::vector<std::string> items_;
};

// The texts of any path list, in order.
std::vector<std::string> ReadPathList(client::ISvnPathList* list);

// A result collection of ready-made items.
template <class List>
class ListObject final : public platform::ComObject<List> {
  public:
    using Item_ = typename List::ItemInterface;
    explicit ListObject(std::vector<platform::ComPtr<Item_>> items) : items_(std::move(items)) {}

    int32_t Count() override { return static_cast<int32_t>(items_.size()); }
    platform::ComPtr<Item_> Item(int32_t index) override {
        return items_[CheckedIndex(index, items_.size())];
    }

  private:
    std::vector<platform::ComPtr<Item_>> items_;
};

}  // namespace harbrook::component
