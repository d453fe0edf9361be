# mastline_add_test(NAME name LABEL unit|widget|e2e [OWN_MAIN] SOURCES ... LIBS ...)
# One GoogleTest executable, registered with CTest under a ring label. Unit tests run under gtest_main,
# widget tests under the shared QApplication start-up (tests/support/WidgetTestMain.cpp); OWN_MAIN is for
# a program that brings its own main. The test sees its own folder's headers besides what it links. A widget
# test program also runs once whole, every case in one process.
find_package(GTest REQUIRED)
include(GoogleTest)

# mastline_ring_uses(RING target...): the ring's tests run these programs. tests/CMakeLists.txt gathers them
# into one target a ring, mastline_RING_ring, so that a tree kept for a few rings builds only what they run.
function(mastline_ring_uses ring)
  set_property(GLOBAL APPEND PROPERTY MASTLINE_RING_${ring} ${ARGN})
endfunction()

function(mastline_add_test)
  cmake_parse_arguments(T "OWN_MAIN" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  mastline_expose(${T_NAME})
  mastline_ring_uses(${T_LABEL} ${T_NAME})
  if(T_OWN_MAIN)
    set(main "")
  elseif(T_LABEL STREQUAL "widget")
    set(main mastline_widget_test_main)
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ${main} GTest::gtest GTest::gmock)
  set(environment "")
  if(T_LABEL STREQUAL "widget")
    set(environment "QT_QPA_PLATFORM=offscreen;QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu")
  endif()
  gtest_discover_tests(${T_NAME}
    TEST_PREFIX "${T_NAME}."
    PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "${environment}"
    DISCOVERY_TIMEOUT 60)
  # Each case above runs in a process of its own; the user's bar does not. All the cases in one process,
  # in order, fail where one case leaves the shared application changed for the next.
  if(T_LABEL STREQUAL "widget")
    add_test(NAME ${T_NAME}.all_cases_in_one_process COMMAND ${T_NAME})
    set_tests_properties(${T_NAME}.all_cases_in_one_process PROPERTIES
      LABELS widget ENVIRONMENT "${environment}" TIMEOUT 300)
  endif()
endfunction()

# mastline_add_unprivileged_run(TARGET test-executable FILTER gtest-filter)
# Permissions do not stop root, so when the tests run as root the filtered cases run again as nobody,
# from a copy that nobody can reach wherever the build directory lives. A case that skips fails here.
function(mastline_add_unprivileged_run)
  cmake_parse_arguments(U "" "TARGET;FILTER" "" ${ARGN})
  add_test(NAME ${U_TARGET}_as_unprivileged_user
    COMMAND sh -c "filter='${U_FILTER}'; \
if [ \"$(id -u)\" != 0 ]; then exec \"$0\" --gtest_filter=$filter; fi; \
dir=$(mktemp -d) && chmod 755 \"$dir\" && cp \"$0\" \"$dir/\" && cd \"$dir\" && \
setpriv --reuid=65534 --regid=65534 --clear-groups env TMPDIR=/tmp ./$(basename \"$0\") --gtest_filter=$filter; \
status=$?; rm -rf \"$dir\"; exit $status"
      $<TARGET_FILE:${U_TARGET}>)
  set_tests_properties(${U_TARGET}_as_unprivileged_user PROPERTIES LABELS unit
    PASS_REGULAR_EXPRESSION "PASSED  \\]" FAIL_REGULAR_EXPRESSION "SKIPPED|FAILED")
endfunction()
