#pragma once

#include <QString>

#include "app/companion_messages.h"

namespace netprot {

// The companions reached through local sockets, started as programs of their own (never
// through a shell, with no arguments).
class QtCompanionLink final : public CompanionLink {
 public:
  bool Running(std::string_view endpoint) override;
  std::optional<std::int32_t> Send(std::string_view endpoint, std::span<const std::uint8_t> packet) override;
  bool Installed(const std::filesystem::path& program) override;
  bool Start(const std::filesystem::path& program) override;
};

// Whether a top-level window of the class (its name without namespace, compared without
// regard to case) shows the caption.
bool TopLevelWindowExists(std::string_view className, const QString& caption);

}  // namespace netprot
