#pragma once

namespace netprot {

// What a window's rules tell the Qt window that shows them; the default shows nothing, so
// the rules run without a window in tests and before the window exists.
class WindowView {
 public:
  virtual ~WindowView() = default;
  // Shown (and brought to the front) or hidden.
  virtual void SetShown(bool /*shown*/) {}
  // Anything the window shows may have changed.
  virtual void Changed() {}
};

}  // namespace netprot
