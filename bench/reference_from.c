/* The floor for reading the board's own file: the same DORINFOn.DEF and
 * screen as korvanex for "--from DOOR.SYS DORINFO" with a 52-line DOOR.SYS
 * of a remote caller and no KORVANEX.CFG, made with raw system calls: the
 * port, speed, node, name, security, minutes, graphics and sysop taken
 * from their lines, the board name built in once KORVANEX.CFG is found
 * missing. */
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

static char buffer[1024];
static size_t used;

static void add(const char* text, size_t length) {
  memcpy(buffer + used, text, length);
  used += length;
}

static void line(const char* text, size_t length) {
  add(text, length);
  add("\r\n", 2);
}

int main(void) {
  static char file[65536];
  int fd = open("DOOR.SYS", O_RDONLY);
  if (fd < 0) return 1;
  ssize_t size = read(fd, file, sizeof file);
  close(fd);
  if (size <= 0) return 1;
  /* Lines 1 to 52, each without its CR LF. */
  const char* start[53];
  size_t length[53];
  const char* at = file;
  for (int n = 1; n <= 52; ++n) {
    const char* end = memchr(at, '\n', (size_t)(file + size - at));
    if (end == NULL) return 1;
    start[n] = at;
    length[n] = (size_t)(end - at) - 1;
    at = end + 1;
  }
  /* The names come from KORVANEX.CFG first; the road has none. */
  fd = open("KORVANEX.CFG", O_RDONLY);
  if (fd >= 0) return 1;
  line("Brindlemoor", 11);
  const char* blank = memchr(start[35], ' ', length[35]);
  line(start[35], (size_t)(blank - start[35]));
  line(blank + 1, (size_t)(start[35] + length[35] - blank - 1));
  line(start[1], length[1] - 1); /* COMn: without the colon */
  add(start[2], length[2]);
  line(" BAUD,N,8,1", 11);
  line("0", 1);
  blank = memchr(start[10], ' ', length[10]);
  line(start[10], (size_t)(blank - start[10]));
  line(blank + 1, (size_t)(start[10] + length[10] - blank - 1));
  line("", 0);
  line(start[20][0] == 'N' ? "0" : "1", 1);
  line(start[15], length[15]);
  line(start[19], length[19]);

  char name[] = "DORINFOn.DEF";
  name[7] = start[4][0];
  fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0 || write(fd, buffer, used) != (ssize_t)used || close(fd) != 0)
    return 1;
  char screen[] = "KORVANEX Successfully Generated DORINFOn.DEF File\r\n\r\n";
  screen[39] = start[4][0];
  return write(1, screen, sizeof screen - 1) == sizeof screen - 1 ? 0 : 1;
}
