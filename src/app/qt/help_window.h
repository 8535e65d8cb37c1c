#pragma once

#include <QWidget>
#include <filesystem>

class QTextBrowser;

namespace netprot {

// The program's help: its HTML guide shown in a browser window of its own.
class HelpWindow final : public QWidget {
  Q_OBJECT

 public:
  HelpWindow(const std::filesystem::path& helpFile, QWidget* owner);

 private:
  QTextBrowser* browser_;
};

}  // namespace netprot
