#pragma once

#include <string_view>

namespace netprot {

class Tpelmoo;

// The damage-curve editor and the three calculators (shunt capacitor, impedance sum, per
// unit), with their menu items. False for any other window class.
bool CreateCalculatorWindow(Tpelmoo& mainWindow, std::string_view windowClass, std::string_view marks);

}  // namespace netprot
