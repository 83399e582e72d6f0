/* The floor for door type BBSDEV: the same BBSDEV.DRP and screen as
 * korvanex for a remote caller without a socket, with a KORVANEX.CFG of
 * three lines, made with raw system calls: the names read from the file,
 * the time the caller must leave worked out from the clock in UTC. */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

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

static void digits(long value, int width) {
  char text[8];
  for (int at = width - 1; at >= 0; --at) {
    text[at] = (char)('0' + value % 10);
    value /= 10;
  }
  add(text, (size_t)width);
}

/* YYYY-MM-DDTHH:MM:SSZ of seconds since 1970, by whole 400-year eras. */
static void utc(long long seconds) {
  long long days = seconds / 86400;
  long in_day = (long)(seconds % 86400);
  days += 719468;
  long long era = days / 146097;
  long long day_of_era = days - era * 146097;
  long long year_of_era = (day_of_era - day_of_era / 1460 +
                           day_of_era / 36524 - day_of_era / 146096) / 365;
  long long day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  long long month_shifted = (5 * day_of_year + 2) / 153;
  long day = (long)(day_of_year - (153 * month_shifted + 2) / 5 + 1);
  long month = (long)(month_shifted < 10 ? month_shifted + 3 : month_shifted - 9);
  long year = (long)(year_of_era + era * 400 + (month <= 2));
  digits(year, 4);
  add("-", 1);
  digits(month, 2);
  add("-", 1);
  digits(day, 2);
  add("T", 1);
  digits(in_day / 3600, 2);
  add(":", 1);
  digits(in_day / 60 % 60, 2);
  add(":", 1);
  digits(in_day % 60, 2);
  add("Z\r\n", 3);
}

int main(int argc, char** argv) {
  if (argc < 9) return 1;
  static char config[4096];
  int fd = open("KORVANEX.CFG", O_RDONLY);
  if (fd < 0) return 1;
  ssize_t size = read(fd, config, sizeof config - 1);
  close(fd);
  if (size <= 0) return 1;
  /* Three items, each ended by CR LF. */
  char* item[3];
  char* at = config;
  for (int i = 0; i < 3; ++i) {
    char* end = strstr(at, "\r\n");
    if (end == NULL) return 1;
    *end = '\0';
    item[i] = at;
    at = end + 2;
  }
  char name[256] = "";
  strcat(name, argv[8]);
  for (int i = 9; i < argc; ++i) {
    strcat(name, " ");
    strcat(name, argv[i]);
  }
  line("1.0");
  line(argv[2][0] == '0' ? "local" : "stdio");
  line("");
  line(name);
  line(name);
  line("80");
  line("25");
  line(argv[4][0] == 'N' ? "N" : "Y");
  line("N");
  line("");
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  utc((long long)now.tv_sec + atol(argv[6]) * 60);
  line("IBM437");
  line("en-US");
  line("KORVANEX");
  line(item[0]);
  add(item[1], strlen(item[1]));
  add(" ", 1);
  line(item[2]);
  line(argv[5]);
  line(argv[7]);
  line("N");
  fd = open("BBSDEV.DRP", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0 || write(fd, buffer, used) != (ssize_t)used || close(fd) != 0)
    return 1;
  static const char screen[] =
      "KORVANEX Successfully Generated BBSDEV.DRP File\r\n\r\n";
  return write(1, screen, sizeof screen - 1) == sizeof screen - 1 ? 0 : 1;
}
