/*
 * Builds a modal font chooser whose controls are the only store of the choice. The constructor
 * fills them from the starting font, Chosen reads them back into a new Font, and ShowSample
 * applies that result to the sample text after each change. The change signals are connected after
 * the control they belong to has its starting value, so filling the dialogue triggers no sample.
 */
#include "protection/chart/qt/label_font_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <array>

#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

struct NamedColour {
  Color colour;
  const char* name;
};
constexpr std::array<NamedColour, 16> kColours = {{{clBlack, "Black"},
                                                   {clMaroon, "Maroon"},
                                                   {clGreen, "Green"},
                                                   {clOlive, "Olive"},
                                                   {clNavy, "Navy"},
                                                   {clPurple, "Purple"},
                                                   {clTeal, "Teal"},
                                                   {clGray, "Gray"},
                                                   {clSilver, "Silver"},
                                                   {clRed, "Red"},
                                                   {clLime, "Lime"},
                                                   {clYellow, "Yellow"},
                                                   {clBlue, "Blue"},
                                                   {clFuchsia, "Fuchsia"},
                                                   {clAqua, "Aqua"},
                                                   {clWhite, "White"}}};

QColor ToQColour(Color c) { return QColor(c.Red(), c.Green(), c.Blue()); }

QIcon Swatch(Color c) {
  QPixmap swatch(16, 12);
  swatch.fill(ToQColour(c));
  return QIcon(swatch);
}

}  // namespace

LabelFontDialog::LabelFontDialog(const Font& start, QWidget* parent) : QDialog(parent) {
  setObjectName("FontDlg");
  setWindowTitle("Font");
  auto* grid = new QGridLayout(this);

  face_ = new QFontComboBox(this);
  face_->setObjectName("FaceBox");
  face_->setCurrentFont(QFont(ToQString(start.name)));
  grid->addWidget(new QLabel("Font:", this), 0, 0);
  grid->addWidget(face_, 0, 1);

  size_ = new QComboBox(this);
  size_->setObjectName("SizeBox");
  for (int points = kSmallestSize; points <= kLargestSize; ++points) size_->addItem(QString::number(points), points);
  // Item 0 is 8 points, so a size of 10 selects index 10 - 8 = 2. A size of 5 is clamped to 8
  // (index 0) and 40 to 16 (index 8).
  size_->setCurrentIndex(std::clamp(start.size, kSmallestSize, kLargestSize) - kSmallestSize);
  grid->addWidget(new QLabel("Size:", this), 1, 0);
  grid->addWidget(size_, 1, 1);

  auto* effects = new QGroupBox("Effects", this);
  auto* effectsGrid = new QGridLayout(effects);
  const auto box = [&](const char* name, const char* caption, unsigned bit, int row, int column) {
    auto* check = new QCheckBox(caption, effects);
    check->setObjectName(name);
    check->setChecked((start.style & bit) != 0);
    effectsGrid->addWidget(check, row, column);
    // Connected after setChecked on purpose: ShowSample reads every control through Chosen, and
    // the later check boxes, the colour box and the sample label are still null while this one is
    // made.
    connect(check, &QCheckBox::toggled, this, &LabelFontDialog::ShowSample);
    return check;
  };
  bold_ = box("BoldBox", "Bold", fsBold, 0, 0);
  italic_ = box("ItalicBox", "Italic", fsItalic, 0, 1);
  underline_ = box("UnderlineBox", "Underline", fsUnderline, 1, 0);
  strikeOut_ = box("StrikeOutBox", "Strikeout", fsStrikeOut, 1, 1);
  colour_ = new QComboBox(effects);
  colour_->setObjectName("ColorBox");
  for (const NamedColour& c : kColours) colour_->addItem(Swatch(c.colour), c.name, c.colour.value);
  // findData looks for the colour's value in the item data and gives -1 when none of the sixteen
  // has it. The extra item then goes in last, at index 16, and carries the original value, so
  // accepting the dialogue unchanged returns the same colour.
  int at = colour_->findData(start.color.value);
  if (at < 0) {
    colour_->addItem(Swatch(start.color), "Custom", start.color.value);
    at = colour_->count() - 1;
  }
  colour_->setCurrentIndex(at);
  effectsGrid->addWidget(new QLabel("Color:", effects), 2, 0);
  effectsGrid->addWidget(colour_, 2, 1);
  grid->addWidget(effects, 2, 0, 1, 2);

  sample_ = new QLabel("AaBbYyZz", this);
  sample_->setObjectName("SampleLabel");
  sample_->setMinimumHeight(40);
  grid->addWidget(sample_, 3, 0, 1, 2);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, 4, 0, 1, 2);

  connect(face_, &QFontComboBox::currentFontChanged, this, &LabelFontDialog::ShowSample);
  connect(size_, &QComboBox::currentIndexChanged, this, &LabelFontDialog::ShowSample);
  connect(colour_, &QComboBox::currentIndexChanged, this, &LabelFontDialog::ShowSample);
  // No signal was connected while the controls were filled, so the first sample has to be asked
  // for here.
  ShowSample();
}

Font LabelFontDialog::Chosen() const {
  // Starts from a default Font and sets four fields from the controls. Anything else in the font
  // given to the constructor is not carried over, and style holds just the bits of the four check
  // boxes.
  Font f;
  f.name = FromQString(face_->currentFont().family());
  f.size = size_->currentData().toInt();
  f.style = (bold_->isChecked() ? fsBold : 0u) | (italic_->isChecked() ? fsItalic : 0u) |
            (underline_->isChecked() ? fsUnderline : 0u) | (strikeOut_->isChecked() ? fsStrikeOut : 0u);
  f.color = Color{colour_->currentData().toUInt()};
  return f;
}

void LabelFontDialog::ShowSample() {
  const Font f = Chosen();
  QFont q(ToQString(f.name), f.size);
  q.setBold((f.style & fsBold) != 0);
  q.setItalic((f.style & fsItalic) != 0);
  q.setUnderline((f.style & fsUnderline) != 0);
  q.setStrikeOut((f.style & fsStrikeOut) != 0);
  sample_->setFont(q);
  // The palette is copied, changed and set back, which leaves its other colours alone. WindowText
  // is the role a QLabel draws its text in.
  QPalette palette = sample_->palette();
  palette.setColor(QPalette::WindowText, ToQColour(f.color));
  sample_->setPalette(palette);
}

std::optional<Font> LabelFontDialog::Choose(QWidget* parent, const Font& start) {
  LabelFontDialog dialog(start, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The dialogue is a local object and its controls outlive exec, so the choice can still be read
  // after the window has closed.
  return dialog.Chosen();
}

}  // namespace netprot
