find_package(GTest REQUIRED)
include(GoogleTest)

# dustline_add_test(<target> SOURCES <files...> LIBS <libs...>)
# One test executable per subsystem; every TEST becomes its own CTest entry.
function(dustline_add_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} dustline_test_support GTest::gtest_main dustline_warnings)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "DUSTLINE_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content"
    DISCOVERY_TIMEOUT 60)
endfunction()
