/* The floor for door type RBBS: the same DORINFOn.DEF and screen as
 * korvanex, with the board names read from a KORVANEX.CFG of three CR LF
 * lines, made with raw system calls. Without KORVANEX.CFG it takes the
 * built-in names and shows the notice, and when the door file then cannot
 * be written, the fatal report and its line on standard error. */
#include <fcntl.h>
#include <string.h>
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

int main(int argc, char** argv) {
  static const char* const ports[] = {"Local", "COM1", "COM2", "COM3", "COM4"};
  if (argc < 10) return 1;

  char config[512];
  int fd = open("KORVANEX.CFG", O_RDONLY);
  const int defaults = fd < 0;
  if (defaults) {
    line("Brindlemoor");
    line("System");
    line("Administrator");
  } else {
    ssize_t size = read(fd, config, sizeof config);
    close(fd);
    if (size <= 0) return 1;
    /* The first three lines, each with its CR LF, are lines 1 to 3. */
    const char* end = config;
    for (int item = 0; item < 3; ++item) {
      end = memchr(end, '\n', (size_t)(config + size - end));
      if (end == NULL) return 1;
      ++end;
    }
    add(config, (size_t)(end - config));
  }

  line(ports[argv[2][0] - '0']);
  add(argv[3], strlen(argv[3]));
  line(" BAUD,N,8,1");
  line("0");
  line(argv[8]);
  line(argc > 9 ? argv[9] : " ");
  line("N/A");
  line(argv[4][0] == 'C' ? "3" : argv[4][0] == 'M' ? "2" : "1");
  line(argv[5]);
  line(argv[6]);

  char name[] = "DORINFOn.DEF";
  name[7] = argv[7][0];
  fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0 && defaults) {
    static const char report[] =
        "\r\nPath/File access error in module KORVANEX\r\n";
    write(1, report, sizeof report - 1);
    char why[] = "korvanex: DORINFOn.DEF: Path/File access error (75)\n";
    why[17] = argv[7][0];
    write(2, why, sizeof why - 1);
    return 1;
  }
  if (fd < 0 || write(fd, buffer, used) != (ssize_t)used || close(fd) != 0)
    return 1;
  static const char notice[] = "KORVANEX.CFG Not Found Using Defaults\r\n\r\n";
  char screen[] = "KORVANEX Successfully Generated DORINFOn.DEF File\r\n\r\n";
  screen[39] = argv[7][0];
  if (defaults && write(1, notice, sizeof notice - 1) != sizeof notice - 1)
    return 1;
  return write(1, screen, sizeof screen - 1) == sizeof screen - 1 ? 0 : 1;
}
