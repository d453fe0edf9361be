# mastline_add_test(NAME name LABEL unit|widget|e2e SOURCES ... LIBS ...)
# One GoogleTest executable, registered with CTest under a ring label.
find_package(GTest REQUIRED)
include(GoogleTest)

function(mastline_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(environment "")
  if(T_LABEL STREQUAL "widget")
    set(environment "QT_QPA_PLATFORM=offscreen;QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu")
  endif()
  gtest_discover_tests(${T_NAME}
    TEST_PREFIX "${T_NAME}."
    PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "${environment}"
    DISCOVERY_TIMEOUT 60)
endfunction()
