# Small helpers so that every folder declares its targets the same way.

# qrn_add_library(name SOURCES ... LIBS ...): a static library of one source folder.
function(qrn_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# qrn_add_program(name SOURCES ... LIBS ...): one deliverable, built into and
# installed to the program folder.
function(qrn_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  install(TARGETS ${name} RUNTIME DESTINATION ${QRN_INSTALL_DIR})
endfunction()

# qrn_ship_files(target FILES ...): files that lie beside the programs,
# copied into the program folder at build time and installed with them.
function(qrn_ship_files target)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  set(outputs)
  foreach(f ${ARG_FILES})
    get_filename_component(fname "${f}" NAME)
    set(out "${QRN_PROGRAM_DIR}/${fname}")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_CURRENT_SOURCE_DIR}/${f}" "${out}"
      DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${f}" VERBATIM)
    list(APPEND outputs "${out}")
    install(FILES "${out}" DESTINATION ${QRN_INSTALL_DIR})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()

# qrn_add_test(name SOURCES ... LIBS ...): one GoogleTest executable under CTest.
# Each test runs in its own temporary application-data, XDG and program
# folders (see tests/common/testmain.cpp) on the offscreen platform.
function(qrn_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE qrn_testmain ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QRN_PROGRAM_DIR_BUILT=${QRN_PROGRAM_DIR}")
endfunction()
