#ifndef KORVANEX_TESTS_FAKE_DOS_BOX_HOST_H_
#define KORVANEX_TESTS_FAKE_DOS_BOX_HOST_H_

#include <map>
#include <set>
#include <string>

#include "common/letter_case.h"
#include "fake_door_process.h"
#include "platform/dos_box_host.h"

namespace korvanex::testing {

// DOSBox's host in memory: the DOS programs of the door's directory by
// name, the private files in a map, the directories the door's fake
// cannot enter refused for writing too, and a bridge that is only a token
// the fake door notes.
class FakeDosBoxHost final : public DosBoxHost {
 public:
  explicit FakeDosBoxHost(FakeDoorProcess& doors) : doors_(doors) {}

  bool CanWriteIn(std::string_view directory) override {
    return doors_.CanEnter(directory);
  }
  bool HoldsDosProgram(std::string_view, std::string_view word) override {
    return dos_programs.contains(std::string(word));
  }
  std::string OtherLetterCase(std::string_view,
                              std::string_view name) override {
    for (const std::string& entry : entries) {
      if (entry != name && SameWordIgnoringCase(entry, name)) return entry;
    }
    return {};
  }
  std::string SubdirectoryNamed(std::string_view,
                                std::string_view name) override {
    for (const std::string& each : subdirectories) {
      if (SameWordIgnoringCase(each, name)) return each;
    }
    return {};
  }
  std::variant<std::string, std::string> MakePrivateDirectory() override {
    if (!private_refusal.empty()) {
      return std::variant<std::string, std::string>(std::in_place_index<1>,
                                                    private_refusal);
    }
    return std::variant<std::string, std::string>(std::in_place_index<0>,
                                                  "/private");
  }
  bool WritePrivateFile(std::string_view name,
                        std::string_view bytes) override {
    private_files[std::string(name)] = bytes;
    return true;
  }
  std::optional<std::string> ReadPrivateFile(std::string_view name) override {
    auto it = private_files.find(std::string(name));
    if (it == private_files.end()) return std::nullopt;
    return it->second;
  }
  int OpenBridge(CallerLineRules rules) override {
    bridge_rules = rules;
    return 4711;
  }
  // Never served: the fake door only notes that its start names a relay.
  DoorRelay* Bridge() override {
    return reinterpret_cast<DoorRelay*>(&bridge_token_);
  }
  std::uint64_t DroppedFromCaller() override { return dropped; }
  void CleanUp() override { ++cleanups; }

  std::set<std::string> dos_programs;
  // The names the door's directory holds besides its programs.
  std::set<std::string> entries;
  // The door directory's subdirectories (any of them, any depth).
  std::set<std::string> subdirectories;
  std::map<std::string, std::string> private_files;
  int cleanups = 0;
  // Why the private directory cannot be made; empty when it can.
  std::string private_refusal;
  CallerLineRules bridge_rules;
  std::uint64_t dropped = 0;

 private:
  FakeDoorProcess& doors_;
  char bridge_token_ = 0;
};

}  // namespace korvanex::testing

#endif  // KORVANEX_TESTS_FAKE_DOS_BOX_HOST_H_
