/* Measures a DOS door's line under Debian's dosbox: the keystroke echo
 * (the median round trip of one byte) and the bytes per second of 16 KiB
 * sent and echoed back, from a caller on a loopback TCP connection through
 * korvanex's bridge (--raw) to ECHOF.COM, against the same DOSBox with the
 * same configuration and KVXFOS.COM connected to the caller directly; and
 * DOSBox's processor use over 5 idle seconds with KVXFOS.COM resident.
 *   dos_relay KORVANEX DIR KVXFOS   (DIR holds ECHOF.COM)
 * Prints: "bridge|direct ROUND_TRIP_MS KIB_PER_S" and "idle PERCENT". */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "loopback.h"

enum { kRoundTrips = 300, kBulk = 16 << 10 };

static int compare(const void* a, const void* b) {
  double x = *(const double*)a;
  double y = *(const double*)b;
  return (x > y) - (x < y);
}

static void measure(const char* name, int caller) {
  static double trips[kRoundTrips];
  char byte = 'x';
  /* The first round trip waits for the door to be there. */
  if (write(caller, &byte, 1) != 1 || read(caller, &byte, 1) != 1) exit(1);
  for (int i = 0; i < kRoundTrips; ++i) {
    double start = now();
    if (write(caller, &byte, 1) != 1 || read(caller, &byte, 1) != 1) exit(1);
    trips[i] = now() - start;
  }
  qsort(trips, kRoundTrips, sizeof trips[0], compare);
  const double seconds = echo_bulk(caller, kBulk);
  printf("%s %.2f %.1f\n", name, trips[kRoundTrips / 2] * 1e3,
         kBulk / seconds / 1024);
  fflush(stdout);
}

/* The processor time of pid in clock ticks. */
static long cpu_ticks(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
  FILE* stat = fopen(path, "r");
  if (stat == NULL) return 0;
  char text[1024];
  size_t got = fread(text, 1, sizeof text - 1, stat);
  fclose(stat);
  text[got] = '\0';
  const char* after = strrchr(text, ')');
  long utime = 0;
  long stime = 0;
  if (after != NULL) {
    sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld",
           &utime, &stime);
  }
  return utime + stime;
}

int main(int argc, char** argv) {
  if (argc != 4) return 1;
  signal(SIGPIPE, SIG_IGN);
  const char* korvanex = argv[1];
  const char* dir = argv[2];
  const char* kvxfos = argv[3];

  /* The caller connected to DOSBox directly, DOSBox as korvanex runs it. */
  char private_dir[] = "/tmp/dos-relay-XXXXXX";
  if (mkdtemp(private_dir) == NULL) return 1;
  char command[1024];
  snprintf(command, sizeof command, "cp '%s' %s/KVXFOS.COM", kvxfos,
           private_dir);
  if (system(command) != 0) return 1;
  int port;
  int listener = listen_on_loopback(&port);
  char conf_path[256];
  snprintf(conf_path, sizeof conf_path, "%s/dosbox.conf", private_dir);
  FILE* conf = fopen(conf_path, "w");
  fprintf(conf,
          "[sdl]\nfullscreen=false\noutput=surface\nautolock=false\n"
          "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\ntandy=off\n"
          "disney=false\n[serial]\nserial1=nullmodem server:127.0.0.1 "
          "port:%d transparent:1 usedtr:1 txdelay:1 rxdelay:10000\n"
          "serial2=disabled\nserial3=disabled\nserial4=disabled\n"
          "[autoexec]\nmount c \"%s\"\nmount k \"%s\"\nc:\nK:\\KVXFOS.COM\n"
          "CALL C:\\ECHOF.COM\nexit\n",
          port, dir, private_dir);
  fclose(conf);
  pid_t dosbox = fork();
  if (dosbox == 0) {
    close(listener);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execlp("dosbox", "dosbox", "-conf", conf_path, (char*)NULL);
    _exit(127);
  }
  int line = accept(listener, NULL, NULL);
  close(listener);
  no_delay(line);
  char first = '\0';
  if (write(line, &first, 1) != 1) return 1;
  measure("direct", line);
  long before = cpu_ticks(dosbox);
  sleep(5);
  long used = cpu_ticks(dosbox) - before;
  printf("idle %.1f\n", 100.0 * (double)used / (double)sysconf(_SC_CLK_TCK) / 5);
  close(line);
  waitpid(dosbox, NULL, 0);
  snprintf(command, sizeof command, "rm -rf %s", private_dir);
  if (system(command) != 0) return 1;

  /* The same caller through korvanex's bridge. */
  int board;
  int caller = connect_pair(&board);
  pid_t run = fork();
  if (run == 0) {
    close(caller);
    dup2(board, 7);
    execl(korvanex, korvanex, "--socket", "7", "--raw", "--dosbox", dir,
          "--run", "ECHOF", "GAP", "1", "2400", "C", "1", "30", "1", "A",
          (char*)NULL);
    _exit(127);
  }
  close(board);
  measure("bridge", caller);
  close(caller);
  waitpid(run, NULL, 0);
  return 0;
}
