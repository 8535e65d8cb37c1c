#pragma once

#include <string>
#include <string_view>

namespace netprot {

// Windows-1252 <-> Unicode through our own table. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 code points of the same value,
// so every byte survives a round trip through UTF-8.
char32_t Cp1252ToUnicode(unsigned char byte);
// The byte for a code point, or -1 when the code page has none.
int UnicodeToCp1252(char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view cp1252);
// Code points without a byte, and every byte of malformed UTF-8, become `replacement`.
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?');

}  // namespace netprot
