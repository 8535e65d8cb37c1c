/*
 * Turns one picture into an SVG, bitmap or JPEG file, or into clipboard data. The SVG text is made
 * in memory by a single function that the file and the clipboard both use, while the other forms
 * start from the picture's bitmap. The save dialog only returns a name and a format, which the
 * caller then hands to the writing function.
 */
#include "platform/qt/picture_export.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

#include "platform/home_folder.h"
#include "platform/jpeg_writer.h"
#include "platform/qt/raster_image.h"
#include "platform/qt/save_file_dialog.h"

namespace netprot {

QByteArray SvgPicture(const PictureToExport& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(picture.vectorSize);
  // The view box equals the size, so the painting's coordinates map one to one onto the document.
  generator.setViewBox(QRect(QPoint(0, 0), picture.vectorSize));
  {
    // The inner scope ends the painter before the bytes are returned: the generator completes the
    // document only when painting ends.
    QPainter painter(&generator);
    if (picture.paintVector) picture.paintVector(painter);
  }
  return bytes;
}

FileWriteResult WritePictureFile(const std::filesystem::path& name, PictureFileFormat format,
                                 const PictureToExport& picture, std::filesystem::path* written) {
  const std::filesystem::path file(PictureFileNameFor(name.string(), format));
  // Set before the write, so the caller has the name even when writing fails.
  if (written != nullptr) *written = file;
  switch (format) {
    case PictureFileFormat::Svg: {
      const QByteArray bytes = SvgPicture(picture);
      return WriteTextFileAtomic(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    case PictureFileFormat::Bitmap:
      return WriteBitmapFile(picture.bitmap, file);
    case PictureFileFormat::Jpeg:
      break;
  }
  const JpegResult result = WriteJpeg(FromQImage(picture.bitmap), file, 100);
  return {result.ok, result.error};
}

void CopyPictureToClipboard(const PictureToExport& picture) {
  auto* data = new QMimeData;
  data->setData("image/svg+xml", SvgPicture(picture));
  data->setImageData(picture.bitmap);
  // The clipboard takes ownership of the data, so it is not deleted here.
  QApplication::clipboard()->setMimeData(data);
}

std::optional<ChosenPictureFile> ChoosePictureFile(QWidget* parent, std::span<const PictureFilter> filters,
                                                   const std::filesystem::path& folder, const char* title) {
  QString selected;
  const QString name = AskSaveFileName(parent, QString::fromLatin1(title),
                                       QString::fromStdString(DialogStartFolder(folder).string()),
                                       QString::fromStdString(PictureFilterText(filters)), &selected);
  if (name.isEmpty()) return std::nullopt;
  return ChosenPictureFile{std::filesystem::path(name.toStdString()),
                           PictureFilterFormat(filters, selected.toStdString())};
}

}  // namespace netprot
