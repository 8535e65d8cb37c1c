#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "catalogue_palette.h"
#include "model/component/component_record.h"
#include "model/diagram/diagram.h"
#include "model/types/type_extenders.h"
#include "model_procedures_fixture.h"

namespace netprot::testing {

// The message boxes a diagram announced.
class RecordingMessages {
 public:
  void Listen(TCompSet& diagram) {
    subscription_ = diagram.Events().messageBox.Subscribe([this](std::string_view text) { boxes.emplace_back(text); });
  }
  std::vector<std::string> boxes;

 private:
  Subscription subscription_;
};

// A diagram of the whole catalogue (or of the images given) with the model's type
// procedures, made as the program makes it (fixed clock, dummy first). Several can live
// side by side.
class CatalogueDiagram {
 public:
  explicit CatalogueDiagram(IdTime time = kFixedTime, std::vector<PaletteImage> images = CataloguePaletteImages())
      : diagram([time] { return time; }) {
    diagram.ModelProcedures().SetPictureSource(&pictures);
    diagram.ModelProcedures().SetPictureTexts(&texts);
    told.Watch(diagram);
    messages.Listen(diagram);
    FillCataloguePalette(
        diagram, &pictures,
        [](const PaletteImage& image, TypeProcedureTable& slots) { InstallModelProcedures(image.name, slots); }, {},
        std::move(images));
  }
  CatalogueDiagram(const CatalogueDiagram&) = delete;
  CatalogueDiagram& operator=(const CatalogueDiagram&) = delete;

  Telcomp& Type(std::string_view image) { return PaletteType(diagram, image); }
  TComp& Place(std::string_view image, int left = 96, int top = 96) {
    return *diagram.NewComp(Type(image), {.left = left, .top = top});
  }
  // The listed component of that type name, in list order (k-th, from 0).
  TComp* Find(std::string_view typeName, int k = 0) {
    for (CompHandle c : diagram.Lists().components)
      if (c->GetName() == typeName && k-- == 0) return c;
    return nullptr;
  }

  NamedPictures pictures;
  RecordingTexts texts;
  RecordingAnnouncements told;
  RecordingMessages messages;
  TCompSet diagram;
};

// CR LF line ends for a list of lines.
inline std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (std::string_view line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

// The record lines a component writes to a list.
inline std::vector<std::string> RecordLines(const TComp& c) {
  std::vector<std::string> lines;
  RecordSink sink(lines);
  WriteComp(c, sink);
  return lines;
}

}  // namespace netprot::testing
