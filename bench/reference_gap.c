/* The floor for door type GAP and for the roads that write no file: the
 * same DOOR.SYS, screen and line on standard error as korvanex, made with
 * raw system calls and no checks beyond the ones a write needs. A door type
 * other than GAP gets the usage screen with the echo, a line too short to
 * cut and a DOOR.SYS that cannot be written the parameter-error screen.
 * "--out FILE" before the door line writes FILE instead. */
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

/* The arguments joined with one blank: the echoed tail. */
static void echo(int argc, char** argv) {
  add("You Entered This: ");
  for (int i = 1; i < argc; ++i) {
    if (i > 1) add(" ");
    add(argv[i]);
  }
  add("\r\n");
}

static int show(void) { return write(1, buffer, used) == (ssize_t)used; }

static void why(const char* text) {
  write(2, text, strlen(text));
}

static int parameter_error(int argc, char** argv, const char* reason) {
  used = 0;
  line("You must not have entered all the command parameters right");
  line("");
  echo(argc, argv);
  line("");
  line("Enter KORVANEX by itself for a list of parameters");
  show();
  why(reason);
  return 1;
}

static int usage(int argc, char** argv) {
  line("KORVANEX Version 1.0b April-27-89");
  line("");
  line("COMMAND LINE PARAMETERS:");
  line("");
  line("KORVANEX TYPE %P %B %G %A %M %O %N");
  line("                    0-4  300-2400  C,M,N      0-255      1-255      0-9");
  line("(GAP,WILDCAT,RBBS) (PORT) (BAUD) (GRAPHICS) (SECURITY) (TIME LEFT) (NODE)");
  line("(FIRST NAME LAST NAME)");
  line("More door types and options: korvanex --help");
  line("");
  echo(argc, argv);
  show();
  why("korvanex: door type ");
  why(argv[1]);
  why(" is not one korvanex knows (korvanex --help lists them)\n");
  return 1;
}

int main(int argc, char** argv) {
  static const char* const ports[] = {
      "CON:", "COM1:", "COM2:", "COM3:", "COM4:"};
  const char* file = "DOOR.SYS";
  if (argc > 2 && strcmp(argv[1], "--out") == 0) {
    file = argv[2];
    argv[2] = argv[0];
    argc -= 2;
    argv += 2;
  }
  if (argc < 10) {
    /* The line names the short words that arrived, as korvanex does for a
       line of at most 60 bytes. */
    static char reason[256];
    size_t at = 0;
    const char* head = "korvanex: the door line \"";
    memcpy(reason, head, strlen(head));
    at += strlen(head);
    for (int i = 1; i < argc && at < 180; ++i) {
      if (i > 1) reason[at++] = ' ';
      const size_t size = strlen(argv[i]);
      memcpy(reason + at, argv[i], size < 60 ? size : 60);
      at += size < 60 ? size : 60;
    }
    const char* tail = "\" has too few fields: Illegal function call (5)\n";
    memcpy(reason + at, tail, strlen(tail) + 1);
    return parameter_error(argc, argv, reason);
  }
  if (strcmp(argv[1], "GAP") != 0) return usage(argc, argv);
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
  int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) {
    return parameter_error(argc, argv,
                           "korvanex: DOOR.SYS: Path/File access error (75)\n");
  }
  if (write(fd, buffer, used) != (ssize_t)used || close(fd) != 0) return 1;
  used = 0;
  add("KORVANEX Successfully Generated ");
  add(file);
  add(" File\r\n\r\n");
  return show() ? 0 : 1;
}
