#include "app/qt/transformer_question_box.h"

#include <QAction>
#include <QMenu>

#include "app/qt/diagram_view.h"
#include "app/qt/main_window.h"
#include "model/component/component.h"
#include "params/qt/param_form.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

// A click on a three-winding transformer opens its parameter window over it, and the box
// beside the transformer then lands over that window: the box belongs to it, so that it is
// stacked with it and in front of it, not with the main window beneath it.
QWidget& OwnerOf(Tpelmoo& mainWindow) {
  QWidget* parameters = mainWindow.Windows().parameters;
  return parameters != nullptr && parameters->isVisible() ? *parameters : mainWindow;
}

}  // namespace

std::optional<int> AskBesideTransformer(Tpelmoo& mainWindow, const TComp& transformer,
                                        const TransformerQuestion& question) {
  const QPoint beside =
      mainWindow.View().mapToGlobal(QPoint(transformer.Left() + transformer.Width() + 8, transformer.Top()));
  for (;;) {
    QMenu box(&OwnerOf(mainWindow));
    box.setObjectName(question.objectName);
    box.setTitle(question.caption);
    box.setToolTipsVisible(true);
    std::optional<int> chosen;
    bool help = false;
    for (const TransformerAnswer& offered : question.answers) {
      QAction* item = box.addAction(ToQString(offered.caption));
      item->setToolTip(ToQString(offered.hint));
      QObject::connect(item, &QAction::triggered, &box, [&chosen, value = offered.value] { chosen = value; });
    }
    box.addAction("cancel");
    if (question.help) QObject::connect(box.addAction("help"), &QAction::triggered, &box, [&help] { help = true; });
    box.exec(beside);
    if (!help) return chosen;
    question.help();
  }
}

}  // namespace netprot
