#ifndef KORVANEX_TESTS_EXPECTED_SCREENS_H_
#define KORVANEX_TESTS_EXPECTED_SCREENS_H_

#include <string>

// The screens as a redirected standard output holds them, and the door file
// of the sample line, byte for byte.
namespace korvanex::testing {

// DOOR.SYS for GAP 1 2400 C 100 60 1 JOHN SMITH.
inline constexpr char kJohnSmithDoorSys[] =
    "COM1:\r\n2400\r\n8\r\n1\r\nN\r\nY\r\nN\r\nY\r\nY\r\nJOHN SMITH\r\n"
    " \r\n" KORVANEX_PLACEHOLDER_PHONE "\r\n" KORVANEX_PLACEHOLDER_PHONE
    "\r\nKLAXONBRIDGE\r\n0\r\n0\r\n01/01/80\r\n3480\r\n60\r\nGR\r\n23\r\n"
    "N\r\n1\r\n1\r\n01/01/99\r\n2\r\nN\r\n0\r\n0\r\n0\r\n999999\r\n"
    " \r\n";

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
    "(FIRST NAME LAST NAME)\r\n"
    "Also TYPE DOORSYS, DORINFO, CHAIN, SFDOORS or TRIBBS: korvanex --help\r\n";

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
