/* The floor for --run: the same DOOR.SYS as korvanex writes for type GAP,
 * "--run DOOR" before the door line, then the door started in a process
 * group of its own, waited for, the file removed and the door's status
 * given, with raw system calls and no screen. */
#include <fcntl.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

static char buffer[1024];
static size_t used;

static void add(const char* text) {
  size_t length = strlen(text);
  memcpy(buffer + used, text, length);
  used += length;
}

static void line(const char* text) {
  add(text);
  add("\r\n");
}

int main(int argc, char** argv, char** environment) {
  static const char* const ports[] = {"COM0:", "COM1:", "COM2:", "COM3:",
                                      "COM4:"};
  if (argc < 12 || strcmp(argv[1], "--run") != 0) return 1;
  const char* door = argv[2];
  argv += 2;
  argc -= 2;
  line(ports[argv[2][0] - '0']);
  line(argv[3]);
  line("8");
  line("1");
  line("N");
  line("Y");
  line("N");
  line("Y");
  line("Y");
  add(argv[8]);
  add(" ");
  line(argv[9]);
  line(" ");
  line(PHONE);
  line(PHONE);
  line("KLAXONBRIDGE");
  line("0");
  line("0");
  line("01/01/80");
  line("3480");
  line(argv[6]);
  line(argv[4][0] == 'N' ? "NO" : "GR");
  line("23");
  line("N");
  line("1");
  line("1");
  line("01/01/99");
  line("2");
  line("N");
  line("0");
  line("0");
  line("0");
  line("999999");
  line(" ");
  int fd = open("DOOR.SYS", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0 || write(fd, buffer, used) != (ssize_t)used || close(fd) != 0)
    return 1;
  pid_t child = fork();
  if (child < 0) return 126;
  if (child == 0) {
    setpgid(0, 0);
    char* const door_argv[] = {(char*)door, NULL};
    execve(door, door_argv, environment);
    _exit(126);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return 1;
  if (unlink("DOOR.SYS") != 0) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
