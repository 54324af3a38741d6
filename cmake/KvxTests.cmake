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

# add_widget_test(NAME SOURCE): a QtTest program of the real windows, run offscreen with a time limit; the
# widget tests' folder finds Qt's Widgets and Test first.
function(add_widget_test name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE program platform_qt Qt6::Widgets Qt6::Test)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_compile_definitions(${name} PRIVATE KVX_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
                                             KVX_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
  kvx_script_test(NAME ${name} TIMEOUT 120 LABELS widget COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# kvx_e2e_test(NAME SCRIPT TIMEOUT [LABEL...] [ARGS argument...]): SCRIPT with the program, the window closer and
# the screenshots' folder first; where the X11 development files were not found (X11_FOUND, the end-to-end
# tests' folder looks), a test that says it is skipped.
function(kvx_e2e_test name script timeout)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "LABELS;ARGS")
  if(X11_FOUND)
    set(command ${CMAKE_CURRENT_SOURCE_DIR}/${script} $<TARGET_FILE:kvx-sudoku> $<TARGET_FILE:close_window>
                ${CMAKE_BINARY_DIR}/screenshots ${arg_ARGS})
  else()
    set(command sh -c "echo 'SKIP: the X11 development files (libx11-dev) were not found when the build was configured'; exit 77")
  endif()
  kvx_script_test(NAME ${name} TIMEOUT ${timeout} SKIP_RETURN_CODE 77 LABELS e2e ${arg_LABELS} COMMAND ${command})
endfunction()
