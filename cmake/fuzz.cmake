# libFuzzer targets, one executable per tests/fuzz/*_fuzz.cpp.
# TinyXML: Debian's libtinyxml-dev, as in the native build.
find_path(HIDORA_TINYXML_INCLUDE tinyxml.h REQUIRED)
find_library(HIDORA_TINYXML_LIBRARY tinyxml REQUIRED)
target_include_directories(hidora_core SYSTEM PUBLIC ${HIDORA_TINYXML_INCLUDE})
target_link_libraries(hidora_core PUBLIC ${HIDORA_TINYXML_LIBRARY})
file(GLOB fuzz_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
foreach(src ${fuzz_sources})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE hidora_core hidora_fake)
endforeach()
# The code under test needs the fuzzer's coverage feedback and the sanitizers too.
target_compile_options(hidora_core PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
