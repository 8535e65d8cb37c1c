/*
 * Maps a picture format to its extension, its save-dialog entry and its final file name. The entry
 * text is not parsed to find a chosen filter: each filter's text is built again on its own and
 * compared whole.
 */
#include "platform/picture_files.h"

#include <algorithm>
#include <cctype>

namespace netprot {

std::string_view PictureFileExtension(PictureFileFormat format) {
  switch (format) {
    case PictureFileFormat::Svg:
      return ".svg";
    case PictureFileFormat::Bitmap:
      return ".bmp";
    case PictureFileFormat::Jpeg:
      break;
  }
  return ".jpg";
}

std::string PictureFilterText(std::span<const PictureFilter> filters) {
  std::string text;
  for (const PictureFilter& f : filters) {
    if (!text.empty()) text += ";;";
    text += std::string(f.label) + " (*" + std::string(PictureFileExtension(f.format)) + ")";
  }
  return text;
}

PictureFileFormat PictureFilterFormat(std::span<const PictureFilter> filters, std::string_view chosen) {
  for (const PictureFilter& f : filters)
    if (PictureFilterText(std::span(&f, 1)) == chosen) return f.format;
  // With no filters at all there is no first one to fall back on, so the answer is Bitmap.
  return filters.empty() ? PictureFileFormat::Bitmap : filters.front().format;
}

std::string PictureFileNameFor(std::string_view name, PictureFileFormat format) {
  const std::string_view extension = PictureFileExtension(format);
  // The length is tested first because stepping back four characters from the end of a name such
  // as "a" would pass its beginning.
  const bool has =
      name.size() >= extension.size() &&
      std::equal(extension.begin(), extension.end(), name.end() - static_cast<long>(extension.size()),
                 [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                 });
  return has ? std::string(name) : std::string(name) + std::string(extension);
}

}  // namespace netprot
