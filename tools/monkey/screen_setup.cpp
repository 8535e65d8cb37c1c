#include "screen_setup.h"

#include <QFile>
#include <QtGlobal>

namespace netprot::monkey {

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform notes every raise and size hint it cannot pass on: thousands of lines
// that would bury the driver's own.
void DropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (previousHandler != nullptr) previousHandler(type, context, message);
}

}  // namespace

void UseDriverScreen(const QTemporaryDir& folder) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && platform != "offscreen") return;
  const QString file = folder.filePath("screen.json");
  QFile json(file);
  if (!json.open(QIODevice::WriteOnly)) return;
  json.write(R"({"screens": [{"name": "driver", "x": 0, "y": 0, "width": 1600, "height": 1000,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  json.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file).toLocal8Bit());
  previousHandler = qInstallMessageHandler(DropPlatformNotes);
}

}  // namespace netprot::monkey
