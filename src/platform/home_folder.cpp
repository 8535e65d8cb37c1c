/*
 * Finds the folders that file dialogs and quick files use, all resting on HomeFolder, which tries
 * the environment, then the user database, then the root.
 */
#include "platform/home_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/cp1252.h"

namespace netprot {

std::filesystem::path HomeFolder() {
  // An empty HOME counts as unset.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
  return "/";
}

std::filesystem::path DialogStartFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  // With the error code, a path that cannot be examined leads to the home folder and throws no
  // filesystem error.
  if (!folder.empty() && std::filesystem::is_directory(folder, ec)) return folder;
  return HomeFolder();
}

std::filesystem::path QuickFileFolder() { return HomeFolder() / "netprot"; }

bool MakeQuickFileFolder(std::string& error) {
  const std::filesystem::path folder = QuickFileFolder();
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  // Creates missing parent folders as well.
  std::filesystem::create_directories(folder, ec);
  if (!ec && std::filesystem::is_directory(folder, ec)) return true;
  error = "Cannot make the folder \"" + Utf8ToCp1252(folder.string()) + "\": " + (ec ? ec.message() : "not a folder");
  return false;
}

}  // namespace netprot
