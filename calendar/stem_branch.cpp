/*
 * Computes the place of a day or a year in the cycle of 60 and spells such an index out. The
 * remainders by 10 and 12 pick the stem and branch from parallel tables of characters and
 * romanised readings.
 */
#include "calendar/stem_branch.h"

#include <array>

namespace tovalin::calendar {

namespace {

constexpr std::array<const char*, 10> stems = {"甲", "乙", "丙", "丁", "戊",
                                               "己", "庚", "辛", "壬", "癸"};
constexpr std::array<const char*, 10> stem_readings = {"kinoe",     "kinoto",     "hinoe", "hinoto",
                                                       "tsuchinoe", "tsuchinoto", "kanoe", "kanoto",
                                                       "mizunoe",   "mizunoto"};
constexpr std::array<const char*, 12> branches = {"子", "丑", "寅", "卯", "辰", "巳",
                                                  "午", "未", "申", "酉", "戌", "亥"};
constexpr std::array<const char*, 12> branch_readings = {
    "ne", "ushi", "tora", "u", "tatsu", "mi", "uma", "hitsuji", "saru", "tori", "inu", "i"};

// Julian day number of 1970-01-01 (the sys_days epoch).
constexpr long long jdn_of_epoch = 2440588;

// Adding 60 before the second % keeps negative input in [0, 60): -1 gives 59.
int mod60(long long x) {
  return static_cast<int>((x % 60 + 60) % 60);
}

}  // namespace

int day_stem_branch(sys_days date) {
  // For 1970-01-01 the count is 0 and 2440588 + 49 leaves 17, which is 辛巳.
  return mod60(date.time_since_epoch().count() + jdn_of_epoch + 49);
}

int year_stem_branch(int year) {
  return mod60(static_cast<long long>(year) - 4);
}

// The index must not be negative, since the remainders are used directly as array positions.
std::string stem_branch_name(int index) {
  return std::string(stems[static_cast<std::size_t>(stem_of(index))]) +
         branches[static_cast<std::size_t>(branch_of(index))];
}

std::string stem_branch_reading(int index) {
  return std::string(stem_readings[static_cast<std::size_t>(stem_of(index))]) + "-" +
         branch_readings[static_cast<std::size_t>(branch_of(index))];
}

}  // namespace tovalin::calendar
