#include "app/calculation_run.h"

#include <exception>

namespace netprot {

std::optional<std::string> RunProtected(const std::function<void()>& work, const std::function<void()>& always) {
  std::optional<std::string> failure;
  try {
    if (work) work();
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown error";
  }
  if (always) always();
  return failure;
}

}  // namespace netprot
