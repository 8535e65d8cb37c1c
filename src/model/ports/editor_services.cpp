/*
 * Supplies the do-nothing editor and the rule that passes a window's Delete key on to the diagram.
 */
#include "model/ports/editor_services.h"

#include "model/diagram/diagram.h"

namespace netprot {

EditorServices& NoEditorServices() {
  class None final : public EditorServices {
   public:
    void Deactivate() override {}
    void HideParamPanel() override {}
    void DeleteKey() override {}
    void OpenAsClicked(TComp& /*component*/) override {}
  };
  static None none;
  return none;
}

bool PassDeleteKeyToDiagram(const TCompSet& diagram, EditorServices& editor) {
  // Without an open panel the editor is not asked, so a mere selection survives.
  if (diagram.Editing().panelComponent == nullptr) return false;
  editor.DeleteKey();
  return true;
}

}  // namespace netprot
