/* The floor for door type SFDOORS: the same SFDOORS.DAT and screen as
 * korvanex, made with raw system calls; minutes above 546 are written as
 * 546. */
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

/* Puts the door line's arguments and fixed values into a static buffer in file order, then writes
   it out at once and reports success. The minutes are settled first because two lines of the file
   carry them. */
static char buffer[1024];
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
  const int local = argv[2][0] == '0';
  long minutes = 0;
  for (const char* digit = argv[6]; *digit != '\0'; ++digit) {
    minutes = minutes * 10 + (*digit - '0');
  }
  /* The number is used only to compare: 600 is written as 546, while 546 or less keeps the
     argument's own text. */
  const char* told = minutes > 546 ? "546" : argv[6];
  line("1");
  add(argv[8], strlen(argv[8]));
  add(" ", 1);
  line(argv[9]);
  line("");
  line(argv[8]);
  line(local ? "0" : argv[3]);
  line(argv[2]);
  line(told);
  line("0");
  line("C:\\");
  line(argv[4][0] == 'N' ? "FALSE" : "TRUE");
  line(argv[5]);
  line("0");
  line("0");
  line(told);
  line("0");
  line("0");
  line("FALSE");
  line("FALSE");
  line("FALSE");
  line(argv[3]);
  line("FALSE");
  line("0");
  line("0");
  line(argv[7]);
  for (int i = 0; i < 6; ++i) line("0");
  line(PHONE);
  line("");

  int fd = open("SFDOORS.DAT", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0 || write(fd, buffer, used) != (ssize_t)used || close(fd) != 0)
    return 1;
  static const char screen[] =
      "KORVANEX Successfully Generated SFDOORS.DAT File\r\n\r\n";
  return write(1, screen, sizeof screen - 1) == sizeof screen - 1 ? 0 : 1;
}
