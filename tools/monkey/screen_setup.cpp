#include "screen_setup.h"

#include <QFile>

namespace netprot::monkey {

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
}

}  // namespace netprot::monkey
