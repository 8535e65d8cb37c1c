#pragma once

#include <QImage>
#include <QSize>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>

#include "platform/picture_files.h"
#include "platform/text_file.h"

class QPainter;
class QWidget;

namespace netprot {

// The picture a window exports: a bitmap for the bitmap and JPEG files and the bitmap part
// of the clipboard, and a painting of the same picture for the vector (SVG) file and the
// clipboard's vector part.
struct PictureToExport {
  QImage bitmap;
  QSize vectorSize;
  std::function<void(QPainter&)> paintVector;
};

// The picture as an SVG document.
QByteArray SvgPicture(const PictureToExport& picture);

// Writes the picture in the format to `name` with the format's extension added when it is
// missing, through the atomic writer; a failure names the file. `written` gets the name
// used.
FileWriteResult WritePictureFile(const std::filesystem::path& name, PictureFileFormat format,
                                 const PictureToExport& picture, std::filesystem::path* written = nullptr);

// Puts the picture on the clipboard as SVG and as a bitmap.
void CopyPictureToClipboard(const PictureToExport& picture);

// The save dialog with the filters and title (asking before it overwrites); none when
// cancelled.
struct ChosenPictureFile {
  std::filesystem::path name;
  PictureFileFormat format = PictureFileFormat::Bitmap;
};
std::optional<ChosenPictureFile> ChoosePictureFile(QWidget* parent, std::span<const PictureFilter> filters,
                                                   const std::filesystem::path& folder, const char* title = "");

}  // namespace netprot
