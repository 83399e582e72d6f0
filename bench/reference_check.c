/* The floor for --check: the same report as korvanex for "--check
 * DOOR.SYS" on the 52-line DOOR.SYS of a remote caller, made with raw
 * system calls and read by the rules of --from: the kind found from the
 * name in any letter case, a byte-order mark skipped and a Ctrl-Z the end,
 * each line read free of control bytes and trimmed of blanks, the number
 * lines digits only; then the values a door gets printed, each misread the
 * kits were measured making looked for (line 1's form, the line count and
 * line 36, the speed on line 5, the seconds on line 18 against line 19,
 * the password line), and the note of the upper-case name. */
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

static char out[2048];
static size_t used;

static void add(const char* text, size_t length) {
  memcpy(out + used, text, length);
  used += length;
}

static void text(const char* words) { add(words, strlen(words)); }

static int digits_only(const char* at, size_t length) {
  if (length == 0) return 0;
  for (size_t i = 0; i < length; ++i) {
    if (at[i] < '0' || at[i] > '9') return 0;
  }
  return 1;
}

/* The name in any letter case is one of the kinds. */
static int is_kind(const char* name) {
  static const char* const kinds[] = {"DOOR32.SYS",   "DOOR.SYS",
                                      "CHAIN.TXT",    "CALLINFO.BBS",
                                      "SFDOORS.DAT",  "TRIBBS.SYS",
                                      "BBSDEV.DRP"};
  for (size_t k = 0; k < sizeof kinds / sizeof kinds[0]; ++k) {
    size_t i = 0;
    for (; name[i] != '\0' && kinds[k][i] != '\0'; ++i) {
      char c = name[i] >= 'a' && name[i] <= 'z' ? name[i] - 32 : name[i];
      if (c != kinds[k][i]) break;
    }
    if (name[i] == '\0' && kinds[k][i] == '\0') return k == 1;
  }
  return 0;
}

/* A line read: no control byte (nor a C1 control in UTF-8), its blanks
 * at both ends dropped. */
static int read_line(const char** at, size_t* length) {
  for (size_t i = 0; i < *length; ++i) {
    unsigned char c = (unsigned char)(*at)[i];
    if (c < 32 || c == 127) return 0;
    if (c == 0xC2 && i + 1 < *length &&
        (unsigned char)(*at)[i + 1] >= 0x80 &&
        (unsigned char)(*at)[i + 1] <= 0x9F) {
      return 0;
    }
  }
  while (*length > 0 && (*at)[0] == ' ') ++*at, --*length;
  while (*length > 0 && (*at)[*length - 1] == ' ') --*length;
  return 1;
}

static long value(const char* at, size_t length) {
  long v = 0;
  for (size_t i = 0; i < length; ++i) v = v * 10 + (at[i] - '0');
  return v;
}

int main(int argc, char** argv) {
  if (argc != 3 || !is_kind(argv[2])) return 1;
  static char bytes[65536];
  int fd = open(argv[2], O_RDONLY);
  if (fd < 0) return 1;
  ssize_t size = read(fd, bytes, sizeof bytes);
  close(fd);
  if (size <= 0) return 1;
  char* file = bytes;
  if (size >= 3 && memcmp(file, "\xef\xbb\xbf", 3) == 0) file += 3, size -= 3;
  const char* eof = memchr(file, '\x1a', (size_t)size);
  if (eof != NULL) size = eof - file;
  const char* start[60];
  size_t length[60];
  int lines = 0;
  const char* at = file;
  while (at < file + size && lines < 59) {
    const char* end = memchr(at, '\n', (size_t)(file + size - at));
    if (end == NULL) end = file + size;
    start[++lines] = at;
    length[lines] = (size_t)(end - at) - (end > at && end[-1] == '\r');
    at = end + 1;
  }
  if (lines < 20) return 1;
  static const int read_lines[] = {1, 2, 4, 10, 15, 19, 20, 35,
                                   36, 5, 14, 18};
  for (size_t i = 0; i < sizeof read_lines / sizeof read_lines[0]; ++i) {
    const int n = read_lines[i];
    if (!read_line(&start[n], &length[n])) return 1;
  }
  static const int number_lines[] = {2, 4, 15, 19};
  for (size_t i = 0; i < sizeof number_lines / sizeof number_lines[0]; ++i) {
    const int n = number_lines[i];
    if (!digits_only(start[n], length[n])) return 1;
  }
  text(argv[2]);
  text(": DOOR.SYS, ");
  char count[4] = {(char)('0' + lines / 10), (char)('0' + lines % 10), 0};
  text(count);
  text(" lines\nname      ");
  add(start[10], length[10]);
  text("\ncaller    remote, COM");
  add(start[1] + 3, length[1] - 4);
  text(", ");
  add(start[2], length[2]);
  text(" baud\ngraphics  ");
  text(start[20][0] == 'N' ? "off" : "on");
  text("\nsecurity  ");
  add(start[15], length[15]);
  text("\nminutes   ");
  add(start[19], length[19]);
  text("\nnode      ");
  add(start[4], length[4]);
  text("\nboard     (not in the file)\nsysop     ");
  add(start[35], length[35]);
  text("\nsocket    none\n");
  int warnings = 0;
  if (start[1][length[1] - 1] != ':') ++warnings;
  if (lines < 52 || length[36] == 0) warnings += 2;
  if (!digits_only(start[5], length[5])) ++warnings;
  if (!digits_only(start[18], length[18]) ||
      value(start[18], length[18]) / 60 != value(start[19], length[19])) {
    ++warnings;
  }
  if (length[14] != 0) ++warnings;
  if (warnings != 0) return 1;
  char lower[64];
  size_t name_length = strlen(argv[2]);
  int upper = 0;
  for (size_t i = 0; i <= name_length; ++i) {
    char c = argv[2][i];
    if (c >= 'A' && c <= 'Z') c += 32, upper = 1;
    lower[i] = c;
  }
  if (upper) {
    text("note: OpenDoors, searching a directory by itself, finds only the "
         "lower-case name ");
    text(lower);
    text(" (a door given the path reads this one)\n");
  }
  return write(1, out, used) == (ssize_t)used ? 0 : 1;
}
