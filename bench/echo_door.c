/* Stands in for a door on its standard streams in the relay benchmark:
 * echoes every byte of standard input to standard output until either
 * ends (on korvanex's terminal, EIO once korvanex closes it). */
#include <unistd.h>

int main(void) {
  char buffer[65536];
  for (ssize_t got; (got = read(0, buffer, sizeof buffer)) > 0;) {
    for (ssize_t done = 0; done < got;) {
      ssize_t put = write(1, buffer + done, (size_t)(got - done));
      if (put <= 0) return 0;
      done += put;
    }
  }
  return 0;
}
