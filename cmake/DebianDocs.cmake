# The files Debian's policy asks of a package beside the program: the
# licence as a machine-readable copyright file, the changelog and the manual
# page compressed with gzip -9n (no name or time stamp, so two builds give
# the same bytes), and the lintian override for the static executable.

# The copyright file: the licence text of LICENSE after its title and
# copyright line, indented one blank, empty lines as " .".
file(STRINGS LICENSE license_lines)
set(license_body "")
set(in_body FALSE)
foreach(line IN LISTS license_lines)
  if(line MATCHES "^Permission is hereby granted")
    set(in_body TRUE)
  endif()
  if(in_body)
    if(line STREQUAL "")
      string(APPEND license_body " .\n")
    else()
      string(APPEND license_body " ${line}\n")
    endif()
  endif()
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: korvanex\n"
  "\n"
  "Files: *\n"
  "Copyright: 2026 the KORVANEX authors\n"
  "License: Expat\n"
  "\n"
  "License: Expat\n"
  "${license_body}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)

# The changelog of a package that is its own upstream is read as a Debian
# changelog: each "## VERSION (YYYY-MM-DD)" section of CHANGELOG.md becomes
# an entry, its "- " items the entry's "* " items; items above the first
# such section are not released yet and are no entry. Versions released on
# one day keep their order: each entry is a minute later than the one below
# it.
file(STRINGS CHANGELOG.md changelog_lines)
set(sections 0)
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^## ([0-9.]+) \\(([0-9-]+)\\)$")
    math(EXPR sections "${sections} + 1")
  endif()
endforeach()
set(debian_changelog "")
set(entry_date "")
set(index 0)
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^## ([0-9.]+) \\(([0-9-]+)\\)$")
    if(entry_date)
      string(APPEND debian_changelog "\n -- ${CPACK_PACKAGE_CONTACT}  ${entry_date}\n\n")
    endif()
    execute_process(COMMAND date -u -d "${CMAKE_MATCH_2}" +%s
      OUTPUT_VARIABLE day OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR stamp "${day} + (${sections} - ${index}) * 60")
    math(EXPR index "${index} + 1")
    execute_process(COMMAND date -u -R -d "@${stamp}"
      OUTPUT_VARIABLE entry_date OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND debian_changelog
      "korvanex (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n")
  elseif(entry_date AND line MATCHES "^- (.*)$")
    string(APPEND debian_changelog "  * ${CMAKE_MATCH_1}\n")
  elseif(entry_date AND line MATCHES "^  (.*)$")
    string(APPEND debian_changelog "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
string(APPEND debian_changelog "\n -- ${CPACK_PACKAGE_CONTACT}  ${entry_date}\n")
file(WRITE ${PROJECT_BINARY_DIR}/changelog "${debian_changelog}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS CHANGELOG.md)

find_program(KORVANEX_GZIP gzip REQUIRED)
foreach(pair "${PROJECT_BINARY_DIR}/changelog;changelog.gz"
             "${PROJECT_SOURCE_DIR}/doc/korvanex.1;korvanex.1.gz")
  list(GET pair 0 source)
  list(GET pair 1 compressed)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${compressed}
    COMMAND ${KORVANEX_GZIP} -9n -c ${source} > ${PROJECT_BINARY_DIR}/${compressed}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND korvanex_compressed_docs ${PROJECT_BINARY_DIR}/${compressed})
endforeach()
add_custom_target(korvanex_docs ALL DEPENDS ${korvanex_compressed_docs})

install(FILES ${PROJECT_BINARY_DIR}/korvanex.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md ${PROJECT_BINARY_DIR}/copyright
  ${PROJECT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES doc/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
  RENAME korvanex)
