# The asset generator draws and synthesizes the game's data files and the desktop program's
# icon. It is a tool for the machine that builds the game, so a cross build does not build it
# for its own processor (under an emulator its sound synthesis would cost minutes): it runs the
# generator named in SKARNFELD_HOST_ASSET_GENERATOR, one that a native build of this tree made,
# or else builds one for this machine as a project of its own.
set(SKARNFELD_HOST_ASSET_GENERATOR "" CACHE FILEPATH
    "A cross build's asset generator, built for this machine (empty: the build makes its own)")

# skarnfeld_asset_generator(): the generator's path in SKARNFELD_ASSET_GENERATOR and what a
# command that runs it depends on in SKARNFELD_ASSET_GENERATOR_DEPENDS.
function(skarnfeld_asset_generator)
  if(NOT CMAKE_CROSSCOMPILING)
    add_subdirectory(${CMAKE_SOURCE_DIR}/tools/asset_generator
                     ${CMAKE_BINARY_DIR}/tools/asset_generator)
    set(path $<TARGET_FILE:skarnfeld_asset_generator>)
    set(depends skarnfeld_asset_generator)
  elseif(SKARNFELD_HOST_ASSET_GENERATOR)
    set(path ${SKARNFELD_HOST_ASSET_GENERATOR})
    set(depends ${SKARNFELD_HOST_ASSET_GENERATOR})
  else()
    skarnfeld_build_host_asset_generator(path depends)
  endif()
  include(${CMAKE_SOURCE_DIR}/tools/asset_generator/data_files.cmake)
  set(SKARNFELD_ASSET_GENERATOR ${path} CACHE INTERNAL "The asset generator that this build runs")
  set(SKARNFELD_ASSET_GENERATOR_DEPENDS ${depends} CACHE INTERNAL
      "What a command that runs the asset generator depends on")
endfunction()

# The generator built with this machine's own compiler, in a build folder of its own.
function(skarnfeld_build_host_asset_generator path_var depends_var)
  include(ExternalProject)
  set(host_tools ${CMAKE_BINARY_DIR}/host-tools)
  set(host_generator ${host_tools}/tools/asset_generator/skarnfeld_asset_generator)
  # Under make the tool's build shares this build's jobs.
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(host_build $(MAKE) skarnfeld_asset_generator)
  else()
    set(host_build ${CMAKE_COMMAND} --build <BINARY_DIR> --target skarnfeld_asset_generator)
  endif()
  ExternalProject_Add(host_asset_generator
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${host_tools}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DSKARNFELD_TESTS=OFF
    BUILD_COMMAND ${host_build}
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${host_generator}
    INSTALL_COMMAND "")
  set(${path_var} ${host_generator} PARENT_SCOPE)
  set(${depends_var} host_asset_generator ${host_generator} PARENT_SCOPE)
endfunction()
