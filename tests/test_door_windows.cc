// A door for the Windows tests of --run: it does what its arguments say.
//   check=H      the report says whether handle number H is open in the door
//   file=PATH    the report gives the first line of the door file
//   report=PATH  writes the report to PATH
//   sleep        waits until it is ended
//   status=N     exits with N (the default 0)
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  std::string report;
  std::string text;
  bool sleep = false;
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const std::string value =
        equals == std::string::npos ? "" : argument.substr(equals + 1);
    if (name == "check") {
      DWORD flags = 0;
      // The test names the handle by its number.
      const auto number =
          static_cast<std::intptr_t>(std::strtoll(value.c_str(), nullptr, 10));
      // NOLINTNEXTLINE(performance-no-int-to-ptr)
      const auto handle = reinterpret_cast<HANDLE>(number);
      text += "handle " + value + ": " +
              (::GetHandleInformation(handle, &flags) ? "open" : "closed") +
              "\n";
    } else if (name == "file") {
      std::ifstream file(value);
      std::string line;
      std::getline(file, line);
      text += "file: " + line + "\n";
    } else if (name == "report") {
      report = value;
    } else if (name == "sleep") {
      sleep = true;
    } else if (name == "status") {
      status = std::atoi(value.c_str());
    }
  }
  if (!report.empty()) std::ofstream(report) << text;
  if (sleep) ::Sleep(INFINITE);
  return status;
}
