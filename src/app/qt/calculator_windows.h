#pragma once

#include <string_view>

class QMenu;

namespace netprot {

class Tpelmoo;

// The main window's "&Advanced" menu, made before the last menu when it is not there yet.
QMenu& AdvancedMenu(Tpelmoo& mainWindow);

// The damage-curve editor and the three calculators (shunt capacitor, impedance sum, per
// unit), with their menu items. False for any other window class.
bool CreateCalculatorWindow(Tpelmoo& mainWindow, std::string_view windowClass, std::string_view marks);

}  // namespace netprot
