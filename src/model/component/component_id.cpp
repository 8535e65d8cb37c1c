/*
 * Makes a component's text ID from a local time and a counter, and reduces such an ID to a single
 * number that orders by date.
 */
#include "model/component/component_id.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <ctime>

namespace netprot {

IdTime SystemIdTime() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  // The reentrant call fills the caller's own buffer instead of one shared between threads.
  localtime_r(&seconds, &local);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // The C library counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,       local.tm_hour,
          local.tm_min,         local.tm_sec,     static_cast<int>(ms)};
}

std::string FormatComponentId(const IdTime& t, int counter) {
  std::string id;
  for (int n : {t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond}) {
    id += std::to_string(n);
    id += ' ';
  }
  id += std::to_string(counter);
  return id;
}

int IdToLong(std::string_view id) {
  if (id.size() < 9) return 0;
  long long parts[3] = {0, 0, 0};
  std::size_t at = 0;
  for (long long& part : parts) {
    while (at < id.size() && id[at] == ' ') ++at;
    const std::size_t start = at;
    while (at < id.size() && id[at] != ' ') ++at;
    int value = 0;
    const auto [end, error] = std::from_chars(id.data() + start, id.data() + at, value);
    // The whole word must be a number: "12a" or a value too large for int leaves the part at 0.
    if (error == std::errc{} && end == id.data() + at) part = value;
  }
  // "2024 3 5 7 8 9 10 12" gives 20240305. The sum is formed in long long, since a large first
  // word times 10000 would overflow int.
  const long long n = parts[0] * 10000 + parts[1] * 100 + parts[2];
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

}  // namespace netprot
