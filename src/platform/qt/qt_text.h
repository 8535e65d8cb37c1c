#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace netprot {

// The one place where Windows-1252 bytes of the core meet Unicode.
QString ToQString(std::string_view cp1252);
std::string FromQString(const QString& text, char replacement = '?');

}  // namespace netprot
