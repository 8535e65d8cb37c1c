/*
 * Builds an 8-point Liberation Sans font and makes it the application's default.
 */
#include "platform/qt/program_font.h"

#include <QApplication>

namespace netprot {

QFont ProgramFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSize(8);
  return font;
}

void UseProgramFont() { QApplication::setFont(ProgramFont()); }

}  // namespace netprot
