# The editor opens the example library it finds two folders above its program. The committed folder is
# copied there when it changes, or when the copy is gone; a copy, not a link, because the editor writes
# its lock file into the library it opens and saves into it.
cmake_path(GET PW_PROGRAM_DIR PARENT_PATH pw_programs_dir)
cmake_path(GET pw_programs_dir PARENT_PATH pw_example_root)
set(pw_example_source ${PROJECT_SOURCE_DIR}/Example/_TEST_IN_.L)
set(pw_example_copy ${pw_example_root}/Example/_TEST_IN_.L)
set(pw_example_stamp ${CMAKE_BINARY_DIR}/CMakeFiles/pw_example_library.stamp)
file(GLOB pw_example_files CONFIGURE_DEPENDS ${pw_example_source}/*)
add_custom_command(
  OUTPUT ${pw_example_stamp} ${pw_example_copy}/HEADER
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${pw_example_copy}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${pw_example_source} ${pw_example_copy}
  COMMAND ${CMAKE_COMMAND} -E touch ${pw_example_stamp}
  DEPENDS ${pw_example_files}
  COMMENT "Placing the example library in ${pw_example_copy}"
  VERBATIM)
add_custom_target(pw_example_library ALL DEPENDS ${pw_example_stamp})
if(TARGET peakwright)
  add_dependencies(peakwright pw_example_library)
endif()
