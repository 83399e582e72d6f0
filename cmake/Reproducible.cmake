# Two builds of the same commit give the same bytes, in whatever directory
# and at whatever time they run: every time stamp in korvanex.exe, the .deb
# and the .zip comes from SOURCE_DATE_EPOCH, set from the last commit when
# it is not given (Debian's reproducible-builds practice).

# The PE header of korvanex.exe would otherwise carry the link time, and its
# checksum with it.
if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_link_options(korvanex PRIVATE -Wl,--no-insert-timestamp)
endif()

# cpack reads SOURCE_DATE_EPOCH for the time stamps of the packages' files;
# this file, read by cpack before it packs, sets it.
set(KORVANEX_REPRODUCIBLE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackSourceDateEpoch.cmake.in
  ${PROJECT_BINARY_DIR}/CPackSourceDateEpoch.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackSourceDateEpoch.cmake)
