# The header-only libraries: CLI11 for the tool's command line, nlohmann/json for its lines and for the
# collections kept as JSON.
if(CMAKE_CROSSCOMPILING)
  # Both are header-only: the host's copies serve any target, but not the rest of the host's include folder,
  # whose C library headers would stand in for the target's.
  set(KVX_HOST_INCLUDE_DIR /usr/include CACHE PATH "Where the host's CLI11 and nlohmann/json headers are")
  set(headers ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${headers})
  foreach(folder CLI nlohmann)
    if(NOT EXISTS ${KVX_HOST_INCLUDE_DIR}/${folder})
      message(FATAL_ERROR "${KVX_HOST_INCLUDE_DIR}/${folder} not found (libcli11-dev, nlohmann-json3-dev)")
    endif()
    file(CREATE_LINK ${KVX_HOST_INCLUDE_DIR}/${folder} ${headers}/${folder} SYMBOLIC)
  endforeach()
  add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${headers})
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${headers})
else()
  find_package(CLI11 REQUIRED)
  find_package(nlohmann_json REQUIRED)
endif()
