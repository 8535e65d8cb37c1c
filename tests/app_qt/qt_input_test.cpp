/*
 * Checks the translation of Qt keys, modifier flags and mouse buttons into the program's own
 * codes, calling the conversion functions directly without opening a window.
 */
#include <gtest/gtest.h>

#include "app/qt/qt_input.h"

namespace netprot {
namespace {

TEST(QtInput, KeysTheHandlersCompare) {
  const struct {
    int qtKey;
    // Both Return and Enter must give 13, letters their uppercase character code, and keys without
    // a code, here Backspace and F1, 0.
    int code;
  } cases[] = {
      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},  {Qt::Key_Alt, 18},      {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
      {Qt::Key_End, 35},    {Qt::Key_Home, 36},   {Qt::Key_Left, 37},     {Qt::Key_Up, 38},     {Qt::Key_Right, 39},
      {Qt::Key_Down, 40},   {Qt::Key_Delete, 46}, {Qt::Key_C, 'C'},       {Qt::Key_V, 'V'},     {Qt::Key_X, 'X'},
      {Qt::Key_7, '7'},     {Qt::Key_Escape, 27}, {Qt::Key_Backspace, 0}, {Qt::Key_F1, 0},
  };
  // A mismatch doesn't end the loop, so the streamed Qt key tells which row failed.
  for (const auto& c : cases) EXPECT_EQ(KeyCodeOf(c.qtKey), c.code) << c.qtKey;
}

TEST(QtInput, MetaCountsAsAlt) {
  EXPECT_TRUE(ModifiersOf(Qt::AltModifier).alt);
  EXPECT_TRUE(ModifiersOf(Qt::MetaModifier).alt);
  const Modifiers ctrlShift = ModifiersOf(Qt::ControlModifier | Qt::ShiftModifier);
  // Requiring alt to be clear catches a conversion that sets it for other modifiers.
  EXPECT_TRUE(ctrlShift.ctrl && ctrlShift.shift && !ctrlShift.alt);
  EXPECT_EQ(ShiftArgument(ModifiersOf(Qt::MetaModifier | Qt::ShiftModifier)), 1 | 2);
  EXPECT_EQ(MouseButtonOf(Qt::RightButton), MouseButton::Right);
  EXPECT_EQ(MouseButtonOf(Qt::LeftButton), MouseButton::Left);
}

}  // namespace
}  // namespace netprot
