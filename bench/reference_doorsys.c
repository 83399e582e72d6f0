/* The floor for door type DOORSYS: the same 52-line DOOR.SYS and screen as
 * korvanex, with the sysop's names from a KORVANEX.CFG of three CR LF
 * lines, made with raw system calls. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Builds the whole door file in one static buffer, then puts it on disk with a single write. Both
   add and line append at used, so the order of the calls in main is the order of the lines in the
   file. The success message goes out only after the file has been written and closed. */
static char buffer[2048];
static size_t used;

static void add(const char* text, size_t length) {
  memcpy(buffer + used, text, length);
  used += length;
}

static void line(const char* text) {
  add(text, strlen(text));
  add("\r\n", 2);
}

int main(int argc, char** argv) {
  if (argc < 10) return 1;
  char config[512];
  int fd = open("KORVANEX.CFG", O_RDONLY);
  if (fd < 0) return 1;
  ssize_t size = read(fd, config, sizeof config);
  close(fd);
  if (size <= 0) return 1;
  /* The sysop's first and last names are the second and third lines. */
  const char* first = (const char*)memchr(config, '\n', (size_t)size) + 1;
  /* The bytes read carry no ending zero, so each search is bounded by what is left of size;
     first_end + 2 then steps over CR LF. */
  const char* first_end = memchr(first, '\r', (size_t)(config + size - first));
  const char* last = first_end + 2;
  const char* last_end = memchr(last, '\r', (size_t)(config + size - last));

  char com[] = "COMn:";
  com[3] = argv[2][0];
  line(com);
  line(argv[3]);
  line("8");
  line(argv[7]);
  line(argv[3]);
  line("Y");
  line("Y");
  line("Y");
  line("Y");
  add(argv[8], strlen(argv[8]));
  add(" ", 1);
  line(argv[9]);
  line("");
  line(PHONE);
  line(PHONE);
  line("");
  line(argv[5]);
  line("1");
  line("01/01/80");
  char seconds[16];
  snprintf(seconds, sizeof seconds, "%ld", 60L * (long)strtol(argv[6], 0, 10));
  line(seconds);
  line(argv[6]);
  line(argv[4][0] == 'N' ? "NG" : "GR");
  static const char* const middle[] = {
      "23", "N", "1", "1", "01/01/99", "1", "Z", "0", "0", "0", "999999",
      "01/01/80", "C:\\", "C:\\"};
  for (size_t i = 0; i < sizeof middle / sizeof middle[0]; ++i) {
    line(middle[i]);
  }
  add(first, (size_t)(first_end - first));
  add(" ", 1);
  add(last, (size_t)(last_end - last));
  add("\r\n", 2);
  add(argv[8], strlen(argv[8]));
  add(" ", 1);
  line(argv[9]);
  static const char* const end[] = {
      "00:00", "N",     "N",    "Y", "7",    "0", "01/01/80", "00:00",
      "00:00", "9999", "0",    "0", "0",    "None", "0",     "0"};
  for (size_t i = 0; i < sizeof end / sizeof end[0]; ++i) line(end[i]);

  fd = open("DOOR.SYS", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  /* A short write counts as a failure too. */
  if (fd < 0 || write(fd, buffer, used) != (ssize_t)used || close(fd) != 0)
    return 1;
  static const char screen[] =
      "KORVANEX Successfully Generated DOOR.SYS File\r\n\r\n";
  return write(1, screen, sizeof screen - 1) == sizeof screen - 1 ? 0 : 1;
}
