# Every ctest test carries exactly one label saying what kind of test it is, so that one kind runs
# alone (ctest -L unit). A test is added with its kind, and the configuration of the build folder
# stops at a test without one:
#   zorvik_test(name LABEL kind COMMAND command...)
# adds a test of any shape (a script, one case of a QtTest program); its other properties are
# set with set_tests_properties as usual. zorvik_add_test (tests/CMakeLists.txt) adds a QtTest
# program through it.
#
# Two checks, both while cmake configures:
# - at the end of each folder that adds tests, every test of that folder has exactly one label,
#   one of ZORVIK_TEST_KINDS (a set_tests_properties(... LABELS ...) after zorvik_test counts);
# - at the end of the whole configuration, every test of every folder came through zorvik_test
#   (a bare add_test has no label).
# Both name each test that is wrong and how to give it its label.

# unit     widget-free code, no windows
# window   windows built offscreen (QT_QPA_PLATFORM=offscreen)
# process  runs a built program as a process, without a display
# xvfb     a real X server (Xvfb)
# orca     the Orca screen reader
set(ZORVIK_TEST_KINDS unit window process xvfb orca)
set_property(GLOBAL PROPERTY ZORVIK_TEST_KINDS ${ZORVIK_TEST_KINDS})

list(JOIN ZORVIK_TEST_KINDS ", " kinds)
set(ZORVIK_LABEL_HINT "Give each one its kind (${kinds}): zorvik_add_test(name LABEL kind \
source...) for a QtTest program, zorvik_test(name LABEL kind COMMAND ...) for any other test.")

function(zorvik_test name)
  cmake_parse_arguments(ARG "" "LABEL" "COMMAND" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zorvik_test(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT DEFINED ARG_LABEL)
    message(FATAL_ERROR "test ${name} has no label. ${ZORVIK_LABEL_HINT}")
  endif()
  if(NOT ARG_LABEL IN_LIST ZORVIK_TEST_KINDS)
    message(FATAL_ERROR "test ${name}: LABEL ${ARG_LABEL} is none of the kinds. "
                        "${ZORVIK_LABEL_HINT}")
  endif()
  if(NOT ARG_COMMAND)
    message(FATAL_ERROR "zorvik_test(${name}): no COMMAND")
  endif()
  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL})
  # A test that needs an X server or Orca ends with 77 where the machine has none: skipped, not
  # failed.
  if(ARG_LABEL STREQUAL "xvfb" OR ARG_LABEL STREQUAL "orca")
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
  set_property(GLOBAL APPEND PROPERTY ZORVIK_LABELLED_TESTS ${name})
  # The labels of this folder's tests are checked once, when the folder is done.
  get_property(scheduled DIRECTORY PROPERTY ZORVIK_LABELS_CHECK_SCHEDULED)
  if(NOT scheduled)
    set_property(DIRECTORY PROPERTY ZORVIK_LABELS_CHECK_SCHEDULED TRUE)
    cmake_language(DEFER CALL zorvik_check_folder_labels)
  endif()
endfunction()

# The tests of the current folder, each with exactly one label of the kinds.
function(zorvik_check_folder_labels)
  get_property(tests DIRECTORY PROPERTY TESTS)
  set(wrong "")
  foreach(test IN LISTS tests)
    get_test_property(${test} LABELS labels)
    if(NOT labels)
      set(labels "")
    endif()
    list(LENGTH labels count)
    if(NOT count EQUAL 1 OR NOT labels IN_LIST ZORVIK_TEST_KINDS)
      list(JOIN labels ", " shown)
      list(APPEND wrong "  ${test}: labels '${shown}'")
    endif()
  endforeach()
  if(wrong)
    list(JOIN wrong "\n" text)
    message(FATAL_ERROR "tests in ${CMAKE_CURRENT_SOURCE_DIR} without exactly one label:\n"
                        "${text}\n${ZORVIK_LABEL_HINT}")
  endif()
endfunction()

# The tests of a folder and of the folders under it.
function(zorvik_tests_under dir out)
  get_property(found DIRECTORY ${dir} PROPERTY TESTS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    zorvik_tests_under(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Every test of the build came through zorvik_test; says how many of each kind there are.
function(zorvik_check_all_labels)
  get_property(ZORVIK_TEST_KINDS GLOBAL PROPERTY ZORVIK_TEST_KINDS)
  zorvik_tests_under(${CMAKE_SOURCE_DIR} tests)
  get_property(labelled GLOBAL PROPERTY ZORVIK_LABELLED_TESTS)
  set(wrong "")
  foreach(test IN LISTS tests)
    if(NOT test IN_LIST labelled)
      list(APPEND wrong "  ${test}")
    endif()
  endforeach()
  if(wrong)
    list(JOIN wrong "\n" text)
    list(JOIN ZORVIK_TEST_KINDS ", " kinds)
    message(FATAL_ERROR "tests without a label (added by add_test):\n${text}\n"
                        "Give each one its kind (${kinds}): zorvik_test(name LABEL kind "
                        "COMMAND ...) in place of add_test(NAME name COMMAND ...).")
  endif()
  list(LENGTH tests count)
  message(STATUS "${count} tests, each with one label")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zorvik_check_all_labels)
