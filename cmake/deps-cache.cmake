# The cache outside the source tree into which scripts/setup-machine.sh puts what the cross
# builds need and no package installs on this machine: SKARNFELD_DEPS, from the CMake variable,
# the environment, or ~/.cache/skarnfeld-deps.
if(NOT DEFINED SKARNFELD_DEPS)
  if(DEFINED ENV{SKARNFELD_DEPS})
    set(SKARNFELD_DEPS $ENV{SKARNFELD_DEPS})
  else()
    set(SKARNFELD_DEPS $ENV{HOME}/.cache/skarnfeld-deps)
  endif()
endif()
