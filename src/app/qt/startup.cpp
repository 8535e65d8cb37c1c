#include "app/qt/startup.h"

#include <QLocale>

#include "model/text/number_text.h"

namespace netprot {

void ApplyUserLocale() {
  // Numbers are shown and written with the user's decimal separator; readers take both.
  SetDecimalSeparator(QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.');
}

}  // namespace netprot
