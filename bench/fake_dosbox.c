/* Stands in for dosbox in the relay benchmark: it reads the port of the
 * bridge from the configuration korvanex wrote ("-conf FILE"), connects to
 * it as DOSBox's COM1 would, takes the bridge's first byte as KVXFOS.COM
 * does, and echoes every other byte until korvanex closes. */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) return 1;
  FILE* conf = fopen(argv[2], "r");
  if (conf == NULL) return 1;
  char line[512];
  int port = 0;
  while (fgets(line, sizeof line, conf) != NULL) {
    const char* at = strstr(line, "port:");
    if (at != NULL) port = atoi(at + 5);
  }
  fclose(conf);
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  struct sockaddr_in address = {0};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons((unsigned short)port);
  if (connect(fd, (struct sockaddr*)&address, sizeof address) != 0) return 1;
  char buffer[65536];
  if (read(fd, buffer, 1) != 1) return 1;
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
    for (ssize_t done = 0; done < got;) {
      ssize_t put = write(fd, buffer + done, (size_t)(got - done));
      if (put <= 0) return 0;
      done += put;
    }
  }
  return 0;
}
