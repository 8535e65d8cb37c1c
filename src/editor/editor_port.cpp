#include "editor/editor_port.h"

#include "model/component/component.h"

namespace netprot {

namespace {
// An 8-point Arial label: about six pixels a character, one line high.
constexpr int kLabelPixelsPerCharacter = 6;
constexpr int kLabelHeight = 14;
}  // namespace

Size EditorPort::LabelSize(const TComp& component) const {
  const int characters = static_cast<int>(component.GetLabel().Caption().size());
  return {characters * kLabelPixelsPerCharacter, kLabelHeight};
}

}  // namespace netprot
