# Native build: the core's unit tests against the fake desktop, and the benchmarks.
find_package(GTest REQUIRED)
include(GoogleTest)

# TinyXML: Debian's libtinyxml-dev (its header turns TIXML_USE_STL on).
find_path(HIDORA_TINYXML_INCLUDE tinyxml.h REQUIRED)
find_library(HIDORA_TINYXML_LIBRARY tinyxml REQUIRED)
target_include_directories(hidora_core SYSTEM PUBLIC ${HIDORA_TINYXML_INCLUDE})
target_link_libraries(hidora_core PUBLIC ${HIDORA_TINYXML_LIBRARY})

# POSIX sockets behind the fetch's port: the native tests run the real fetch
# against a loopback server.
add_library(hidora_posix STATIC ${PROJECT_SOURCE_DIR}/platform/posix/socket_posix.cpp)
target_link_libraries(hidora_posix PUBLIC hidora_core)
target_compile_options(hidora_posix PRIVATE ${HIDORA_WARNINGS})

# Under ThreadSanitizer (preset native-tsan) only the online worker's tests:
# its lifetime against the window's and the hand-over of its record.
if(HIDORA_TSAN)
  add_executable(hidora_tsan_tests ${PROJECT_SOURCE_DIR}/tests/native/remote_worker_lifetime_test.cpp)
  target_link_libraries(hidora_tsan_tests PRIVATE hidora_posix GTest::gtest_main)
  target_compile_options(hidora_tsan_tests PRIVATE ${HIDORA_WARNINGS})
  gtest_discover_tests(hidora_tsan_tests DISCOVERY_MODE PRE_TEST)
  return()
endif()

file(GLOB native_test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/native/*.cpp)
add_executable(hidora_native_tests ${native_test_sources})
target_link_libraries(hidora_native_tests PRIVATE hidora_core hidora_fake hidora_posix GTest::gmock GTest::gtest_main)
target_compile_options(hidora_native_tests PRIVATE ${HIDORA_WARNINGS})
gtest_discover_tests(hidora_native_tests DISCOVERY_MODE PRE_TEST)

# The native benchmarks: tests/bench/*_bench.cpp (the *_bench_win32.cpp beside
# them are the Windows build's).
find_package(benchmark QUIET)
file(GLOB bench_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/bench/*_bench.cpp)
if(benchmark_FOUND AND bench_sources)
  add_executable(hidora_bench ${bench_sources})
  target_link_libraries(hidora_bench PRIVATE hidora_core hidora_fake benchmark::benchmark)
endif()
