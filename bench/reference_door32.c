/* The floor for door type DOOR32: the same DOOR32.SYS and screen as
 * korvanex for a telnet caller, "--socket N" before the door line, made
 * with raw system calls. */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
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

static void name(int argc, char** argv) {
  add(argv[8]);
  for (int i = 9; i < argc; ++i) {
    add(" ");
    add(argv[i]);
  }
  add("\r\n");
}

int main(int argc, char** argv) {
  if (argc < 3 || strcmp(argv[1], "--socket") != 0) return 1;
  const char* socket = argv[2];
  argv += 2;
  argc -= 2;
  if (argc < 9) return 1;
  struct stat info;
  if (fstat(atoi(socket), &info) != 0 || !S_ISSOCK(info.st_mode)) return 1;
  line("2");
  line(socket);
  line(argv[3]);
  line("KORVANEX");
  line("1");
  name(argc, argv);
  name(argc, argv);
  line(argv[5]);
  line(argv[6]);
  line(argv[4][0] == 'N' ? "0" : "1");
  line(argv[7]);
  int fd = open("DOOR32.SYS", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0 || write(fd, buffer, used) != (ssize_t)used || close(fd) != 0)
    return 1;
  static const char screen[] =
      "KORVANEX Successfully Generated DOOR32.SYS File\r\n\r\n";
  return write(1, screen, sizeof screen - 1) == sizeof screen - 1 ? 0 : 1;
}
