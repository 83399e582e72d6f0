#include "platform/door_file_text.h"

namespace korvanex {

// Names are bytes on this system: a UTF-8 name stays UTF-8.
void ToDoorFileText(std::span<std::string* const>) {}

}  // namespace korvanex
