# libFuzzer targets of the parsers (tests/fuzz/<name>.cpp), built with
# OST_FUZZ=ON by scripts/fuzz.sh in build/fuzz. Each target's seed corpus is in
# tests/fuzz/corpus/<name>/ and its dictionary, when it has one, in tests/fuzz/<name>.dict.
file(GLOB OST_FUZZ_SOURCES CONFIGURE_DEPENDS tests/fuzz/*.cpp)
foreach(source ${OST_FUZZ_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE tests)
  target_link_libraries(${name} PRIVATE ost_core)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endforeach()
# The INI target loads snapshots through a main window over the platform fakes,
# with the shipped language files.
target_sources(fuzz_ini_file PRIVATE tests/fakes/fakes.cpp)
target_compile_definitions(fuzz_ini_file PRIVATE OST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
