# KvxTests.cmake: one way to declare each kind of test, so every test has its time limit and its labels.

# kvx_script_test(NAME <name> COMMAND <program> <argument>... TIMEOUT <seconds> [LABELS <label>...]
#                 [SKIP_RETURN_CODE <code>]): a test that runs a program or script, bash for a .sh file.
function(kvx_script_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;TIMEOUT;SKIP_RETURN_CODE" "COMMAND;LABELS")
  if(NOT arg_NAME OR NOT arg_COMMAND OR NOT arg_TIMEOUT)
    message(FATAL_ERROR "kvx_script_test needs NAME, COMMAND and TIMEOUT")
  endif()
  list(GET arg_COMMAND 0 first)
  if(first MATCHES "\\.sh$")
    list(PREPEND arg_COMMAND bash)
  endif()
  add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
  set_tests_properties(${arg_NAME} PROPERTIES TIMEOUT ${arg_TIMEOUT})
  if(arg_LABELS)
    set_tests_properties(${arg_NAME} PROPERTIES LABELS "${arg_LABELS}")
  endif()
  if(arg_SKIP_RETURN_CODE)
    set_tests_properties(${arg_NAME} PROPERTIES SKIP_RETURN_CODE ${arg_SKIP_RETURN_CODE})
  endif()
endfunction()

# kvx_core_tests(<target> <folder>...): every *_test.cpp of the folders into the one program of core tests.
function(kvx_core_tests target)
  foreach(folder IN LISTS ARGN)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
    target_sources(${target} PRIVATE ${sources})
  endforeach()
endfunction()
