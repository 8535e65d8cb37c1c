#pragma once

#include "model/diagram/diagram_file.h"
#include "settings/settings_file_owners.h"

namespace netprot {

// The diagram file's owners in the running program: the relay settings own the equation
// block, the graphical elements (when their manager is installed) the '^' lines.
class ProgramFileOwners final : public DiagramFileOwners {
 public:
  void SetGraphics(DiagramFileOwners* graphics) { graphics_ = graphics; }

  void GraphicsToDiagramFile(const TCompSet& diagram, TextList& lines) override {
    if (graphics_ != nullptr)
      graphics_->GraphicsToDiagramFile(diagram, lines);
    else
      keeping_.GraphicsToDiagramFile(diagram, lines);
  }
  void GraphicsFromDiagramFile(TCompSet& diagram, const TextList& lines) override {
    if (graphics_ != nullptr)
      graphics_->GraphicsFromDiagramFile(diagram, lines);
    else
      keeping_.GraphicsFromDiagramFile(diagram, lines);
  }
  void CollectEquations(const TCompSet& diagram, std::vector<TextList>& lists) override {
    settings_.CollectEquations(diagram, lists);
  }
  std::unique_ptr<TPQEquation> BuildEquation(const TextList& lines) const override {
    return settings_.BuildEquation(lines);
  }
  void ApplyAllRelayGroups(TCompSet& diagram) override { settings_.ApplyAllRelayGroups(diagram); }

 private:
  SettingsFileOwners settings_;
  KeepingFileOwners keeping_;  // the graphics lines until their manager is installed
  DiagramFileOwners* graphics_ = nullptr;
};

}  // namespace netprot
