/*
 * Appends the 32 lines of the SFDOORS layout, mixing the caller's fields with fixed values whose
 * places in the list set their line numbers.
 */
#include "common/placeholder_phone.h"
#include "doorfiles/renderers.h"
#include "doorfiles/standard_fields.h"

namespace korvanex {

void RenderSfDoorsDat(const DoorFileInput& input, DoorLineFile& file) {
  const DoorRequest& request = input.request;
  file.AddLine("1");             // 1
  AddCallerName(file, request);  // 2
  file.AddLines({"",
                 request.first_name,
                 SpeedOr(request, "0"),
                 request.port,
                 MinutesLeft(request),
                 "0",
                 "C:\\",
                 GraphicsFlag(request, "TRUE", "FALSE"),
                 request.security,
                 "0",
                 "0",
                 MinutesLeft(request),
                 "0",
                 "0",
                 "FALSE",
                 "FALSE",
                 "FALSE",
                 request.baud,
                 "FALSE",
                 "0",
                 "0",
                 request.node,
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 kPlaceholderPhone,
                 ""});  // 3-32
}

}  // namespace korvanex
