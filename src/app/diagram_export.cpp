/*
 * Maps the export dialog's filter numbers to texts, picture formats and file names, and writes the
 * diagram in the format chosen. One table, read at the filter number minus one, supplies the
 * labels and the deck extensions, while picture names are completed by the picture file functions.
 * An export first settles the file name and remembers the filter, then hands pictures to the
 * window's writer and decks to the deck writers. It remembers the folder last, whether or not the
 * write succeeded.
 */
#include "app/diagram_export.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

#include "app/diagram_controls.h"
#include "model/diagram/diagram.h"
#include "model/ports/message_button.h"
#include "platform/ports.h"
#include "reports/deck_files.h"

namespace netprot {

namespace {

// The extension is read for the two decks only; picture entries take theirs from the picture
// format.
struct ExportEntry {
  std::string_view label;
  std::string_view extension;
};

// In the order of the filter numbers.
constexpr std::array<ExportEntry, kExportFilterCount> kExportEntries = {{
    {"black-white bitmap", ".bmp"},
    {"Colored bitmap", ".bmp"},
    {"svg picture", ".svg"},
    {"EMTP input file", ".dat"},
    {"ATP input file", ".atp"},
    {"Colored jpeg", ".jpg"},
}};

// Filters count from 1 and the table from 0, so AtpDeck, number 5, reads index 4 and gives ".atp".
// There is no range check here.
const ExportEntry& EntryOf(ExportFilter filter) { return kExportEntries[static_cast<std::size_t>(filter) - 1]; }

// The length test must come first, or the start of the compared tail would lie before the
// beginning of a short name.
bool EndsWithNoCase(std::string_view name, std::string_view end) {
  return name.size() >= end.size() &&
         std::equal(end.begin(), end.end(), name.end() - static_cast<std::ptrdiff_t>(end.size()), [](char a, char b) {
           // std::tolower is undefined for negative values, which a plain char above 127 may be,
           // hence the casts.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

std::string ExportFilterTextOf(int filter) {
  if (filter < 1 || filter > kExportFilterCount) return {};
  // Both bitmap entries yield the same format, so only the label from the table tells their texts
  // apart.
  if (const std::optional<PictureFileFormat> format = ExportPictureFormat(static_cast<ExportFilter>(filter))) {
    const PictureFilter picture{*format, kExportEntries[static_cast<std::size_t>(filter) - 1].label};
    return PictureFilterText(std::span(&picture, 1));
  }
  const ExportEntry& entry = kExportEntries[static_cast<std::size_t>(filter) - 1];
  return std::string(entry.label) + " (*" + std::string(entry.extension) + ")";
}

std::string ExportFilterText() {
  std::string text;
  for (int filter = 1; filter <= kExportFilterCount; ++filter) {
    if (!text.empty()) text += ";;";
    text += ExportFilterTextOf(filter);
  }
  return text;
}

// Compares whole texts built anew, so `chosen` must match ExportFilterTextOf character for
// character.
int ExportFilterOfText(std::string_view chosen) {
  for (int filter = 1; filter <= kExportFilterCount; ++filter)
    if (ExportFilterTextOf(filter) == chosen) return filter;
  return 0;
}

std::optional<PictureFileFormat> ExportPictureFormat(ExportFilter filter) {
  switch (filter) {
    case ExportFilter::BlackWhiteBitmap:
    case ExportFilter::ColouredBitmap:
      return PictureFileFormat::Bitmap;
    case ExportFilter::Metafile:
      return PictureFileFormat::Svg;
    case ExportFilter::ColouredJpeg:
      return PictureFileFormat::Jpeg;
    case ExportFilter::EmtpDeck:
    case ExportFilter::AtpDeck:
      break;
  }
  return std::nullopt;
}

std::string ExportFileName(std::string_view name, ExportFilter filter) {
  if (const std::optional<PictureFileFormat> format = ExportPictureFormat(filter))
    return PictureFileNameFor(name, *format);
  const std::string_view extension = EntryOf(filter).extension;
  // For the EMTP deck "net.DAT" stays as it is, "net" becomes "net.dat" and "net.atp" becomes
  // "net.atp.dat": another extension is kept, not replaced.
  return EndsWithNoCase(name, extension) ? std::string(name) : std::string(name) + std::string(extension);
}

DiagramExport::DiagramExport(TCompSet& diagram, UserDialogs& dialogs, PictureWriter writePicture)
    : diagram_(diagram), dialogs_(dialogs), writePicture_(std::move(writePicture)) {}

void DiagramExport::SetFilterIndex(int filter) {
  // A number out of range is ignored and the previous filter stays, so filterIndex_ remains a
  // valid entry.
  if (filter >= 1 && filter <= kExportFilterCount) filterIndex_ = filter;
}

bool DiagramExport::Export(const std::filesystem::path& chosen, ExportFilter filter) {
  const std::filesystem::path file(ExportFileName(chosen.string(), filter));
  filterIndex_ = static_cast<int>(filter);
  bool written = false;
  // Calling an empty std::function would throw, so without a writer the export just counts as not
  // written.
  if (const std::optional<PictureFileFormat> format = ExportPictureFormat(filter))
    written = writePicture_ && writePicture_(file, *format, filter != ExportFilter::BlackWhiteBitmap);
  else
    written = ExportDeck(file, filter);
  // A folder text of fewer than two characters leaves the remembered folder as it was.
  if (const std::string folder = DirectoryOfPath(file.string()); folder.size() > 1) folder_ = folder;
  return written;
}

// Every filter but AtpDeck takes the EMTP branch, so Export must keep picture filters away from
// here.
bool DiagramExport::ExportDeck(const std::filesystem::path& file, ExportFilter filter) {
  const DeckWriteResult result =
      filter == ExportFilter::AtpDeck ? WriteAtpDeck(diagram_, file) : WriteEmtpDeck(diagram_, file);
  // What the component equations said while the cards were written.
  messages_->ShowAndClear(diagram_.Calculation().messages);
  if (!result.file.ok && !result.file.error.empty()) dialogs_.Inform(result.file.error);
  if (!result.warnings.empty()) {
    std::string text;
    for (const std::string& warning : result.warnings) {
      if (!text.empty()) text += '\n';
      text += warning;
    }
    dialogs_.Inform(text);
  }
  // Shown after the equations' messages, so that the verdict on the deck is the last one sent to
  // the button.
  messages_->Show(result.message);
  return result.written;
}

}  // namespace netprot
