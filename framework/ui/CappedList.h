#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <utility>

namespace fw::ui {

// Owns at most `capacity` objects, oldest first. Room for a new one is made by
// dropping the oldest, so a page that keeps asking cannot pile them up.
template <typename T>
class CappedList {
 public:
  explicit CappedList(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

  // Makes a new object from `args`, after dropping the oldest as needed: no more
  // than `capacity` ever exist at once.
  template <typename... Args>
  T& Emplace(Args&&... args) {
    while (items_.size() >= capacity_) {
      std::unique_ptr<T> oldest = std::move(items_.front());
      items_.pop_front();
    }
    items_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return *items_.back();
  }

  void Remove(const T* item) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      if (it->get() == item) {
        // Out of the list before it is deleted: its destructor may look at the list.
        std::unique_ptr<T> removed = std::move(*it);
        items_.erase(it);
        return;
      }
    }
  }

  void Clear() {
    while (!items_.empty()) {
      std::unique_ptr<T> oldest = std::move(items_.front());
      items_.pop_front();
    }
  }

  std::size_t Size() const { return items_.size(); }

 private:
  std::size_t capacity_;
  std::deque<std::unique_ptr<T>> items_;
};

}  // namespace fw::ui
