#pragma once

namespace netprot {

// What a window's rules tell the Qt window that shows them.
class WindowView {
 public:
  virtual ~WindowView() = default;
  // Shown (and brought to the front) or hidden.
  virtual void SetShown(bool shown) = 0;
  // Anything the window shows may have changed.
  virtual void Changed() = 0;
};

// The view of rules that run without a window (before the window exists): it shows
// nothing.
class NoWindowView final : public WindowView {
 public:
  void SetShown(bool /*shown*/) override {}
  void Changed() override {}
};

}  // namespace netprot
