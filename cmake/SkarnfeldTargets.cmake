# Shared build rules: the build target, warnings, sanitizers, dependencies, and one helper per
# kind of target.

# The deliverable this tree is built into, in SKARNFELD_TARGET: "desktop" with a Windows
# toolchain (cmake/mingw-*-toolchain.cmake), "handheld" with any other; anything else stops
# the configuration. It is the one per-build choice of the build rules: each folder takes its
# build's folder and libraries by this name (handheld/, devices_desktop), and the one build's
# own additions test SKARNFELD_HANDHELD or SKARNFELD_DESKTOP, of which this turns on exactly
# one. The compiled code learns it from runtime/build_target.h.
macro(skarnfeld_build_target)
  if(WIN32)
    set(skarnfeld_toolchain_target desktop)
  else()
    set(skarnfeld_toolchain_target handheld)
  endif()
  set(SKARNFELD_TARGET ${skarnfeld_toolchain_target} CACHE STRING
      "The deliverable built: desktop with a Windows toolchain, handheld with any other")
  set_property(CACHE SKARNFELD_TARGET PROPERTY STRINGS handheld desktop)
  if(NOT SKARNFELD_TARGET MATCHES "^(handheld|desktop)$")
    message(FATAL_ERROR "SKARNFELD_TARGET is handheld or desktop, not '${SKARNFELD_TARGET}'")
  elseif(NOT SKARNFELD_TARGET STREQUAL skarnfeld_toolchain_target)
    message(FATAL_ERROR "SKARNFELD_TARGET is ${SKARNFELD_TARGET}, but this toolchain builds the "
      "${skarnfeld_toolchain_target}: the desktop is built with a Windows toolchain "
      "(cmake/mingw-*-toolchain.cmake), the handheld with any other")
  endif()
  set(SKARNFELD_HANDHELD OFF)
  set(SKARNFELD_DESKTOP OFF)
  if(SKARNFELD_TARGET STREQUAL "desktop")
    set(SKARNFELD_DESKTOP ON)
  else()
    set(SKARNFELD_HANDHELD ON)
  endif()
endmacro()

macro(skarnfeld_compiler_settings)
  # Only the compilers take warning options; the desktop's resource compiler rejects them.
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra>")
  # What a toolchain file asks of the processor (its arithmetic, say), for every compiled file.
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${SKARNFELD_PROCESSOR_OPTIONS}>")
  if(SKARNFELD_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
  if(SKARNFELD_DESKTOP)
    add_compile_definitions(SKARNFELD_TARGET_DESKTOP=1)
    add_link_options(-static -static-libgcc -static-libstdc++)
  else()
    add_compile_definitions(SKARNFELD_TARGET_HANDHELD=1)
    # A 32-bit program sees the 64-bit inode numbers and sizes of today's file systems only
    # with 64-bit file offsets: without them readdir fails with EOVERFLOW, so a directory lists
    # as empty, and a file beyond 2 GiB cannot be opened.
    add_compile_definitions(_FILE_OFFSET_BITS=64)
    if(SKARNFELD_STATIC_LIBRARIES)
      add_link_options(-static-libgcc -static-libstdc++)
    endif()
  endif()
endmacro()

macro(skarnfeld_find_dependencies)
  if(SKARNFELD_DESKTOP)
    set(ZLIB_USE_STATIC_LIBS ON)
  endif()
  if(SKARNFELD_STATIC_LIBRARIES)
    # FindPNG has no switch for its static archive: the search sees archives only.
    set(skarnfeld_library_suffixes ${CMAKE_FIND_LIBRARY_SUFFIXES})
    set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
  endif()
  find_package(ZLIB REQUIRED)
  find_package(PNG REQUIRED)
  if(SKARNFELD_STATIC_LIBRARIES)
    set(CMAKE_FIND_LIBRARY_SUFFIXES ${skarnfeld_library_suffixes})
  endif()
  find_path(LZO_INCLUDE_DIR lzo/lzo1x.h REQUIRED)
  find_library(LZO_LIBRARY NAMES liblzo2.a lzo2 REQUIRED)
  add_library(lzo2 INTERFACE)
  target_include_directories(lzo2 INTERFACE ${LZO_INCLUDE_DIR})
  target_link_libraries(lzo2 INTERFACE ${LZO_LIBRARY})
  find_package(Threads REQUIRED)
  if(SKARNFELD_HANDHELD)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl SDL_mixer)
    pkg_check_modules(OSMESA REQUIRED IMPORTED_TARGET osmesa)
  endif()
endmacro()

macro(skarnfeld_find_gtest)
  if(SKARNFELD_DESKTOP)
    # Debian ships GoogleTest's source; the cross build compiles its own copy.
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  else()
    find_package(GTest REQUIRED)
  endif()
  include(GoogleTest)
endmacro()

# skarnfeld_library(name [DIRS dir...] [EXCLUDE file...] [LIBS lib...])
# A static library from every .cpp in the current folder (and the extra folders named), but
# the files excluded.
function(skarnfeld_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${more})
  endforeach()
  if(ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()
    # A folder that holds only headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# skarnfeld_test(name LIBS lib... [DIRS dir...] [PROPERTIES property value...])
# One GoogleTest program from every .cpp in the current folder (and the extra folders named),
# registered with CTest with the test properties given; under the desktop build it runs
# through the Wine wrapper.
function(skarnfeld_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${more})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(SKARNFELD_HANDHELD AND CMAKE_CROSSCOMPILING)
    # A handheld program of another processor runs here under its emulator, whose every start
    # costs more than most tests: the whole program is one CTest test, one start, all its
    # cases in it (a failure shows the case's name in the output).
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT 1200 ${ARG_PROPERTIES})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} PROPERTIES TIMEOUT 300 ${ARG_PROPERTIES})
  endif()
endfunction()

# The engine's libraries, top first: each uses only the ones after it.
macro(skarnfeld_engine_libraries out)
  set(${out} shell_${SKARNFELD_TARGET} pathfind gfx3d net device_commands
    devices_${SKARNFELD_TARGET} devices files runtime)
endmacro()

# skarnfeld_link_engine(target [library...]): the libraries named and the whole engine with
# this build's shell handed over to it (runtime/shell.h).
function(skarnfeld_link_engine target)
  skarnfeld_engine_libraries(engine)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:shell_${SKARNFELD_TARGET}_handover>)
  target_link_libraries(${target} PRIVATE ${ARGN} ${engine})
endfunction()

# skarnfeld_link_program(target [library...]): a program of this build made of the process
# entry, the libraries named and the engine; on the desktop a Windows program (entry WinMain,
# no console window).
function(skarnfeld_link_program target)
  if(SKARNFELD_DESKTOP)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:shell_${SKARNFELD_TARGET}_entry>)
  skarnfeld_link_engine(${target} ${ARGN})
endfunction()
