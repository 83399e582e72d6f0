# Run by cpack once the .deb is made. cpack gives its ar members, and the
# "./" of its control archive, the modes the builder's umask leaves; this
# packs them again with the modes Debian's own tools give them (0644 for the
# members, 0755 and 0644 in the archive), so that the package is the same
# bytes under any umask. The data archive already holds fixed modes.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(work ${package}.parts)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work}/control)
  execute_process(COMMAND ar x ${package}
    WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB control_archive RELATIVE ${work} ${work}/control.tar.*)
  if(NOT control_archive STREQUAL "control.tar.gz")
    message(FATAL_ERROR "expected control.tar.gz in ${package}, found "
      "${control_archive}")
  endif()
  execute_process(COMMAND tar -xzf ../control.tar.gz
    WORKING_DIRECTORY ${work}/control COMMAND_ERROR_IS_FATAL ANY)
  execute_process(
    COMMAND tar --sort=name --owner=0 --group=0 --numeric-owner
      --mode=u=rwX,go=rX --mtime=@$ENV{SOURCE_DATE_EPOCH} --format=gnu
      -cf - .
    COMMAND gzip -9n
    OUTPUT_FILE ${work}/control.tar.gz
    WORKING_DIRECTORY ${work}/control COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${package})
  # D: no time stamps or owners, and mode 0644 for every member.
  execute_process(
    COMMAND ar rcD ${package} debian-binary control.tar.gz data.tar.gz
    WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${work})
endforeach()
