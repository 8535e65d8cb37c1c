/*
 * Builds a tool window filled edge to edge by a text browser, which loads the guide from a local
 * file and hands links to web addresses over to the desktop.
 */
#include "app/qt/help_window.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/qt/tool_window_flags.h"

namespace netprot {

HelpWindow::HelpWindow(const std::filesystem::path& helpFile, QWidget* owner)
    : QWidget(owner, kToolWindowFlags), browser_(new QTextBrowser(this)) {
  setObjectName("HelpWindow");
  setWindowTitle("Help");
  browser_->setObjectName("HelpBrowser");
  browser_->setOpenExternalLinks(true);
  browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(helpFile.string())));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(640, 560);
}

}  // namespace netprot
