/*
 * Talks to companion programs over local sockets, and finds or starts those programs on disk.
 * Every probe and every packet opens a connection of its own, so nothing is kept between calls,
 * and the waits block the calling thread up to the limits below. A packet's answer is a four-byte
 * number. The window search at the end stands apart: it looks through this application's own
 * top-level widgets.
 */
#include "app/qt/qt_companion_link.h"

#include <QApplication>
#include <QByteArray>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QWidget>

namespace netprot {

namespace {

constexpr int kConnectMilliseconds = 500;
// The companion handles the data before it answers, as the program waits for it.
constexpr int kAnswerMilliseconds = 5000;

QString EndpointName(std::string_view endpoint) {
  return QString::fromLatin1(endpoint.data(), static_cast<qsizetype>(endpoint.size()));
}

}  // namespace

bool QtCompanionLink::Running(std::string_view endpoint) {
  QLocalSocket socket;
  socket.connectToServer(EndpointName(endpoint));
  const bool connected = socket.waitForConnected(kConnectMilliseconds);
  socket.abort();
  return connected;
}

std::optional<std::int32_t> QtCompanionLink::Send(std::string_view endpoint, std::span<const std::uint8_t> packet) {
  QLocalSocket socket;
  socket.connectToServer(EndpointName(endpoint));
  if (!socket.waitForConnected(kConnectMilliseconds)) return std::nullopt;
  const QByteArray bytes(reinterpret_cast<const char*>(packet.data()), static_cast<qsizetype>(packet.size()));
  // A short write or a timeout ends like a failed connection, though the companion may already
  // have received some of the packet.
  if (socket.write(bytes) != bytes.size() || !socket.waitForBytesWritten(kConnectMilliseconds)) return std::nullopt;
  // The answer may come in pieces: the time limit starts anew for each one, and bytes past the
  // fourth are ignored.
  QByteArray answer;
  while (answer.size() < 4 && socket.waitForReadyRead(kAnswerMilliseconds)) answer += socket.readAll();
  if (answer.size() < 4) return std::nullopt;
  std::uint32_t value = 0;
  // Lowest byte first: 01 02 00 00 gives 1 + 2 * 256 = 513. The cast to an unsigned byte keeps one
  // of 0x80 or more from spreading its sign into the higher bits.
  for (int k = 0; k < 4; ++k) value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(answer[k])) << (8 * k);
  return static_cast<std::int32_t>(value);
}

bool QtCompanionLink::Installed(const std::filesystem::path& program) {
  const QFileInfo file(QString::fromStdString(program.string()));
  return file.isFile();
}

bool QtCompanionLink::Start(const std::filesystem::path& program) {
  return QProcess::startDetached(QString::fromStdString(program.string()), {});
}

bool TopLevelWindowExists(std::string_view className, const QString& caption) {
  const QString wanted = QString::fromLatin1(className.data(), static_cast<qsizetype>(className.size()));
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    const QString name = QString::fromLatin1(window->metaObject()->className()).section("::", -1);
    if (name.compare(wanted, Qt::CaseInsensitive) == 0 && window->windowTitle() == caption) return true;
  }
  return false;
}

}  // namespace netprot
