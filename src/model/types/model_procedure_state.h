#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "model/component/comp_handle.h"
#include "model/palette/palette_image.h"
#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/raster.h"

namespace netprot {

class TComp;

// Writing text on pictures needs fonts, which only the window layer has.
class PictureTexts {
 public:
  virtual ~PictureTexts() = default;
  virtual Size TextExtent(std::string_view text, const Font& font) = 0;
  // Writes the text with its top-left corner at (x, y), on the brush when it is solid.
  virtual void TextOut(Raster& picture, int x, int y, std::string_view text, const Font& font, const Brush& brush) = 0;
};

// The line a text component's lines are typed into, joined by ';': its RePro takes them
// from it and a click on it puts them there. The edit panel's values line is it while an
// editor serves the diagram; until then a plain text stands in, so that text components
// read from a file or a list keep their lines.
class TextEditLine {
 public:
  virtual ~TextEditLine() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(std::string_view text) = 0;
};

// The diagram's state and ports that the model's type procedures use.
class ModelProcedureState {
 public:
  ModelProcedureState() = default;
  ModelProcedureState(const ModelProcedureState&) = delete;
  ModelProcedureState& operator=(const ModelProcedureState&) = delete;

  // Null restores the one that does nothing (no pictures; texts neither measured nor
  // written).
  void SetPictureSource(PictureSource* pictures) { pictures_ = pictures; }
  void SetPictureTexts(PictureTexts* texts) { texts_ = texts != nullptr ? texts : &defaultTexts_; }
  // Null restores the plain text.
  void SetTextEdit(TextEditLine* edit) { textEdit_ = edit != nullptr ? edit : &plainTextEdit_; }

  // A named picture of the main window ("Closed_v", "TrafoYDT", ...); empty when unknown.
  Raster NamedPicture(std::string_view name) const {
    return pictures_ != nullptr ? pictures_->Picture(name) : Raster{};
  }
  PictureTexts& Texts() const { return *texts_; }
  TextEditLine& TextEdit() const { return *textEdit_; }

  // The asynchronous machine whose curve the relay-curve window shows (parameter 10 set).
  CompHandle markedAsyncMachine = nullptr;

  void ForgetComps(const std::unordered_set<const TComp*>& gone) {
    if (gone.contains(markedAsyncMachine)) markedAsyncMachine = nullptr;
  }

 private:
  class NoTexts final : public PictureTexts {
   public:
    Size TextExtent(std::string_view, const Font&) override { return {}; }
    void TextOut(Raster&, int, int, std::string_view, const Font&, const Brush&) override {}
  };
  class PlainTextEdit final : public TextEditLine {
   public:
    std::string Text() const override { return text_; }
    void SetText(std::string_view text) override { text_ = std::string(text); }

   private:
    std::string text_;
  };

  PictureSource* pictures_ = nullptr;
  NoTexts defaultTexts_;
  PictureTexts* texts_ = &defaultTexts_;
  PlainTextEdit plainTextEdit_;
  TextEditLine* textEdit_ = &plainTextEdit_;
};

}  // namespace netprot
