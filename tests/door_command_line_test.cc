#include "cmdline/door_command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cmdline/normalised_tail.h"

namespace korvanex {
namespace {

using enum FieldRules;

struct CutCase {
  const char* tail;
  FieldRules rules;
  DoorRequest expected;  // tail left empty: it is the input
};

std::string Describe(const DoorRequest& r) {
  std::ostringstream text;
  text << "type[" << r.door_type << "] port[" << r.port << "] baud[" << r.baud
       << "] graphics[" << r.graphics << "] security[" << r.security
       << "] time[" << r.time_left << "] node[" << r.node << "] first["
       << r.first_name << "] last[" << r.last_name << "]";
  return text.str();
}

TEST(ParseDoorCommandLineTest, CutsTheNineFields) {
  const CutCase cases[] = {
      {"GAP 1 2400 C 100 60 1 JOHN SMITH",
       kClassic,
       {"", "GAP", "1", "2400", "C", "100", "60", "1", "JOHN", "SMITH", ""}},
      {"RBBS 2 1200 M 50 45 2 SYSOP",
       kClassic,
       {"", "RBBS", "2", "1200", "M", "50", "45", "2", "SYSOP", " ", ""}},
      {"GAP 1 2400 C 5 5 1 JOHN Q PUBLIC",
       kClassic,
       {"", "GAP", "1", "2400", "C", "5", "5", "1", "JOHN", "Q PUBLIC", ""}},
      // An empty security field: every later field moves one piece on.
      {"GAP 1 2400 C  60 1 JOHN SMITH",
       kClassic,
       {"", "GAP", "1", "2400", "C", "", "60", "1", "JOHN", "SMITH", ""}},
      {"GAP 1 2400 C 100  60 1 JOHN SMITH",
       kClassic,
       {"", "GAP", "1", "2400", "C", "100", "", "6", "1", "JOHN SMITH", ""}},
      // A blank right after the first name leaves an empty last name.
      {"GAP 1 2400 C 1 1 1 JOHN ",
       kClassic,
       {"", "GAP", "1", "2400", "C", "1", "1", "1", "JOHN", "", ""}},
      // A blank right after the node and no name: an empty first name.
      {"GAP 1 2400 C 1 1 1 ",
       kClassic,
       {"", "GAP", "1", "2400", "C", "1", "1", "1", "", " ", ""}},
      // Port, graphics and node take one character; the rest is skipped.
      {"GAP 12 2400 CX 1 1 19 X Y",
       kClassic,
       {"", "GAP", "1", "2400", "C", "1", "1", "1", "X", "Y", ""}},
      // Blanks after the eighth belong to the last name.
      {"GAP 1 2400 C 1 1 1 A B  C ",
       kClassic,
       {"", "GAP", "1", "2400", "C", "1", "1", "1", "A", "B  C ", ""}},
      // Seven fields and no blank after the node: there is no name at all.
      {"GAP 1 2400 C 10 45 1",
       kClassic,
       {"", "GAP", "1", "2400", "C", "10", "45", "1", "", " ", ""}},
      // The node is cut past the end of a tail that stops at its blank.
      {"GAP 1 2400 C 10 45 ",
       kClassic,
       {"", "GAP", "1", "2400", "C", "10", "45", "", "", " ", ""}},
      // The standard types take port, graphics and node as whole words.
      {"DOORSYS 12 115200 CX 1 2 199 X Y",
       kStandard,
       {"", "DOORSYS", "12", "115200", "CX", "1", "2", "199", "X", "Y", ""}},
      {"DOOR32 3 0 N 10 20 37 ANN",
       kStandard,
       {"", "DOOR32", "3", "0", "N", "10", "20", "37", "ANN", " ", ""}},
      // An empty word moves every later field one piece on, as for the
      // classic types.
      {"DORINFO  1 2400 C 5 6 7 A",
       kStandard,
       {"", "DORINFO", "", "1", "2400", "C", "5", "6", "7", "A", ""}},
      // No blank after the node: neither node nor name is cut.
      // A line that ends at the node lacks the name, not the node.
      {"DOORSYS 1 2400 C 10 45 12",
       kStandard,
       {"", "DOORSYS", "1", "2400", "C", "10", "45", "12", "", " ", ""}},
      {"DOORSYS 1 2400 C 10 45 ",
       kStandard,
       {"", "DOORSYS", "1", "2400", "C", "10", "45", "", "", " ", ""}},
  };
  for (const CutCase& c : cases) {
    DoorRequest expected = c.expected;
    expected.tail = c.tail;
    const std::optional<DoorRequest> got =
        ParseDoorCommandLine(c.tail, c.rules);
    ASSERT_TRUE(got.has_value()) << "tail [" << c.tail << "]";
    EXPECT_EQ(Describe(*got), Describe(expected)) << "tail [" << c.tail << "]";
    EXPECT_EQ(got->tail, c.tail);
  }
}

TEST(ParseDoorCommandLineTest, TooFewBlanksIsAnIllegalFunctionCall) {
  const struct {
    const char* tail;
    FieldRules rules;
  } cases[] = {
      {"GAP", kClassic},                      // door type: p1 = 0
      {"GAP 1", kClassic},                    // baud: p3 = p2 = 0
      {"GAP 1 2400", kClassic},               // baud: p3 = 0
      {"GAP 1 2400 C", kClassic},             // security: p5 = p4 = 0
      {"GAP 1 2400 C 10", kClassic},          // security: p5 = 0
      {"GAP 1 2400 C 10 45", kClassic},       // time left: p6 = 0
      {"DOORSYS", kStandard},                 // door type: p1 = 0
      {"DOORSYS 1", kStandard},               // port: p2 = 0
      {"DOORSYS 1 2400 C", kStandard},        // graphics: p4 = 0
      {"DOORSYS 1 2400 C 10 45", kStandard},  // time left: p6 = 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseDoorCommandLine(c.tail, c.rules), std::nullopt)
        << "tail [" << c.tail << "]";
  }
}

TEST(DoorTypeKeywordTest, IsTheTextBeforeTheFirstBlank) {
  EXPECT_EQ(DoorTypeKeyword("DOOR32 1 2400"), "DOOR32");
  EXPECT_EQ(DoorTypeKeyword("GAP"), "GAP");
  EXPECT_EQ(DoorTypeKeyword(" GAP"), "");
}

TEST(ValidateDoorRequestTest, AcceptsEveryValueOnItsList) {
  const struct {
    const char* tail;
    FieldRules rules;
  } cases[] = {
      {"GAP 0 300 C 1 1 0 A B", kClassic},
      {"WILDCAT 1 1200 M 1 1 5 A B", kClassic},
      {"RBBS 2 2400 N 1 1 9 A B", kClassic},
      {"GAP 3 300 N  1 1 A B", kClassic},
      {"GAP 4 2400 C 1  1 A", kClassic},
      {"GAP 1 2400 C 1 1 1 A", kClassic},
      {"GAP 1 2400 C X1 -5 1 A", kClassic},
      {"DOORSYS 1 2400 C 0 0 1 A", kStandard},
      {"DOORSYS 1 2400 C 00000 99999 1 A", kStandard},
      {"DOORSYS 1 2400 C 007 12345 1 A", kStandard},
      {"DOORSYS 2 300 M 1 1 0 A", kStandard},
      {"DOORSYS 3 999999 N 1 1 255 A", kStandard},
      {"DOORSYS 4 115200 C 1 1 10 A", kStandard},
      {"DOORSYS 0 0 C 1 1 1 A", kStandard},
      {"DOORSYS 0 38400 C 1 1 1 A", kStandard},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        ValidateDoorRequest(*ParseDoorCommandLine(c.tail, c.rules), c.rules),
        std::nullopt)
        << "tail [" << c.tail << "]";
  }
}

// The first field off its rule is the one named.
TEST(ValidateDoorRequestTest, NamesTheFirstFieldRefused) {
  constexpr char kClassicSpeeds[] = "300, 1200, 2400";
  constexpr char kSpeeds[] = "300 to 999999, or 0 with port 0";
  constexpr char kDigits[] = "1 to 5 digits";
  const struct {
    const char* tail;
    FieldRules rules;
    FieldRefusal refusal;
  } cases[] = {
      {"GAP 5 2400 C 1 1 1 A B",
       kClassic,
       {DoorField::kPort, "port", "5", "0 to 4"}},
      {"GAP  1 2400 C 1 1 1 A B",
       kClassic,
       {DoorField::kPort, "port", " ", "0 to 4"}},
      {"GAP 1 9600 C 1 1 1 A B",
       kClassic,
       {DoorField::kBaud, "baud", "9600", kClassicSpeeds}},
      {"GAP 1 24000 C 1 1 1 A B",
       kClassic,
       {DoorField::kBaud, "baud", "24000", kClassicSpeeds}},
      {"GAP 1 2400X C 1 1 1 A B",
       kClassic,
       {DoorField::kBaud, "baud", "2400X", kClassicSpeeds}},
      {"GAP 1 240 C 1 1 1 A B",
       kClassic,
       {DoorField::kBaud, "baud", "240", kClassicSpeeds}},
      {"GAP 1 600 C 1 1 1 A B",
       kClassic,
       {DoorField::kBaud, "baud", "600", kClassicSpeeds}},
      {"GAP 1 4800 C 1 1 1 A B",
       kClassic,
       {DoorField::kBaud, "baud", "4800", kClassicSpeeds}},
      {"GAP 1 19200 C 1 1 1 A B",
       kClassic,
       {DoorField::kBaud, "baud", "19200", kClassicSpeeds}},
      {"GAP 1 3000 C 1 1 1 A B",
       kClassic,
       {DoorField::kBaud, "baud", "3000", kClassicSpeeds}},
      {"GAP 0 0 C 1 1 1 A B",
       kClassic,
       {DoorField::kBaud, "baud", "0", kClassicSpeeds}},
      {"GAP 1 2400 X 1 1 1 A B",
       kClassic,
       {DoorField::kGraphics, "graphics", "X", "C, M, N"}},
      {"GAP 1 2400 C 1 1 A B C",
       kClassic,
       {DoorField::kNode, "node", "A", "0 to 9"}},
      {"GAP 1 2400 C 1 1 1  B",
       kClassic,
       {DoorField::kFirstName, "first name", "", "a name"}},
      {"GAP 1 2400 C 1 1 1 ",
       kClassic,
       {DoorField::kFirstName, "first name", "", "a name"}},
      {"GAP 1 2400 C 10 45 1",
       kClassic,
       {DoorField::kFirstName, "first name", "", "a name"}},
      {"DOORSYS 12 2400 C 1 1 1 A",
       kStandard,
       {DoorField::kPort, "port", "12", "0 to 4"}},
      {"DOORSYS 1 299 C 1 1 1 A",
       kStandard,
       {DoorField::kBaud, "baud", "299", kSpeeds}},
      {"DOORSYS 1 1000000 C 1 1 1 A",
       kStandard,
       {DoorField::kBaud, "baud", "1000000", kSpeeds}},
      {"DOORSYS 1 038400 C 1 1 1 A",
       kStandard,
       {DoorField::kBaud, "baud", "038400", kSpeeds}},
      {"DOORSYS 1 0 C 1 1 1 A",
       kStandard,
       {DoorField::kBaud, "baud", "0", kSpeeds}},
      {"DOORSYS 0 00 C 1 1 1 A",
       kStandard,
       {DoorField::kBaud, "baud", "00", kSpeeds}},
      {"DOORSYS 1 38K C 1 1 1 A",
       kStandard,
       {DoorField::kBaud, "baud", "38K", kSpeeds}},
      {"DOORSYS 1 2400 CM 1 1 1 A",
       kStandard,
       {DoorField::kGraphics, "graphics", "CM", "C, M, N"}},
      {"DOORSYS 1 2400 C 1 1 256 A",
       kStandard,
       {DoorField::kNode, "node", "256", "0 to 255"}},
      {"DOORSYS 1 2400 C 1 1 07 A",
       kStandard,
       {DoorField::kNode, "node", "07", "0 to 255"}},
      {"DOORSYS 1 2400 C 1 1 1000 A",
       kStandard,
       {DoorField::kNode, "node", "1000", "0 to 255"}},
      {"DOORSYS 1 2400 C 1 1 -1 A",
       kStandard,
       {DoorField::kNode, "node", "-1", "0 to 255"}},
      {"DOORSYS 1 2400 C 10 45 12",
       kStandard,
       {DoorField::kFirstName, "first name", "", "a name"}},
      {"DOORSYS 1 2400 C 10 45 ",
       kStandard,
       {DoorField::kNode, "node", "", "0 to 255"}},
      {"DOORSYS 1 2400 C 1 1 1  B",
       kStandard,
       {DoorField::kFirstName, "first name", "", "a name"}},
      // Security and time left: 1 to 5 digits, leading zeros counted.
      {"DOORSYS 1 2400 C 000001 10 1 A",
       kStandard,
       {DoorField::kSecurity, "security", "000001", kDigits}},
      {"DOORSYS 1 2400 C 10 100000 1 A",
       kStandard,
       {DoorField::kTimeLeft, "time left", "100000", kDigits}},
      {"DOORSYS 1 2400 C  10 1 A B",
       kStandard,
       {DoorField::kSecurity, "security", "", kDigits}},
      {"DOORSYS 1 2400 C 10  1 A B",
       kStandard,
       {DoorField::kTimeLeft, "time left", "", kDigits}},
      {"DOORSYS 1 2400 C -1 10 1 A",
       kStandard,
       {DoorField::kSecurity, "security", "-1", kDigits}},
      {"DOORSYS 1 2400 C 10 +1 1 A",
       kStandard,
       {DoorField::kTimeLeft, "time left", "+1", kDigits}},
      {"DOORSYS 1 2400 C 1A 10 1 A",
       kStandard,
       {DoorField::kSecurity, "security", "1A", kDigits}},
      {"DOORSYS 1 2400 C 10 1/ 1 A",
       kStandard,
       {DoorField::kTimeLeft, "time left", "1/", kDigits}},
      {"DOORSYS 1 2400 C 10 1: 1 A",
       kStandard,
       {DoorField::kTimeLeft, "time left", "1:", kDigits}},
  };
  for (const auto& c : cases) {
    const auto refusal =
        ValidateDoorRequest(*ParseDoorCommandLine(c.tail, c.rules), c.rules);
    ASSERT_TRUE(refusal.has_value()) << "tail [" << c.tail << "]";
    EXPECT_EQ(refusal->field, c.refusal.field) << "tail [" << c.tail << "]";
    EXPECT_EQ(refusal->value, c.refusal.value) << "tail [" << c.tail << "]";
    EXPECT_EQ(refusal->accepted, c.refusal.accepted)
        << "tail [" << c.tail << "]";
  }
}

TEST(NormaliseCommandTailTest, DropsLeadingBlanksCutsAndUpperCases) {
  const struct {
    std::string raw;
    std::string normalised;
  } cases[] = {
      {"wildcat 0 300 n 10 20 3 ann lee", "WILDCAT 0 300 N 10 20 3 ANN LEE"},
      {"   GAP 1  ", "GAP 1  "},
      {"    ", ""},
      {"", ""},
      {"\tgap", "\tGAP"},
      {"GAP 1\rjunk", "GAP 1"},
      {std::string("GAP 1\0junk", 10), "GAP 1"},
      {" \r", ""},
      {"\xe9t\xe9 z{", "\xe9T\xe9 Z{"},
      // Eight bytes are passed at a time: a letter to upper-case or an end
      // inside such a word, and in the words after it, is still found.
      {"GAP 1 2400 C 100 60 1 JOHN smith", "GAP 1 2400 C 100 60 1 JOHN SMITH"},
      {"GAP 1 2400 C 1{} 6a 1 JOHN SMITh", "GAP 1 2400 C 1{} 6A 1 JOHN SMITH"},
      {"GAP 1 2400 C 100 60\r1 JOHN SMITH", "GAP 1 2400 C 100 60"},
      {std::string("GAP 1 2400 C 100 60 1 J\0HN SMITH", 32),
       "GAP 1 2400 C 100 60 1 J"},
  };
  for (const auto& c : cases) {
    std::string tail = c.raw;
    EXPECT_EQ(NormaliseCommandTail(tail).text, c.normalised)
        << "raw [" << c.raw << "]";
  }
}

// Only the bytes that stay in the tail count: those after the cut at a CR
// or NUL are gone.
TEST(NormaliseCommandTailTest, NotesTheControlBytesLeft) {
  const struct {
    std::string raw;
    bool has_control_bytes;
  } cases[] = {
      {"GAP 1 2400 C 1 1 1 J\xd6RG \xff~", false},
      // C1 controls in UTF-8 are control bytes; C2 before a letter, or at
      // the end, is a CP437 letter like any other.
      {"GAP 1 2400 C 1 1 1 A\302\2332J", true},
      {"GAP 1 2400 C 1 1 1 A\xc2\x80", true},
      {"GAP 1 2400 C 1 1 1 A\xc2\x9f", true},
      {"GAP 1 2400 C 1 1 1 A\xc2\xa0\xc3\x9b\x9b", false},
      {"GAP 1 2400 C 1 1 1 A\xc2\x7e", false},
      {"GAP 1 2400 C 1 1 1 A\xc2", false},
      {"GAP 1 2400 C 1 1 1 A\nB", true},
      {"\x01", true},
      {"A\x1f", true},
      {"A\x7f", true},
      {"\tGAP", true},
      {"  \x1b", true},
      {"GAP 1\r\n", false},
      // Inside a word of eight passed at once.
      {"GAP 1 2400 C 1\x1b 1 1 JOHN SMITH", true},
      {"GAP 1 2400 C 1 1 1 JOHN\x7f SMITH", true},
      {"GAP 1 2400 C 1 1 1 JOHN \302\233SMITH", true},
      {"GAP 1 2400 C 1 1 1 JOHN \xc3\x9bSMITH ~~~~~~~~", false},
      {std::string("GAP\0\x01", 5), false},
      {"", false},
  };
  for (const auto& c : cases) {
    std::string tail = c.raw;
    EXPECT_EQ(NormaliseCommandTail(tail).has_control_bytes, c.has_control_bytes)
        << "raw [" << c.raw << "]";
  }
}

}  // namespace
}  // namespace korvanex
