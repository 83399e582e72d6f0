/* Runs a program with one end of a socket pair as descriptor 7, as a
 * telnet board hands a door its caller, and the other end held open. */
#include <sys/socket.h>
#include <unistd.h>

int main(int argc, char** argv) {
  int ends[2];
  if (argc < 2 || socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0 ||
      dup2(ends[0], 7) != 7) {
    return 1;
  }
  execvp(argv[1], argv + 1);
  return 127;
}
