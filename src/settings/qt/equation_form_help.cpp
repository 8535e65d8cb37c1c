// The help of the "Equation and curve" window: the "?" buttons beside the buttons they
// explain, their memos over the curve image, and "NOTE" with its three labels.

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "platform/qt/memo_first_line.h"
#include "platform/qt/qt_text.h"
#include "settings/qt/equation_form.h"

namespace netprot {

namespace {

constexpr int kHelpMemoLeft = 400;
constexpr int kHelpMemoImageTop = 48;
constexpr int kHelpMemoLineHeight = 16;
constexpr int kNoteFontPixels = 11;

// Where each "?" stands: beside "draw curve", "calculate", "Add Equation To List", "Edit
// equation", "Save (replace) in List" and "Select an equation :"; the one beside
// "Important !" stands with the role labels' help.
QRect HelpButtonPlace(EquationHelp help, int top) {
  switch (help) {
    case EquationHelp::Draw:
      return {478, top + 4, 16, 22};
    case EquationHelp::Calculate:
      return {576, top + 4, 16, 22};
    case EquationHelp::Add:
      return {528, top + 26, 16, 22};
    case EquationHelp::Edit:
      return {684, top + 4, 16, 22};
    case EquationHelp::Save:
      return {676, top + 26, 16, 22};
    case EquationHelp::Select:
      return {553, top + 378, 16, 20};
    case EquationHelp::Label:
      break;
  }
  return {};
}

}  // namespace

void TEquationForm::BuildHelpControls(int top) {
  // "Important !" with its "?" and "NOTE" stand below the labels' frame and right of where
  // the labels are dropped beside the grid, so that they cover no dropped label.
  const int left = std::max(RoleFrame().left(), window_.RoleDropArea().right) + 4;
  const int below = top + RoleFrame().bottom() + 8;
  auto* important = new QLabel("Important !", this);
  important->setObjectName("ImportantLabel");
  important->setGeometry(left, below, important->sizeHint().width(), 20);
  const QRect labelHelp(important->geometry().right() + 3, below, 16, 20);
  for (const EquationHelpButton& entry : EquationHelpButtons()) {
    const auto k = static_cast<std::size_t>(entry.help);
    const QRect place = entry.help == EquationHelp::Label ? labelHelp : HelpButtonPlace(entry.help, top);
    QPushButton* button = EquationFormButton(this, entry.name.data(), "?", place);
    button->setCheckable(true);
    helpButtons_[k] = button;
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QString::fromLatin1(entry.name.data()).replace("But", "Memo"));
    memo->setReadOnly(true);
    QString text;
    for (std::string_view line : entry.lines) text += (text.isEmpty() ? "" : "\n") + ToQString(std::string(line));
    memo->setPlainText(text);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setGeometry(kHelpMemoLeft, top + kHelpMemoImageTop + 8, kCurveImageWidth,
                      static_cast<int>(entry.lines.size() + 1) * kHelpMemoLineHeight + 12);
    memo->hide();
    helpMemos_[k] = memo;
    connect(button, &QPushButton::clicked, this, [this, help = entry.help](bool down) {
      help_.Toggle(help, down);
      ShowHelpMemos();
    });
  }

  auto* note = EquationFormButton(this, "NoteBut", "NOTE", {left, below + 26, 50, 22});
  note->setCheckable(true);
  std::vector<QLabel*> labels;
  // The note's lines, like the help memos, over the curve image: along its foot.
  const int noteLines = static_cast<int>(kEquationNoteLines.size());
  const int noteTop = top + kHelpMemoImageTop + kCurveImageHeight - noteLines * kHelpMemoLineHeight - 4;
  for (std::size_t i = 0; i < kEquationNoteLines.size(); ++i) {
    auto* label = new QLabel(ToQString(std::string(kEquationNoteLines[i])), this);
    label->setObjectName(QStringLiteral("NoteLabel%1").arg(i + 1));
    QFont font = label->font();
    font.setPixelSize(kNoteFontPixels);
    label->setFont(font);
    label->setAutoFillBackground(true);
    label->setGeometry(kHelpMemoLeft + 4, noteTop + static_cast<int>(i) * kHelpMemoLineHeight, kCurveImageWidth - 8,
                       kHelpMemoLineHeight);
    label->hide();
    labels.push_back(label);
  }
  connect(note, &QPushButton::toggled, this, [labels](bool down) {
    for (QLabel* label : labels) {
      label->setVisible(down);
      label->raise();
    }
  });
}

void TEquationForm::ShowHelpMemos() {
  for (const EquationHelpButton& entry : EquationHelpButtons()) {
    const auto k = static_cast<std::size_t>(entry.help);
    const bool shown = help_.Shown() == entry.help;
    helpButtons_[k]->setChecked(shown);
    if (shown && helpMemos_[k]->isHidden()) ToFirstLine(*helpMemos_[k]);
    helpMemos_[k]->setVisible(shown);
    if (shown) helpMemos_[k]->raise();
  }
}

}  // namespace netprot
