/* The floor for door type WILDCAT: the same CALLINFO.BBS and screen as
 * korvanex, made with raw system calls and the C library's local time. */
#include <fcntl.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* Takes the local time once, turns it into a date and a date-with-time text, and appends these
   with the door line's arguments to a static buffer. The buffer becomes the file in one write, and
   the message follows only if that worked. */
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

static void two_digits(char* out, int value) {
  out[0] = (char)('0' + value / 10 % 10);
  out[1] = (char)('0' + value % 10);
}

int main(int argc, char** argv) {
  static const char* const speeds[] = {"1", "2", "0"};
  static const char* const ports[] = {"COM1", "COM1", "COM2", "COM3", "COM4"};
  if (argc < 10) return 1;

  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm local;
  localtime_r(&now.tv_sec, &local);
  int hour = local.tm_hour, minute = local.tm_min;
  /* The minute is rounded up only from second 59.5 on: 10:58:59.6 gives 10:59, and 10:59:59.6
     carries into the hour as 11:00. */
  if (now.tv_nsec >= 500000000 && local.tm_sec == 59 && ++minute == 60) {
    minute = 0;
    ++hour;
  }
  char date[9] = "mm/dd/yy", stamp[15] = "mm/dd/yy hh:mm";
  two_digits(date, local.tm_mon + 1);
  two_digits(date + 3, local.tm_mday);
  /* tm_year counts from 1900, so 2025 is 125 and gives 25. */
  two_digits(date + 6, local.tm_year % 100);
  /* Eight bytes leave out the ending zero of date, which would cut stamp short. */
  memcpy(stamp, date, 8);
  two_digits(stamp + 9, hour);
  two_digits(stamp + 12, minute);

  add(argv[8]);
  add(" ");
  line(argv[9]);
  /* Three characters such as 300 give 1, a leading 1 as in 1200 gives 2, and other speeds such as
     2400 give 0. */
  line(speeds[strlen(argv[3]) == 3 ? 0 : argv[3][0] == '1' ? 1 : 2]);
  line("Earth");
  line("100");
  line(argv[6]);
  line(argv[4][0] == 'N' ? "MONO" : "COLOR");
  line("\003");
  line("13");
  line("20");
  line("22:28");
  line("22:26");
  line("ABCDEFGHYZ");
  line("0");
  line("1000");
  line("9999");
  line("9999");
  line(PHONE);
  line(stamp);
  line("NOVICE");
  line("N");
  line(date);
  line("333");
  line("23");
  line("13");
  line("3");
  line("9999");
  line("8");
  line(argv[2][0] == '0' ? "LOCAL" : "REMOTE");
  /* The digit is the index, so the port must be 0 to 4; local port 0 is also named COM1. */
  line(ports[argv[2][0] - '0']);
  line("01/03/87");
  int fd = open("CALLINFO.BBS", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0 || write(fd, buffer, used) != (ssize_t)used || close(fd) != 0)
    return 1;
  static const char screen[] =
      "KORVANEX Successfully Generated CALLINFO.BBS File\r\n\r\n";
  return write(1, screen, sizeof screen - 1) == sizeof screen - 1 ? 0 : 1;
}
