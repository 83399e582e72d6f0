#ifndef KORVANEX_TESTS_CALL_INFO_STAMPS_H_
#define KORVANEX_TESTS_CALL_INFO_STAMPS_H_

#include <ctime>
#include <string>
#include <vector>

namespace korvanex::testing {

// The CALLINFO.BBS of WILDCAT 1 2400 C 50 45 1 ANN LEE for each second from
// before to after, and one more, which rounding may carry the stamp to, in
// the time zone the C library has now.
inline std::vector<std::string> AnnLeeCallInfosBetween(std::time_t before,
                                                       std::time_t after) {
  std::vector<std::string> accepted;
  for (std::time_t t = before; t <= after + 1; ++t) {
    const std::tm local = *std::localtime(&t);
    char date[16];
    char time[16];
    std::strftime(date, sizeof date, "%m/%d/%y", &local);
    std::strftime(time, sizeof time, "%H:%M", &local);
    accepted.push_back(
        "ANN LEE\r\n0\r\nEarth\r\n100\r\n45\r\nCOLOR\r\n\x03\r\n13\r\n20\r\n"
        "22:28\r\n22:26\r\nABCDEFGHYZ\r\n0\r\n1000\r\n9999\r\n9999\r\n" +
        std::string(KORVANEX_PLACEHOLDER_PHONE) + "\r\n" + date + " " + time +
        "\r\nNOVICE\r\nN\r\n" + date +
        "\r\n333\r\n23\r\n13\r\n3\r\n9999\r\n8\r\nREMOTE\r\nCOM1\r\n"
        "01/03/87\r\n");
  }
  return accepted;
}

}  // namespace korvanex::testing

#endif  // KORVANEX_TESTS_CALL_INFO_STAMPS_H_
