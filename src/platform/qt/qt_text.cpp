/*
 * Converts text between the core's Windows-1252 bytes and Qt strings, one character at a time in
 * both directions.
 */
#include "platform/qt/qt_text.h"

#include <QList>

#include "platform/cp1252.h"

namespace netprot {

QString ToQString(std::string_view cp1252) {
  QString result;
  result.reserve(static_cast<qsizetype>(cp1252.size()));
  for (char c : cp1252) {
    const char32_t u = Cp1252ToUnicode(static_cast<unsigned char>(c));
    result += QChar(static_cast<char16_t>(u));  // every Windows-1252 character is in the BMP
  }
  return result;
}

std::string FromQString(const QString& text, char replacement) {
  std::string result;
  result.reserve(static_cast<std::size_t>(text.size()));
  // UCS-4 joins a surrogate pair into one value, so a character outside the BMP gives one
  // replacement, not two.
  for (char32_t u : text.toUcs4()) {
    const int b = UnicodeToCp1252(u);
    result += b < 0 ? replacement : static_cast<char>(b);
  }
  return result;
}

}  // namespace netprot
