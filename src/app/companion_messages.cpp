/*
 * Packs phase currents and line data into fixed byte layouts and passes them to a companion
 * process through a CompanionLink. The public senders build a payload; the private Send frames it
 * with CompanionPacket and judges the reply. Start launches a companion that does not run yet. No
 * running state is kept between calls, so every send or start asks the link afresh.
 */
#include "app/companion_messages.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "model/component/component.h"
#include "model/component/component_label.h"
#include "model/ports/message_button.h"
#include "model/text/number_text.h"

namespace netprot {

namespace {

constexpr std::size_t kShortTextField = 17;  // length byte and 16 characters
constexpr std::size_t kLabelCapacity = 32;

void PutLittleEndian32(std::uint8_t* at, std::uint32_t value) {
  // Shifting instead of copying memory gives the same byte order on any host: 118 goes out as
  // 0x76, 0, 0, 0.
  for (int k = 0; k < 4; ++k) at[k] = static_cast<std::uint8_t>(value >> (8 * k));
}

// A length byte, at most `capacity` characters of the text; the rest stays zero.
void PutShortText(std::uint8_t* at, std::string_view text, std::size_t capacity) {
  const std::size_t length = std::min(text.size(), capacity);
  // The length has to fit this one byte, so a capacity above 255 would break the layout.
  at[0] = static_cast<std::uint8_t>(length);
  std::memcpy(at + 1, text.data(), length);
}

}  // namespace

CurrentsMessage MakeCurrentsMessage(const std::array<float, 6>& phasors) {
  CurrentsMessage message{};
  for (std::size_t k = 0; k < phasors.size(); ++k)
    PutLittleEndian32(message.data() + 4 * k, std::bit_cast<std::uint32_t>(phasors[k]));
  return message;
}

LineDataMessage MakeLineDataMessage(const TComp& line) {
  LineDataMessage message{};
  // The fields carry no numbers, only positions, so this order is part of the layout.
  constexpr int kParameters[] = {1, 3, 5, 6, 4};
  std::uint8_t* at = message.data();
  for (const int p : kParameters) {
    PutShortText(at, FloatToText12(line.GetPar(p)), kShortTextField - 1);
    at += kShortTextField;
  }
  // Five fields of 17 bytes end at offset 85; the label's length byte and 32 characters fill the
  // remaining 33 of the 118.
  PutShortText(at, line.GetLabel().Caption(), kLabelCapacity);
  return message;
}

std::vector<std::uint8_t> CompanionPacket(std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> packet(8 + payload.size());
  PutLittleEndian32(packet.data(), kCompanionDataKind);
  PutLittleEndian32(packet.data() + 4, static_cast<std::uint32_t>(payload.size()));
  std::copy(payload.begin(), payload.end(), packet.begin() + 8);
  return packet;
}

std::string CompanionNotInstalled(const Companion& companion) {
  return std::string(companion.title) + " (" + std::string(companion.program) +
         ") is a separate program and is not installed";
}

std::string CompanionStartFailure(const std::filesystem::path& program) {
  return "Cannot start \"" + program.string() + "\"";
}

void CompanionCommands::SendCurrents(const std::array<float, 6>& phasors) {
  Send(kDifferentialCalculator, MakeCurrentsMessage(phasors));
}

void CompanionCommands::SendLineData(const TComp& line) { Send(kK0Calculator, MakeLineDataMessage(line)); }

void CompanionCommands::Send(const Companion& companion, std::span<const std::uint8_t> payload) {
  // A companion that does not run is passed over without a message; only a failed exchange is
  // reported.
  if (!link_.Running(companion.endpoint)) return;
  const std::optional<std::int32_t> result = link_.Send(companion.endpoint, CompanionPacket(payload));
  if (!result || *result < 0) messages_->Show(kCompanionProblem);
}

void CompanionCommands::Start(const Companion& companion) {
  if (link_.Running(companion.endpoint)) return;
  const std::filesystem::path program = programFolder_ / companion.program;
  if (!link_.Installed(program))
    messages_->Show(CompanionNotInstalled(companion));
  else if (!link_.Start(program))
    messages_->Show(CompanionStartFailure(program));
}

}  // namespace netprot
