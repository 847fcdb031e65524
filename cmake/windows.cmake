# Windows build: the Win32 ports, our window layer, the program, the Windows
# tests and their fixture programs. Everything is linked statically so that the
# executables need no mingw DLLs.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
add_link_options(-static -static-libgcc -static-libstdc++)
# Sections at page boundaries in the file, as Microsoft's linker puts them. Wine
# maps such an image from its file, as Windows does; with the GNU linker's
# default 512-byte alignment it cannot, and copies the whole file (code,
# artwork, debug information) into private memory before the first line runs.
add_link_options(-Wl,--file-alignment,4096)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# TinyXML from Debian's source package, unpacked into the build tree by setup.sh.
if(HIDORA_TINYXML_SRC AND EXISTS ${HIDORA_TINYXML_SRC}/tinyxml.cpp)
  add_library(tinyxml STATIC
    ${HIDORA_TINYXML_SRC}/tinyxml.cpp ${HIDORA_TINYXML_SRC}/tinystr.cpp
    ${HIDORA_TINYXML_SRC}/tinyxmlerror.cpp ${HIDORA_TINYXML_SRC}/tinyxmlparser.cpp)
  target_include_directories(tinyxml SYSTEM PUBLIC ${HIDORA_TINYXML_SRC})
  target_compile_definitions(tinyxml PUBLIC TIXML_USE_STL)
  # The online document (online/) is part of the core.
  target_link_libraries(hidora_core PUBLIC tinyxml)
endif()

hidora_sources(platform_sources platform/win32 framework)
# The prompts adapter runs the program's own dialogs: it is built with them.
list(FILTER platform_sources EXCLUDE REGEX "/platform/win32/prompts_win32\\.cpp$")
add_library(hidora_win32 STATIC ${platform_sources})
target_link_libraries(hidora_win32 PUBLIC hidora_core
  user32 gdi32 comctl32 shell32 advapi32 winmm ole32 uuid msimg32 ws2_32 psapi)
target_compile_options(hidora_win32 PRIVATE ${HIDORA_WARNINGS})

# Resources are an object library: a static library's .rc object would be dropped
# by the linker, since no symbol refers to it.
file(GLOB rc_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.rc)
if(rc_sources)
  enable_language(RC)
  # windres reports no dependencies: name the included artwork, manifest and
  # headers so that a regenerated picture rebuilds the resources.
  file(GLOB rc_inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/artwork/*
    ${PROJECT_SOURCE_DIR}/resources/*.manifest ${PROJECT_SOURCE_DIR}/resources/*.h)
  set_source_files_properties(${rc_sources} PROPERTIES OBJECT_DEPENDS "${rc_inputs}")
  add_library(hidora_resources OBJECT ${rc_sources})
  target_include_directories(hidora_resources PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/resources)
endif()

# GoogleTest from Debian's sources, built with the -posix compiler.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

# Fixture programs: one executable per tests/fixtures/*.cpp (GUI subsystem).
file(GLOB fixture_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fixtures/*.cpp)
set(HIDORA_FIXTURES)
foreach(src ${fixture_sources})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} WIN32 ${src})
  target_link_libraries(${name} PRIVATE hidora_win32)
  target_compile_options(${name} PRIVATE ${HIDORA_WARNINGS})
  list(APPEND HIDORA_FIXTURES ${name})
endforeach()
if(EXISTS ${PROJECT_SOURCE_DIR}/tests/fixtures/CMakeLists.txt)
  add_subdirectory(tests/fixtures)
endif()

# The program's windows and dialogs (everything but WinMain), as a library so that
# the Windows tests can drive the real dialogs.
# Only the _win32 files of these folders: their portable files are in the core.
hidora_sources(ui_sources app dialogs controls)
list(FILTER ui_sources INCLUDE REGEX "_win32\\.cpp$")
list(APPEND ui_sources ${PROJECT_SOURCE_DIR}/platform/win32/prompts_win32.cpp)
list(FILTER ui_sources EXCLUDE REGEX "/app/winmain_win32\\.cpp$")
if(ui_sources)
  add_library(hidora_ui STATIC ${ui_sources})
  target_link_libraries(hidora_ui PUBLIC hidora_win32)
  if(TARGET tinyxml)
    target_link_libraries(hidora_ui PUBLIC tinyxml)
  endif()
  target_compile_options(hidora_ui PRIVATE ${HIDORA_WARNINGS})
endif()

# Windows tests: one executable per tests/win32/*_test.cpp, run under Wine.
file(GLOB win_test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/win32/*_test.cpp)
file(GLOB win_test_helpers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/win32/support/*.cpp)
# The tests' shared helpers, compiled once for every test and bench program.
add_library(hidora_test_support STATIC ${win_test_helpers})
target_include_directories(hidora_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests/win32)
target_link_libraries(hidora_test_support PUBLIC hidora_win32 gtest $<$<TARGET_EXISTS:hidora_ui>:hidora_ui>)
target_compile_options(hidora_test_support PRIVATE ${HIDORA_WARNINGS})
foreach(src ${win_test_sources})
  get_filename_component(name ${src} NAME_WE)
  add_executable(win_${name} ${src})
  target_link_libraries(win_${name} PRIVATE hidora_test_support hidora_win32 hidora_fake gmock gtest_main
    $<$<TARGET_EXISTS:hidora_ui>:hidora_ui>)
  if(TARGET hidora_resources)
    target_sources(win_${name} PRIVATE $<TARGET_OBJECTS:hidora_resources>)
  endif()
  target_include_directories(win_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/win32)
  target_compile_options(win_${name} PRIVATE ${HIDORA_WARNINGS})
  if(HIDORA_FIXTURES)
    add_dependencies(win_${name} ${HIDORA_FIXTURES})
  endif()
  gtest_discover_tests(win_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/bin PROPERTIES TIMEOUT 120 LABELS wine)
endforeach()

# The program itself.
if(EXISTS ${PROJECT_SOURCE_DIR}/app/winmain_win32.cpp)
  add_executable(Hidora WIN32 ${PROJECT_SOURCE_DIR}/app/winmain_win32.cpp
    $<$<TARGET_EXISTS:hidora_resources>:$<TARGET_OBJECTS:hidora_resources>>)
  target_link_libraries(Hidora PRIVATE hidora_ui)
  target_link_options(Hidora PRIVATE -municode)
  target_compile_options(Hidora PRIVATE ${HIDORA_WARNINGS})
endif()

# Benchmarks that need a real desktop: one executable per tests/bench/*_bench_win32.cpp
# (wine_<name>_bench.exe), run by scripts/run-bench.sh inside the Wine test world.
# They share the Windows tests' helpers (tests/win32/support/).
file(GLOB wine_bench_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/bench/*_bench_win32.cpp)
foreach(src ${wine_bench_sources})
  get_filename_component(name ${src} NAME_WE)
  string(REGEX REPLACE "_win32$" "" name ${name})
  add_executable(wine_${name} ${src})
  target_link_libraries(wine_${name} PRIVATE hidora_test_support hidora_win32 hidora_fake
    $<$<TARGET_EXISTS:hidora_ui>:hidora_ui>)
  if(TARGET hidora_resources)
    target_sources(wine_${name} PRIVATE $<TARGET_OBJECTS:hidora_resources>)
  endif()
  target_include_directories(wine_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/win32)
  target_compile_options(wine_${name} PRIVATE ${HIDORA_WARNINGS})
  if(HIDORA_FIXTURES)
    add_dependencies(wine_${name} ${HIDORA_FIXTURES})
  endif()
endforeach()

# The gallery that photographs the skinned dialogs for docs/ (make screenshots).
if(EXISTS ${PROJECT_SOURCE_DIR}/tools/skin_gallery.cpp AND TARGET hidora_ui)
  add_executable(skin_gallery WIN32 ${PROJECT_SOURCE_DIR}/tools/skin_gallery.cpp
    $<TARGET_OBJECTS:hidora_resources>)
  target_link_libraries(skin_gallery PRIVATE hidora_test_support hidora_ui)
  target_link_options(skin_gallery PRIVATE -municode)
  target_compile_options(skin_gallery PRIVATE ${HIDORA_WARNINGS})
endif()

# ---------------------------------------------------------------------------
# Super mode: Hidora.dll, our keyboard-hook library, shipped beside Hidora.exe,
# and the stand-in libraries that the loader's tests are shown. Undecorated cdecl
# exports; static runtime, so the DLL needs nothing but the system's own DLLs.
add_library(HidoraHook SHARED ${PROJECT_SOURCE_DIR}/hooklib/hidora_hook.cpp)
set_target_properties(HidoraHook PROPERTIES OUTPUT_NAME Hidora PREFIX "")
target_compile_definitions(HidoraHook PRIVATE HIDORA_HOOK_BUILD)
target_compile_options(HidoraHook PRIVATE ${HIDORA_WARNINGS})
target_link_options(HidoraHook PRIVATE -static -static-libgcc)
target_link_libraries(HidoraHook PRIVATE user32)

# One stand-in per set of exports: name, then the exports it has.
set(hook_fixture_variants
  "hookfix_start_only:FIXTURE_HAS_START_HOOK"
  "hookfix_no_start:FIXTURE_HAS_SET_HOT_KEY,FIXTURE_HAS_IS_PUSH"
  "hookfix_no_poll:FIXTURE_HAS_START_HOOK,FIXTURE_HAS_SET_HOT_KEY"
  "hookfix_full:FIXTURE_HAS_START_HOOK,FIXTURE_HAS_SET_HOT_KEY,FIXTURE_HAS_IS_PUSH")
set(hook_fixture_targets)
foreach(variant ${hook_fixture_variants})
  string(REPLACE ":" ";" parts ${variant})
  list(GET parts 0 name)
  list(GET parts 1 exports)
  string(REPLACE "," ";" exports ${exports})
  add_library(${name} SHARED ${PROJECT_SOURCE_DIR}/tests/fixtures/hooklibs/hook_fixture.cpp)
  set_target_properties(${name} PROPERTIES PREFIX "")
  target_compile_definitions(${name} PRIVATE ${exports})
  target_compile_options(${name} PRIVATE ${HIDORA_WARNINGS})
  target_link_options(${name} PRIVATE -static -static-libgcc)
  list(APPEND hook_fixture_targets ${name})
endforeach()
if(TARGET win_hook_library_test)
  add_dependencies(win_hook_library_test HidoraHook ${hook_fixture_targets})
endif()
# The main window's test loads Hidora.dll from beside it.
if(TARGET win_main_window_test)
  add_dependencies(win_main_window_test HidoraHook)
endif()
