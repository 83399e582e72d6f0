# The telephone number written where a door file asks for the caller's. Door
# programs read it as a 12-character number, so only the form ddd-ddd-dddd is
# accepted.
set(KORVANEX_PLACEHOLDER_PHONE "000-000-0000" CACHE STRING
  "Telephone number written in place of the caller's, as ddd-ddd-dddd")
if(NOT KORVANEX_PLACEHOLDER_PHONE MATCHES
   "^[0-9][0-9][0-9]-[0-9][0-9][0-9]-[0-9][0-9][0-9][0-9]$")
  message(FATAL_ERROR
    "KORVANEX_PLACEHOLDER_PHONE is \"${KORVANEX_PLACEHOLDER_PHONE}\"; "
    "it must have the form ddd-ddd-dddd, e.g. 000-000-0000")
endif()
