/* Measures korvanex's relays: round trips of one byte and the bytes per
 * second of 4 MiB sent and echoed back, from a caller on a loopback TCP
 * connection to an echo behind korvanex's bridge (the fake dosbox in PATH)
 * and to an echo door on korvanex's terminal (--pty), against the same
 * caller and an echo on a plain loopback connection.
 *   relay KORVANEX DIR ECHO_DOOR   (DIR holds ECHO.COM; PATH finds the fake
 *                                   dosbox)
 * Prints: "bridge|terminal|direct ROUND_TRIP_US MIB_PER_S". */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "loopback.h"

enum { kRoundTrips = 2000, kBulk = 4 << 20 };

static void echo(int fd) {
  char buffer[65536];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
    for (ssize_t done = 0; done < got;) {
      ssize_t put = write(fd, buffer + done, (size_t)(got - done));
      if (put <= 0) _exit(0);
      done += put;
    }
  }
  _exit(0);
}

static void measure(const char* name, int caller) {
  char byte = 'x';
  /* The first round trip waits for the echo to be there. */
  if (write(caller, &byte, 1) != 1 || read(caller, &byte, 1) != 1) exit(1);
  double start = now();
  for (int i = 0; i < kRoundTrips; ++i) {
    if (write(caller, &byte, 1) != 1 || read(caller, &byte, 1) != 1) exit(1);
  }
  double round_trip = (now() - start) / kRoundTrips * 1e6;
  const double seconds = echo_bulk(caller, kBulk);
  double mib = kBulk / seconds / (1 << 20);
  printf("%s %.1f %.1f\n", name, round_trip, mib);
}

int main(int argc, char** argv) {
  if (argc != 4) return 1;
  signal(SIGPIPE, SIG_IGN);
  int board;
  int caller = connect_pair(&board);
  pid_t server = fork();
  if (server == 0) {
    close(caller);
    echo(board);
  }
  close(board);
  measure("direct", caller);
  close(caller);
  waitpid(server, NULL, 0);

  caller = connect_pair(&board);
  pid_t korvanex = fork();
  if (korvanex == 0) {
    close(caller);
    dup2(board, 7);
    execl(argv[1], argv[1], "--socket", "7", "--dosbox", argv[2], "--run",
          "ECHO", "GAP", "1", "2400", "C", "1", "30", "1", "A", (char*)NULL);
    _exit(127);
  }
  close(board);
  measure("bridge", caller);
  close(caller);
  int status;
  waitpid(korvanex, &status, 0);

  caller = connect_pair(&board);
  korvanex = fork();
  if (korvanex == 0) {
    close(caller);
    dup2(board, 7);
    execl(argv[1], argv[1], "--socket", "7", "--pty", "--run", argv[3], "GAP",
          "1", "2400", "C", "1", "30", "1", "A", (char*)NULL);
    _exit(127);
  }
  close(board);
  measure("terminal", caller);
  close(caller);
  waitpid(korvanex, &status, 0);
  return 0;
}
