#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/ports/message_button.h"

namespace netprot {

class TComp;

// The two calculators that run beside the program as programs of their own. Each listens
// on a local socket named after its window; the program sends it data as a header (the
// kind 2 and the payload's size, two little-endian 32-bit numbers) and the payload, and
// reads back the companion's 32-bit result, negative when it could not take the data.
struct Companion {
  std::string_view endpoint;  // the local socket
  std::string_view program;   // the executable beside the program's own
  std::string_view title;     // what the user knows it as
};
inline constexpr Companion kDifferentialCalculator{"TDravoForm", "dravotin", "The differential protection calculator"};
inline constexpr Companion kK0Calculator{"TKelmuForm", "kelmutin", "The earth-return factor calculator"};

inline constexpr std::uint32_t kCompanionDataKind = 2;
inline constexpr std::size_t kCurrentsMessageSize = 24;
inline constexpr std::size_t kLineDataMessageSize = 118;
inline constexpr char kCompanionProblem[] = "probl";
// "H": the window search tried on the program's own main window.
inline constexpr std::string_view kMainWindowClass = "TPelmoo";
inline constexpr char kProgramFound[] = "program found";
inline constexpr char kProgramNotFound[] = "not found";

using CurrentsMessage = std::array<std::uint8_t, kCurrentsMessageSize>;
using LineDataMessage = std::array<std::uint8_t, kLineDataMessageSize>;

// |Ia|, angle Ia, |Ib|, angle Ib, |Ic|, angle Ic (degrees) as little-endian singles.
CurrentsMessage MakeCurrentsMessage(const std::array<float, 6>& phasors);
// Parameters 1, 3, 5, 6 and 4 of a line as texts of at most 16 characters and its label
// of at most 32, each behind its length byte; unused bytes are zero.
LineDataMessage MakeLineDataMessage(const TComp& line);
// The header and the payload, as they go over the socket.
std::vector<std::uint8_t> CompanionPacket(std::span<const std::uint8_t> payload);

// What the program needs of the companions' sockets and programs.
class CompanionLink {
 public:
  virtual ~CompanionLink() = default;
  virtual bool Running(std::string_view endpoint) = 0;
  // The companion's result; none when it could not be reached or gave no answer.
  virtual std::optional<std::int32_t> Send(std::string_view endpoint, std::span<const std::uint8_t> packet) = 0;
  // Whether the program's file is there to be started.
  virtual bool Installed(const std::filesystem::path& program) = 0;
  // Starts the program without waiting for it; false when it could not be started.
  virtual bool Start(const std::filesystem::path& program) = 0;
};

// The message of a companion whose program is not beside ours.
std::string CompanionNotInstalled(const Companion& companion);
// The message of a companion that is there but could not be started.
std::string CompanionStartFailure(const std::filesystem::path& program);

// The companion commands: the data go only to a companion that runs (the user starts it
// from the menu); a companion that fails to take them or to start is reported on the
// message button, and one that is not installed is named as the separate program it is.
class CompanionCommands {
 public:
  CompanionCommands(CompanionLink& link, std::filesystem::path programFolder)
      : link_(link), programFolder_(std::move(programFolder)) {}

  // Where its one-line messages go (the main window's message button); until set they are dropped.
  void SetMessages(ButtonMessages& messages) { messages_ = &messages; }

  void SendCurrents(const std::array<float, 6>& phasors);
  void SendLineData(const TComp& line);
  // "Protection &Calculator" and "&k0 calculator": starts the companion unless it runs.
  void Start(const Companion& companion);

 private:
  void Send(const Companion& companion, std::span<const std::uint8_t> payload);

  CompanionLink& link_;
  std::filesystem::path programFolder_;
  ButtonMessages* messages_ = &NoButtonMessages();
};

}  // namespace netprot
