/* The floor of a C program for scripts/bench_whole_process.sh: libc alone,
   one line written. */
#include <stdio.h>

int main(void) {
  puts("hello");
  return 0;
}
