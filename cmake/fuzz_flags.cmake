# Fuzzing build: every object, the core included, carries libFuzzer's coverage
# instrumentation and the address and undefined-behaviour sanitizers, so a
# fault inside the core is caught where it happens. Any undefined behaviour ends
# the run (no recovery), which libFuzzer then reports as a finding.
if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "OST_FUZZ needs a native clang++ (configure with -DCMAKE_CXX_COMPILER=clang++)")
endif()
set(OST_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
add_compile_options(-fsanitize=fuzzer-no-link ${OST_SANITIZERS} -fno-omit-frame-pointer -g)
add_link_options(${OST_SANITIZERS})
