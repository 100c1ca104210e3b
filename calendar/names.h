#pragma once
// A name in Japanese and its English equivalent (for --lang en).

namespace tovalin::calendar {

struct name_pair {
  const char* ja;
  const char* en;
};

}  // namespace tovalin::calendar
