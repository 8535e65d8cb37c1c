#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/picture_files.h"
#include "model/ports/message_button.h"

namespace netprot {

class TCompSet;
class UserDialogs;

// The entries of the export dialog, numbered as the dialog counts its filters.
enum class ExportFilter { BlackWhiteBitmap = 1, ColouredBitmap, Metafile, EmtpDeck, AtpDeck, ColouredJpeg };
inline constexpr int kExportFilterCount = 6;

inline constexpr char kExportDialogTitle[] = "Export diagram as a metafile (*wmf) or as a b&w bitmap (*.bmp)";

// The dialog's filters, "label (*.ext)" joined by ";;" in the order of their numbers; the
// metafile entry is an SVG picture.
std::string ExportFilterText();
// The number (1 to 6) of the filter whose text is `chosen`; 0 when none is.
int ExportFilterOfText(std::string_view chosen);
// The text of filter `filter` (1 to 6); empty out of range.
std::string ExportFilterTextOf(int filter);
// The picture format of a picture entry; none for the decks.
std::optional<PictureFileFormat> ExportPictureFormat(ExportFilter filter);
// The name with the filter's extension appended unless it ends with it (in any case).
std::string ExportFileName(std::string_view name, ExportFilter filter);

// "&Export diagram ...": writes the diagram in the chosen filter's format under the name
// with that filter's extension. The pictures are drawn by the window (`PictureWriter`,
// which reports its own failure); the decks come with the message on the message button
// whether the solution is fit for them, their warnings and a failed write in a box.
class DiagramExport {
 public:
  // Writes the whole diagram as a picture; true when written.
  using PictureWriter = std::function<bool(const std::filesystem::path&, PictureFileFormat, bool coloured)>;

  // Where its one-line messages go (the main window's message button); until set they are dropped.
  void SetMessages(ButtonMessages& messages) { messages_ = &messages; }

  DiagramExport(TCompSet& diagram, UserDialogs& dialogs, PictureWriter writePicture);

  // True when a file was written; the name's folder becomes the dialog's folder.
  bool Export(const std::filesystem::path& chosen, ExportFilter filter);

  // The dialog's folder and filter, kept in the settings file.
  const std::filesystem::path& Folder() const { return folder_; }
  void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  int FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int filter);

 private:
  bool ExportDeck(const std::filesystem::path& file, ExportFilter filter);

  TCompSet& diagram_;
  UserDialogs& dialogs_;
  PictureWriter writePicture_;
  std::filesystem::path folder_;
  int filterIndex_ = static_cast<int>(ExportFilter::ColouredBitmap);
  ButtonMessages* messages_ = &NoButtonMessages();
};

}  // namespace netprot
