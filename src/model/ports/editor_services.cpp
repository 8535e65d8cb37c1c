#include "model/ports/editor_services.h"

#include "model/diagram/diagram.h"

namespace netprot {

bool PassDeleteKeyToDiagram(TCompSet& diagram) {
  if (diagram.Editing().panelComponent == nullptr) return false;
  diagram.Editor().DeleteKey();
  return true;
}

}  // namespace netprot
