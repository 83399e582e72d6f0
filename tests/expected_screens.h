#ifndef KORVANEX_TESTS_EXPECTED_SCREENS_H_
#define KORVANEX_TESTS_EXPECTED_SCREENS_H_

#include <string>

// The screens as a redirected standard output holds them, byte for byte.
namespace korvanex::testing {

inline constexpr char kUsage[] =
    "KORVANEX Version 1.0b April-27-89\r\n"
    "\r\n"
    "COMMAND LINE PARAMETERS:\r\n"
    "\r\n"
    "KORVANEX TYPE %P %B %G %A %M %O %N\r\n"
    "                    0-4  300-2400  C,M,N      0-255      1-255      "
    "0-9\r\n"
    "(GAP,WILDCAT,RBBS) (PORT) (BAUD) (GRAPHICS) (SECURITY) (TIME LEFT) "
    "(NODE)\r\n"
    "(FIRST NAME LAST NAME)\r\n";

inline std::string UsageWithEcho(const std::string& echo) {
  return std::string(kUsage) + "\r\nYou Entered This: " + echo + "\r\n";
}

inline std::string ParameterError(const std::string& echo) {
  return "You must not have entered all the command parameters right\r\n"
         "\r\n"
         "You Entered This: " +
         echo +
         "\r\n"
         "\r\n"
         "Enter KORVANEX by itself for a list of parameters\r\n";
}

inline std::string Success(const std::string& file) {
  return "KORVANEX Successfully Generated " + file + " File\r\n\r\n";
}

inline constexpr char kDefaultsNotice[] =
    "KORVANEX.CFG Not Found Using Defaults\r\n\r\n";

inline std::string FatalReport(const std::string& message) {
  return "\r\n" + message + " in module KORVANEX\r\n";
}

}  // namespace korvanex::testing

#endif  // KORVANEX_TESTS_EXPECTED_SCREENS_H_
