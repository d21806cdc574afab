# The handheld program for 32-bit ARM Linux (Debian's armel: ARM EABI, soft float, ARMv5TE),
# the nearest this machine builds to the handheld's own processor. Its libraries come from the
# armel sysroot that scripts/setup-machine.sh unpacks into the dependency cache, and its
# programs (the tests, the game) run here under qemu-arm in that sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)

include(${CMAKE_CURRENT_LIST_DIR}/deps-cache.cmake)
set(CMAKE_SYSROOT ${SKARNFELD_DEPS}/armel-sysroot)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the sysroot's module files and puts the sysroot before their paths.
set(ENV{PKG_CONFIG_LIBDIR} "${CMAKE_SYSROOT}/usr/lib/arm-linux-gnueabi/pkgconfig:${CMAKE_SYSROOT}/usr/lib/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${CMAKE_SYSROOT})

# GCC notes on every std::vector iterator passed by value that its passing changed in GCC 7.1:
# it matters only beside code built by an older compiler, and everything here is built by one.
set(SKARNFELD_PROCESSOR_OPTIONS -Wno-psabi)

# The program carries the libraries it can (SKARNFELD_STATIC_LIBRARIES); its tests run it so.
set(SKARNFELD_STATIC_LIBRARIES ON)

# ctest and the tests run the ARM programs through the emulator, which loads their libraries
# from the sysroot. Its path is absolute because tests also start programs through it with
# execv, which searches no path.
find_program(SKARNFELD_QEMU_ARM qemu-arm REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SKARNFELD_QEMU_ARM} -L ${CMAKE_SYSROOT})
