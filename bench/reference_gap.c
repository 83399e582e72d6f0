/* The floor for door type GAP: the same DOOR.SYS and screen as korvanex, made
 * with raw system calls and no checks beyond the ones a write needs. */
#include <fcntl.h>
#include <string.h>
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

int main(int argc, char** argv) {
  static const char* const ports[] = {
      "CON:", "COM1:", "COM2:", "COM3:", "COM4:"};
  if (argc < 10) return 1;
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
  static const char screen[] =
      "KORVANEX Successfully Generated DOOR.SYS File\r\n\r\n";
  return write(1, screen, sizeof screen - 1) == sizeof screen - 1 ? 0 : 1;
}
