#include "cmdline/door_command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cmdline/normalised_tail.h"

namespace korvanex {
namespace {

struct CutCase {
  const char* tail;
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
       {"", "GAP", "1", "2400", "C", "100", "60", "1", "JOHN", "SMITH"}},
      {"RBBS 2 1200 M 50 45 2 SYSOP",
       {"", "RBBS", "2", "1200", "M", "50", "45", "2", "SYSOP", " "}},
      {"GAP 1 2400 C 5 5 1 JOHN Q PUBLIC",
       {"", "GAP", "1", "2400", "C", "5", "5", "1", "JOHN", "Q PUBLIC"}},
      // An empty security field: every later field moves one piece on.
      {"GAP 1 2400 C  60 1 JOHN SMITH",
       {"", "GAP", "1", "2400", "C", "", "60", "1", "JOHN", "SMITH"}},
      {"GAP 1 2400 C 100  60 1 JOHN SMITH",
       {"", "GAP", "1", "2400", "C", "100", "", "6", "1", "JOHN SMITH"}},
      // A blank right after the first name leaves an empty last name.
      {"GAP 1 2400 C 1 1 1 JOHN ",
       {"", "GAP", "1", "2400", "C", "1", "1", "1", "JOHN", ""}},
      // A blank right after the node and no name: an empty first name.
      {"GAP 1 2400 C 1 1 1 ",
       {"", "GAP", "1", "2400", "C", "1", "1", "1", "", " "}},
      // Port, graphics and node take one character; the rest is skipped.
      {"GAP 12 2400 CX 1 1 19 X Y",
       {"", "GAP", "1", "2400", "C", "1", "1", "1", "X", "Y"}},
      // Blanks after the eighth belong to the last name.
      {"GAP 1 2400 C 1 1 1 A B  C ",
       {"", "GAP", "1", "2400", "C", "1", "1", "1", "A", "B  C "}},
      // Seven fields and no blank after the node: there is no name at all.
      {"GAP 1 2400 C 10 45 1",
       {"", "GAP", "1", "2400", "C", "10", "45", "1", "", " "}},
      // The node is cut past the end of a tail that stops at its blank.
      {"GAP 1 2400 C 10 45 ",
       {"", "GAP", "1", "2400", "C", "10", "45", "", "", " "}},
  };
  for (const CutCase& c : cases) {
    DoorRequest expected = c.expected;
    expected.tail = c.tail;
    const std::optional<DoorRequest> got = ParseDoorCommandLine(c.tail);
    ASSERT_TRUE(got.has_value()) << "tail [" << c.tail << "]";
    EXPECT_EQ(Describe(*got), Describe(expected)) << "tail [" << c.tail << "]";
    EXPECT_EQ(got->tail, c.tail);
  }
}

TEST(ParseDoorCommandLineTest, TooFewBlanksIsAnIllegalFunctionCall) {
  const char* tails[] = {
      "GAP",                 // door type: p1 = 0
      "GAP 1",               // baud: p3 = p2 = 0
      "GAP 1 2400",          // baud: p3 = 0
      "GAP 1 2400 C",        // security: p5 = p4 = 0
      "GAP 1 2400 C 10",     // security: p5 = 0
      "GAP 1 2400 C 10 45",  // time left: p6 = 0
  };
  for (const char* tail : tails) {
    EXPECT_EQ(ParseDoorCommandLine(tail), std::nullopt)
        << "tail [" << tail << "]";
  }
}

TEST(ValidateDoorRequestTest, AcceptsEveryValueOnItsList) {
  const struct {
    const char* tail;
    NumberFields numbers;
  } cases[] = {
      {"GAP 0 300 C 1 1 0 A B", NumberFields::kAnyText},
      {"WILDCAT 1 1200 M 1 1 5 A B", NumberFields::kAnyText},
      {"RBBS 2 2400 N 1 1 9 A B", NumberFields::kAnyText},
      {"GAP 3 300 N  1 1 A B", NumberFields::kAnyText},
      {"GAP 4 2400 C 1  1 A", NumberFields::kAnyText},
      {"GAP 1 2400 C 1 1 1 A", NumberFields::kAnyText},
      {"GAP 1 2400 C X1 -5 1 A", NumberFields::kAnyText},
      {"DOORSYS 1 2400 C 0 0 1 A", NumberFields::kWholeNumbers},
      {"DOORSYS 1 2400 C 00000 99999 1 A", NumberFields::kWholeNumbers},
      {"DOORSYS 1 2400 C 007 12345 1 A", NumberFields::kWholeNumbers},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(ValidateDoorRequest(*ParseDoorCommandLine(c.tail), c.numbers))
        << "tail [" << c.tail << "]";
  }
}

// Security and time left of the standard types: 1 to 5 digits.
TEST(ValidateDoorRequestTest, RefusesNumbersThatAreNotWhole) {
  const char* tails[] = {
      "DOORSYS 1 2400 C 000001 10 1 A",  // six digits, leading zeros counted
      "DOORSYS 1 2400 C 10 100000 1 A",  // six digits
      "DOORSYS 1 2400 C  10 1 A B",      // empty security
      "DOORSYS 1 2400 C 10  1 A B",      // empty time left
      "DOORSYS 1 2400 C -1 10 1 A",      // a sign
      "DOORSYS 1 2400 C 10 +1 1 A",      // a sign
      "DOORSYS 1 2400 C 1A 10 1 A",      // a letter
      "DOORSYS 1 2400 C 10 1/ 1 A",      // the byte before 0
      "DOORSYS 1 2400 C 10 1: 1 A",      // the byte after 9
  };
  for (const char* tail : tails) {
    EXPECT_FALSE(ValidateDoorRequest(*ParseDoorCommandLine(tail),
                                     NumberFields::kWholeNumbers))
        << "tail [" << tail << "]";
  }
}

TEST(ValidateDoorRequestTest, RefusesValuesOffTheirLists) {
  const char* tails[] = {
      "GAP 5 2400 C 1 1 1 A B",   // port
      "GAP  1 2400 C 1 1 1 A B",  // empty port
      "GAP 1 9600 C 1 1 1 A B",   // baud
      "GAP 1 24000 C 1 1 1 A B",  // baud, whole text compared
      "GAP 1 2400X C 1 1 1 A B",  // baud, whole text compared
      "GAP 1 240 C 1 1 1 A B",    // baud, whole text compared
      "GAP 1 600 C 1 1 1 A B",    // the speeds around the three
      "GAP 1 4800 C 1 1 1 A B",   //
      "GAP 1 19200 C 1 1 1 A B",  //
      "GAP 1 3000 C 1 1 1 A B",   //
      "GAP 1 2400 X 1 1 1 A B",   // graphics
      "GAP 1 2400 C 1 1 A B C",   // node
      "GAP 1 2400 C 1 1 1  B",    // empty first name
      "GAP 1 2400 C 1 1 1 ",      // nothing after the node's blank
      "GAP 1 2400 C 10 45 1",     // no blank after the node
  };
  for (const char* tail : tails) {
    EXPECT_FALSE(ValidateDoorRequest(*ParseDoorCommandLine(tail),
                                     NumberFields::kAnyText))
        << "tail [" << tail << "]";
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
      {"GAP 1 2400 C 1 1 1 A\nB", true},
      {"\x01", true},
      {"A\x1f", true},
      {"A\x7f", true},
      {"\tGAP", true},
      {"  \x1b", true},
      {"GAP 1\r\n", false},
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
