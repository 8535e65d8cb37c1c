/*
 * Checks the bytes handed to two separate calculator programs and the rules for sending to them
 * and starting them. The message builders are tested first on their own: a fixed block of floats
 * for currents, and length-prefixed texts at fixed offsets for line data. The command tests then
 * put a recording link in place of the real one, so no process is contacted or launched. Each sets
 * the link's answers, runs a command, and compares what the link recorded with the messages that
 * reached the host.
 */
#include "app/companion_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "model/component/component.h"
#include "model/component/component_label.h"
#include "program_diagram_fixture.h"

namespace netprot {
namespace {

// Reads a text stored as a length byte followed by that many characters: 3, '0', '.', '1' gives
// "0.1". Nothing is bounds-checked, so the whole text must lie inside the span.
std::string TextAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::string(reinterpret_cast<const char*>(bytes.data() + at + 1), bytes[at]);
}

// Assembles the value from the lowest byte up, so the result doesn't depend on the byte order of
// the machine running the test: 00 00 C0 3F gives 0x3FC00000, which is 1.5. The memcpy keeps the
// bit pattern, where a cast would convert the integer's value.
float FloatAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t bits = 0;
  for (int k = 0; k < 4; ++k) bits |= static_cast<std::uint32_t>(bytes[at + k]) << (8 * k);
  float value = 0;
  std::memcpy(&value, &bits, 4);
  return value;
}

TEST(CompanionMessageTest, CurrentsAreSixLittleEndianSingles) {
  const CurrentsMessage message = MakeCurrentsMessage({1.5f, -30.0f, 2.0f, 90.0f, 0.25f, 210.0f});
  EXPECT_EQ(message.size(), 24u);
  EXPECT_EQ(message[0], 0x00);
  EXPECT_EQ(message[3], 0x3F);  // 1.5f = 0x3FC00000
  EXPECT_EQ(message[2], 0xC0);
  const float expected[] = {1.5f, -30.0f, 2.0f, 90.0f, 0.25f, 210.0f};
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(FloatAt(message, 4 * k), expected[k]) << k;
  EXPECT_EQ(MakeCurrentsMessage({}), CurrentsMessage{});  // no results: six zeros

  // The packet puts eight bytes before the message: 2 and then the message length, 24, each as
  // four bytes with the lowest first. 8 + 24 makes 32.
  const std::vector<std::uint8_t> packet = CompanionPacket(message);
  ASSERT_EQ(packet.size(), 32u);
  EXPECT_EQ(std::vector<std::uint8_t>(packet.begin(), packet.begin() + 8),
            (std::vector<std::uint8_t>{2, 0, 0, 0, 24, 0, 0, 0}));
  EXPECT_TRUE(std::equal(message.begin(), message.end(), packet.begin() + 8));
}

class CompanionTest : public testing::ProgramDiagramTest {
 protected:
  // The six values all differ, so a parameter written to the wrong place in the message shows up.
  // Parameters count from 1, the array from 0.
  TComp& Line() {
    TComp& line = Place("Trline_d", 100, 100);
    const float values[] = {0.1f, 0.0f, 0.4f, 12.0f, 0.3f, 1.25f};
    for (int p = 1; p <= 6; ++p) line.PutPar(p, values[p - 1]);
    return line;
  }
};

TEST_F(CompanionTest, LineDataHoldSixShortStringsAtFixedOffsets) {
  TComp& line = Line();
  const std::string label = "North feeder line from A to B, circuit 2";  // 40 characters
  line.PutLabel(label);
  // Five number fields of 17 bytes (a length byte and 16 for text) start at 0, 17, 34, 51 and 68.
  // The label field at 85 has a length byte and 32 characters, which ends the message at 118. The
  // fields take parameters 1, 3, 5, 6 and 4 in that order; parameter 2 is not among the texts
  // checked.
  const LineDataMessage message = MakeLineDataMessage(line);
  EXPECT_EQ(message.size(), 118u);
  EXPECT_EQ(message[0], 3);
  EXPECT_EQ(std::string(message.begin() + 1, message.begin() + 4), "0.1");
  EXPECT_EQ(TextAt(message, 17), "0.4");
  EXPECT_EQ(TextAt(message, 34), "0.3");
  EXPECT_EQ(TextAt(message, 51), "1.25");
  EXPECT_EQ(TextAt(message, 68), "12");
  // The 40-character label is cut to the 32 that fit, and the length byte gives the cut length.
  EXPECT_EQ(message[85], 32);
  EXPECT_EQ(TextAt(message, 85), label.substr(0, 32));
  // Unused bytes are zero.
  for (std::size_t at : {4u, 16u, 21u, 33u}) EXPECT_EQ(message[at], 0) << at;
}

// Stands in for the link to the other programs: it notes each call and answers from the public
// fields. By default everything is running, installed and startable, and a send returns 0, so a
// test changes just the answer it is about.
class RecordingLink final : public CompanionLink {
 public:
  bool Running(std::string_view endpoint) override {
    asked.emplace_back(endpoint);
    return running;
  }
  std::optional<std::int32_t> Send(std::string_view endpoint, std::span<const std::uint8_t> packet) override {
    sent.emplace_back(endpoint);
    packets.emplace_back(packet.begin(), packet.end());
    return answer;
  }
  bool Installed(const std::filesystem::path& program) override {
    return std::find(missing.begin(), missing.end(), program) == missing.end();
  }
  // The attempt is recorded even when the answer is a failure.
  bool Start(const std::filesystem::path& program) override {
    started.push_back(program);
    return startable;
  }
  bool running = true;
  bool startable = true;
  std::vector<std::filesystem::path> missing;  // programs not installed
  std::optional<std::int32_t> answer = 0;
  std::vector<std::string> asked;
  std::vector<std::string> sent;
  std::vector<std::vector<std::uint8_t>> packets;
  std::vector<std::filesystem::path> started;
};

TEST_F(CompanionTest, DataGoOnlyToARunningCompanionAndAFailureShowsOnTheMessageButton) {
  RecordingLink link;
  CompanionCommands companions(link, "/opt/netprot");
  companions.SetMessages(messages);
  TComp& line = Line();

  companions.SendLineData(line);
  companions.SendCurrents({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(link.sent, (std::vector<std::string>{"TKelmuForm", "TDravoForm"}));
  ASSERT_EQ(link.packets.size(), 2u);
  EXPECT_EQ(link.packets[0].size(), 8u + 118u);
  // Byte 4 is the low byte of the length in the packet header.
  EXPECT_EQ(link.packets[0][4], 118);
  EXPECT_EQ(link.packets[1].size(), 8u + 24u);
  EXPECT_TRUE(host.messages.empty());

  // A companion that is not running gets nothing and is no fault.
  link.running = false;
  companions.SendLineData(line);
  // The count is still 2 from the sends above, so this one never reached the link.
  EXPECT_EQ(link.sent.size(), 2u);
  EXPECT_TRUE(host.messages.empty());

  // A negative result, or none at all, is reported.
  link.running = true;
  for (const std::optional<std::int32_t> answer : {std::optional<std::int32_t>(-1), std::optional<std::int32_t>()}) {
    // Cleared on each pass, so that the single message expected belongs to this answer.
    host.messages.clear();
    link.answer = answer;
    companions.SendCurrents({});
    EXPECT_EQ(host.messages, std::vector<std::string>{"probl     OK"});
  }
}

TEST_F(CompanionTest, AStartRunsTheProgramBesideOursOnlyWhenItIsNotRunning) {
  RecordingLink link;
  CompanionCommands companions(link, "/opt/netprot");
  companions.SetMessages(messages);
  companions.Start(kK0Calculator);
  EXPECT_TRUE(link.started.empty());

  link.running = false;
  companions.Start(kK0Calculator);
  companions.Start(kDifferentialCalculator);
  EXPECT_EQ(link.started, (std::vector<std::filesystem::path>{"/opt/netprot/kelmutin", "/opt/netprot/dravotin"}));
  EXPECT_TRUE(host.messages.empty());

  link.startable = false;
  companions.Start(kDifferentialCalculator);
  EXPECT_EQ(host.messages, std::vector<std::string>{"Cannot start \"/opt/netprot/dravotin\"     OK"});
}

// A companion whose program is not beside ours is not started, and the message names it as
// the separate program it is rather than a path that cannot start.
TEST_F(CompanionTest, ACompanionNotInstalledIsNamedAsASeparateProgram) {
  RecordingLink link;
  // With the default of a running companion, Start would launch nothing anyway and the check for a
  // missing program would go untested.
  link.running = false;
  link.missing = {"/opt/netprot/kelmutin", "/opt/netprot/dravotin"};
  CompanionCommands companions(link, "/opt/netprot");
  companions.SetMessages(messages);
  companions.Start(kK0Calculator);
  companions.Start(kDifferentialCalculator);
  // The link would have accepted a start, so the empty list shows that none was attempted.
  EXPECT_TRUE(link.started.empty());
  EXPECT_EQ(host.messages,
            (std::vector<std::string>{
                "The earth-return factor calculator (kelmutin) is a separate program and is not installed     OK",
                "The differential protection calculator (dravotin) is a separate program and is not installed     OK"}));
}

}  // namespace
}  // namespace netprot
