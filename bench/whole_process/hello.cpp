// The floor of a C++ program for scripts/bench_whole_process.sh: libstdc++
// linked dynamically, as tovalin-cli links it, and one line through
// iostream (whose initialisation every program including <iostream> runs).
#include <iostream>

int main() {
  std::cout << "hello\n";
  return 0;
}
