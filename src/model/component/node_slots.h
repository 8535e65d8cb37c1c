#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace netprot {

// A component's node numbers, one per pin. Nearly every component has at most a few pins,
// so they are held inside the component: the node numbering reads them for every
// component on every pass, and an array elsewhere on the heap would cost a cache miss
// per component. Components with more pins keep them on the heap.
class NodeSlots {
 public:
  static constexpr std::size_t kInline = 5;

  NodeSlots() = default;
  NodeSlots(const NodeSlots&) = delete;
  NodeSlots& operator=(const NodeSlots&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  int& operator[](std::size_t i) { return Data()[i]; }
  int operator[](std::size_t i) const { return Data()[i]; }

  void clear() {
    heap_.reset();
    size_ = 0;
  }
  // n slots, all set to value.
  void assign(std::size_t n, int value) {
    clear();
    resize(n, value);
  }
  // n slots: the first ones keep their values, new ones get value.
  void resize(std::size_t n, int value) {
    if (n > kInline && n > Capacity()) {
      auto grown = std::make_unique<int[]>(n);
      std::copy_n(Data(), std::min<std::size_t>(size_, n), grown.get());
      heap_ = std::move(grown);
      capacity_ = static_cast<std::uint32_t>(n);
    }
    if (n > size_) std::fill(Data() + size_, Data() + n, value);
    size_ = static_cast<std::uint32_t>(n);
  }

 private:
  std::size_t Capacity() const { return heap_ ? capacity_ : kInline; }
  int* Data() { return heap_ ? heap_.get() : inline_.data(); }
  const int* Data() const { return heap_ ? heap_.get() : inline_.data(); }

  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;  // of heap_
  std::array<int, kInline> inline_{};
  std::unique_ptr<int[]> heap_;
};

}  // namespace netprot
