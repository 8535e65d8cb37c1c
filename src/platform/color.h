/*
 * Packs a colour into one integer and names the standard colours. Everything is constexpr, so the
 * constants are built at compile time through the same Rgb packing that Red, Green and Blue undo.
 */
#pragma once

#include <cstdint>

namespace netprot {

// A 24-bit colour with red in the low byte, as stored in files and settings.
struct Color {
  std::uint32_t value = 0;

  static constexpr Color Rgb(int r, int g, int b) {
    // Each channel keeps only its low 8 bits, so 256 becomes 0 and is not clamped to 255. Rgb(255,
    // 128, 0) gives 0x0080FF, the reverse of the usual RRGGBB order.
    return Color{static_cast<std::uint32_t>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16))};
  }
  constexpr int Red() const { return static_cast<int>(value & 0xFF); }
  constexpr int Green() const { return static_cast<int>((value >> 8) & 0xFF); }
  constexpr int Blue() const { return static_cast<int>((value >> 16) & 0xFF); }
  // Compares all 32 bits, so a value with its top byte set differs from an Rgb colour with the
  // same channels.
  friend constexpr bool operator==(Color, Color) = default;
};

// The standard named colours the painters use.
inline constexpr Color clBlack = Color::Rgb(0, 0, 0);
inline constexpr Color clMaroon = Color::Rgb(128, 0, 0);
inline constexpr Color clGreen = Color::Rgb(0, 128, 0);
inline constexpr Color clOlive = Color::Rgb(128, 128, 0);
inline constexpr Color clNavy = Color::Rgb(0, 0, 128);
inline constexpr Color clPurple = Color::Rgb(128, 0, 128);
inline constexpr Color clTeal = Color::Rgb(0, 128, 128);
inline constexpr Color clGray = Color::Rgb(128, 128, 128);
inline constexpr Color clSilver = Color::Rgb(192, 192, 192);
inline constexpr Color clRed = Color::Rgb(255, 0, 0);
inline constexpr Color clLime = Color::Rgb(0, 255, 0);
inline constexpr Color clYellow = Color::Rgb(255, 255, 0);
inline constexpr Color clBlue = Color::Rgb(0, 0, 255);
inline constexpr Color clFuchsia = Color::Rgb(255, 0, 255);
inline constexpr Color clAqua = Color::Rgb(0, 255, 255);
inline constexpr Color clWhite = Color::Rgb(255, 255, 255);
inline constexpr Color clLtGray = clSilver;
inline constexpr Color clDkGray = clGray;

}  // namespace netprot
