/* What the two relay benchmarks share: the monotonic clock, a listener and
 * a connected pair on loopback, and the bulk echo they time. */
#ifndef KORVANEX_BENCH_LOOPBACK_H_
#define KORVANEX_BENCH_LOOPBACK_H_

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

static void no_delay(int fd) {
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

/* Listens on 127.0.0.1, on a port the system picks, given in *port. */
static int listen_on_loopback(int* port) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  struct sockaddr_in address = {0};
  socklen_t size = sizeof address;
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener, (struct sockaddr*)&address, sizeof address);
  listen(listener, 1);
  getsockname(listener, (struct sockaddr*)&address, &size);
  *port = ntohs(address.sin_port);
  return listener;
}

/* A connected pair on loopback, both ends without delay: returns the
 * caller's end; *board is the accepted one. */
static int connect_pair(int* board) {
  int port;
  int listener = listen_on_loopback(&port);
  struct sockaddr_in address = {0};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons((unsigned short)port);
  int caller = socket(AF_INET, SOCK_STREAM, 0);
  connect(caller, (struct sockaddr*)&address, sizeof address);
  *board = accept(listener, NULL, NULL);
  close(listener);
  no_delay(caller);
  no_delay(*board);
  return caller;
}

/* size bytes written to caller by a child while the parent reads the echo
 * back; the seconds that took. Exits with 1 when the echo ends early. */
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

#endif /* KORVANEX_BENCH_LOOPBACK_H_ */
