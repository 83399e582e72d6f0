/* The two relay benchmarks' shared measure: size bytes written to caller
 * by a child while the parent reads the echo back; the seconds that took.
 * Exits with 1 when the echo ends early. */
#ifndef KORVANEX_BENCH_ECHO_BULK_H_
#define KORVANEX_BENCH_ECHO_BULK_H_

#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

static double echo_bulk(int caller, size_t size) {
  char* out = malloc(size);
  char in[65536];
  if (out == NULL) exit(1);
  memset(out, 'y', size);
  double start = now();
  pid_t writer = fork();
  if (writer == 0) {
    for (size_t done = 0; done < size;) {
      ssize_t put = write(caller, out + done, size - done);
      if (put <= 0) _exit(1);
      done += (size_t)put;
    }
    _exit(0);
  }
  for (size_t got = 0; got < size;) {
    ssize_t n = read(caller, in, sizeof in);
    if (n <= 0) exit(1);
    got += (size_t)n;
  }
  waitpid(writer, NULL, 0);
  free(out);
  return now() - start;
}

#endif /* KORVANEX_BENCH_ECHO_BULK_H_ */
