# korvanex_warnings: the warning flags every target of the project builds
# with. KORVANEX_WERROR turns them into errors, as developer and CI builds do;
# a user building a release with another compiler is not stopped by a new
# warning.
add_library(korvanex_warnings INTERFACE)
if(MSVC)
  target_compile_options(korvanex_warnings INTERFACE /W4)
  if(KORVANEX_WERROR)
    target_compile_options(korvanex_warnings INTERFACE /WX)
  endif()
else()
  target_compile_options(korvanex_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
  if(KORVANEX_WERROR)
    target_compile_options(korvanex_warnings INTERFACE -Werror)
  endif()
endif()
