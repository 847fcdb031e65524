# Native build: the core's unit tests against the fake desktop, and the benchmarks.
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB native_test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/native/*.cpp)
add_executable(hidora_native_tests ${native_test_sources})
target_link_libraries(hidora_native_tests PRIVATE hidora_core hidora_fake GTest::gmock GTest::gtest_main)
target_compile_options(hidora_native_tests PRIVATE ${HIDORA_WARNINGS})
gtest_discover_tests(hidora_native_tests DISCOVERY_MODE PRE_TEST)

find_package(benchmark QUIET)
file(GLOB bench_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/bench/*_bench.cpp)
if(benchmark_FOUND AND bench_sources)
  add_executable(hidora_bench ${bench_sources})
  target_link_libraries(hidora_bench PRIVATE hidora_core hidora_fake benchmark::benchmark)
endif()
