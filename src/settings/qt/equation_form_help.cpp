// The help of the "Equation and curve" window: the "?" buttons beside the buttons they
// explain, their memos over the curve image, and "NOTE" with its three labels.

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/qt/qt_text.h"
#include "settings/qt/equation_form.h"

namespace netprot {

namespace {

constexpr int kHelpMemoLeft = 400;
constexpr int kHelpMemoImageTop = 48;
constexpr int kHelpMemoLineHeight = 16;
constexpr int kNoteFontPixels = 11;

// Where each "?" stands: beside "draw curve", "calculate", "Add Equation To List", "Edit
// equation", "Save (replace) in List", "Select an equation :" and "Important !".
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
  return {222, top + 208, 16, 20};
}

}  // namespace

void TEquationForm::BuildHelpControls(int top) {
  auto* important = new QLabel("Important !", this);
  important->setObjectName("ImportantLabel");
  important->setGeometry(150, top + 208, 70, 20);
  for (const EquationHelpButton& entry : EquationHelpButtons()) {
    const auto k = static_cast<std::size_t>(entry.help);
    QPushButton* button = EquationFormButton(this, entry.name.data(), "?", HelpButtonPlace(entry.help, top));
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

  auto* note = EquationFormButton(this, "NoteBut", "NOTE", {150, top + 304, 50, 22});
  note->setCheckable(true);
  std::vector<QLabel*> labels;
  for (std::size_t i = 0; i < kEquationNoteLines.size(); ++i) {
    auto* label = new QLabel(ToQString(std::string(kEquationNoteLines[i])), this);
    label->setObjectName(QStringLiteral("NoteLabel%1").arg(i + 1));
    // Small enough to stand whole between the table and the curve image.
    QFont font = label->font();
    font.setPixelSize(kNoteFontPixels);
    label->setFont(font);
    label->setGeometry(144, top + 330 + static_cast<int>(i) * kHelpMemoLineHeight, 254, kHelpMemoLineHeight);
    label->hide();
    labels.push_back(label);
  }
  connect(note, &QPushButton::toggled, this, [labels](bool down) {
    for (QLabel* label : labels) label->setVisible(down);
  });
}

void TEquationForm::ShowHelpMemos() {
  for (const EquationHelpButton& entry : EquationHelpButtons()) {
    const auto k = static_cast<std::size_t>(entry.help);
    const bool shown = help_.Shown() == entry.help;
    helpButtons_[k]->setChecked(shown);
    helpMemos_[k]->setVisible(shown);
    if (shown) helpMemos_[k]->raise();
  }
}

}  // namespace netprot
