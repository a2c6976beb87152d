# Small helpers so that every folder declares its targets the same way, and
# the levers that keep a cold build short. The levers apply to every target of
# the tree, including those made with plain add_library / add_executable.

# Unity builds: each target's sources are compiled in batches, one compiler
# run for several files, so the Qt and GoogleTest headers are read once a
# batch. A source that cannot share a batch (two files of a target defining
# the same name at file scope) is listed at the end of the top CMakeLists.txt.
option(QRN_UNITY_BUILD "Compile each target's sources in batches" ON)
set(CMAKE_UNITY_BUILD ${QRN_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
if(QRN_UNITY_BUILD)
  # The compiler takes each file of a batch for a header, and says that a type
  # of one file holds a type of its anonymous namespace: true of a header seen
  # by several files, never of a source file.
  add_compile_options(-Wno-subobject-linkage)
endif()

# qrn_keep_out_of_unity_batches(files...): source files (from the top folder)
# compiled on their own; called once at the end of the top folder.
function(qrn_keep_out_of_unity_batches)
  foreach(f ${ARGN})
    get_filename_component(dir "${CMAKE_SOURCE_DIR}/${f}" DIRECTORY)
    # The tests' sources belong to the folder that holds their CMakeLists.txt.
    while(NOT EXISTS "${dir}/CMakeLists.txt")
      get_filename_component(dir "${dir}" DIRECTORY)
    endwhile()
    set_source_files_properties("${CMAKE_SOURCE_DIR}/${f}" DIRECTORY "${dir}"
      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# Precompiled headers: three, made once for the whole tree and reused by every
# target whose flags match (qrn_share_precompiled_headers below). A precompiled
# header is a new file at each build, so files that use one never hit the
# compiler cache from another build folder: by default they are on where the
# cache is not (no ccache, or CCACHE_DISABLE set when configuring).
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT DEFINED ENV{CCACHE_DISABLE})
  set(_qrn_pch_default OFF)
else()
  set(_qrn_pch_default ON)
endif()
option(QRN_PRECOMPILED_HEADERS "Precompile the Qt, GoogleTest and standard headers" ${_qrn_pch_default})

# The compiler cache, when there is one (CCACHE_DISABLE=1 turns it off for a
# build); with precompiled headers it needs the sloppiness that lets it cache
# the files that use one.
if(CCACHE_PROGRAM AND QRN_PRECOMPILED_HEADERS)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime" "${CCACHE_PROGRAM}")
elseif(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()
if(QRN_PRECOMPILED_HEADERS)
  # A header that cannot be used is said, never silently parsed again.
  add_compile_options(-Winvalid-pch)
endif()

set(QRN_PCH_CORE_HEADERS
  <algorithm> <array> <functional> <memory> <optional> <utility> <vector>
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QObject> <QPointer> <QString> <QStringList> <QTimer>)
set(QRN_PCH_WIDGETS_HEADERS
  ${QRN_PCH_CORE_HEADERS}
  <QApplication> <QCheckBox> <QComboBox> <QLabel> <QLineEdit> <QListWidget>
  <QPainter> <QPushButton> <QWidget>)
set(QRN_PCH_TEST_HEADERS
  ${QRN_PCH_WIDGETS_HEADERS}
  <QTemporaryDir> <gtest/gtest.h> <gmock/gmock.h>)

# qrn_share_precompiled_headers(): called once at the end of the top folder.
# Each compiled target of the tree reuses the header of what it links: the
# test one for GoogleTest programs, the widgets one for code that links Qt
# Widgets, the core one for the rest of the Qt code. A target sets
# QRN_NO_PRECOMPILED_HEADERS to stay out.
function(qrn_share_precompiled_headers)
  if(NOT QRN_PRECOMPILED_HEADERS)
    return()
  endif()
  set(anchor_source "${CMAKE_BINARY_DIR}/qrn_pch_anchor.cpp")
  file(CONFIGURE OUTPUT "${anchor_source}" CONTENT "// Anchors the shared precompiled headers.\n")
  foreach(kind core widgets test)
    add_library(qrn_pch_${kind} OBJECT "${anchor_source}")
    set_target_properties(qrn_pch_${kind} PROPERTIES
      UNITY_BUILD OFF AUTOMOC OFF AUTORCC OFF POSITION_INDEPENDENT_CODE ON)
  endforeach()
  target_link_libraries(qrn_pch_core PRIVATE Qt6::Core)
  target_link_libraries(qrn_pch_widgets PRIVATE Qt6::Widgets)
  target_link_libraries(qrn_pch_test PRIVATE Qt6::Widgets GTest::gtest GTest::gmock)
  target_precompile_headers(qrn_pch_core PRIVATE ${QRN_PCH_CORE_HEADERS})
  target_precompile_headers(qrn_pch_widgets PRIVATE ${QRN_PCH_WIDGETS_HEADERS})
  target_precompile_headers(qrn_pch_test PRIVATE ${QRN_PCH_TEST_HEADERS})

  _qrn_targets_below("${CMAKE_SOURCE_DIR}" targets)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    get_target_property(imported ${t} IMPORTED)
    get_target_property(skip ${t} QRN_NO_PRECOMPILED_HEADERS)
    if(imported OR skip OR t MATCHES "^qrn_pch_"
       OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    _qrn_linked_closure(${t} linked)
    if("GTest::gtest" IN_LIST linked OR "GTest::GTest" IN_LIST linked)
      set(kind test)
    elseif("Qt6::Widgets" IN_LIST linked)
      set(kind widgets)
    elseif("Qt6::Core" IN_LIST linked)
      set(kind core)
    else()
      continue()
    endif()
    target_precompile_headers(${t} REUSE_FROM qrn_pch_${kind})
  endforeach()
endfunction()

# qrn_moc_only_where_needed(): called once at the end of the top folder. The
# meta-object compiler runs for a target (a step of its own, and one more
# file to compile) only where one of its sources, or the header beside a
# source, declares a Qt object: most test programs declare none.
function(qrn_moc_only_where_needed)
  _qrn_targets_below("${CMAKE_SOURCE_DIR}" targets)
  foreach(t ${targets})
    get_target_property(automoc ${t} AUTOMOC)
    get_target_property(imported ${t} IMPORTED)
    if(NOT automoc OR imported)
      continue()
    endif()
    get_target_property(sources ${t} SOURCES)
    get_target_property(dir ${t} SOURCE_DIR)
    set(needed OFF)
    foreach(src ${sources})
      if(src MATCHES "\\$<")
        set(needed ON) # a generated list: leave the target as it is
        break()
      endif()
      if(NOT IS_ABSOLUTE "${src}")
        set(src "${dir}/${src}")
      endif()
      get_filename_component(ext "${src}" LAST_EXT)
      string(REGEX REPLACE "\\.[^.]*$" ".h" beside "${src}")
      foreach(f "${src}" "${beside}")
        if(EXISTS "${f}" AND NOT IS_DIRECTORY "${f}" AND NOT ext STREQUAL ".qrc")
          file(STRINGS "${f}" hits LIMIT_COUNT 1
               REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|#include [\"<](moc_[^\">]*|[^\">]*\\.moc)[\">]")
          if(hits)
            set(needed ON)
            break()
          endif()
        endif()
      endforeach()
      if(needed)
        break()
      endif()
    endforeach()
    if(NOT needed)
      set_target_properties(${t} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
endfunction()

# Every buildsystem target defined in dir and the folders below it.
function(_qrn_targets_below dir out)
  get_property(result DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _qrn_targets_below("${sub}" below)
    list(APPEND result ${below})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The names of every library target links, directly or through others.
function(_qrn_linked_closure target out)
  set(seen)
  get_target_property(todo ${target} LINK_LIBRARIES)
  if(NOT todo)
    set(todo)
  endif()
  while(todo)
    list(POP_FRONT todo item)
    # $<LINK_ONLY:lib> and $<LINK_LIBRARY:feature,lib> name a library; other
    # generator expressions are conditions this walk does not need.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    string(REGEX REPLACE "^\\$<LINK_LIBRARY:[^,]*,(.*)>$" "\\1" item "${item}")
    if(item MATCHES "\\$<" OR item IN_LIST seen OR NOT TARGET "${item}")
      continue()
    endif()
    list(APPEND seen "${item}")
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      list(APPEND seen "${aliased}")
      set(item "${aliased}")
    endif()
    get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND todo ${next})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# qrn_add_library(name SOURCES ... LIBS ...): a static library of one source folder.
function(qrn_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# qrn_program_folder_target(target): a program or library of the program
# folder is linked with its installed library search path ($ORIGIN alone), in
# the build tree as when installed. The build tree's own path would name the
# build folder, and the room CMake keeps for rewriting it at installation
# ends in an empty entry, which the loader reads as the folder the program
# is started in.
function(qrn_program_folder_target target)
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
endfunction()

# qrn_add_program(name SOURCES ... LIBS ...): one deliverable, built into and
# installed to the program folder.
function(qrn_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  qrn_program_folder_target(${name})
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
