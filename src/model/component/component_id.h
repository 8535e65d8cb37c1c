#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace netprot {

// The local date and time a component ID is made from.
struct IdTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// Where the diagram takes the time of new IDs from; tests hand in a fixed clock.
using IdClock = std::function<IdTime()>;
IdTime SystemIdTime();

// Year, month, day, hour, minute, second, millisecond and the counter as decimal numbers
// separated by single blanks: "2024 3 5 7 8 9 10 12".
std::string FormatComponentId(const IdTime& time, int counter);

// The first three numbers of an ID as year * 10000 + month * 100 + day; 0 for an ID of
// fewer than 9 characters. A word that is not a number counts 0; the result saturates.
int IdToLong(std::string_view id);

}  // namespace netprot
