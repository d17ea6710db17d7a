# Windows build (MinGW-w64 cross compiler): the program and the Win32 tests, linked statically.
enable_language(RC)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
set(OST_WIN_LINK -static -static-libgcc -static-libstdc++)
set(OST_WIN_LIBS comctl32 comdlg32 shell32 shlwapi ole32 oleaut32 uuid gdi32 user32 advapi32 wininet gdiplus windowscodecs uxtheme dwmapi)

file(GLOB OST_WIN32_SOURCES CONFIGURE_DEPENDS src/win32/*.cpp)
list(FILTER OST_WIN32_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(ost_win32 STATIC ${OST_WIN32_SOURCES})
target_link_libraries(ost_win32 PUBLIC ost_core ${OST_WIN_LIBS})

# Manifest (common controls 6, DPI awareness, asInvoker), icon, version information and list icons.
# The resource compiler finds the files the script names below the source folder too.
set(OST_RC ${CMAKE_SOURCE_DIR}/src/win32/resources/ostrelle.rc)
string(APPEND CMAKE_RC_FLAGS " -I${CMAKE_SOURCE_DIR}")
file(GLOB OST_RC_ICONS ${CMAKE_SOURCE_DIR}/data/icons/restore/*.png)
set_source_files_properties(${OST_RC} PROPERTIES OBJECT_DEPENDS
  "${CMAKE_SOURCE_DIR}/src/win32/resources/ostrelle.manifest;${CMAKE_SOURCE_DIR}/src/win32/resources/ostrelle.ico;${OST_RC_ICONS}")

if(EXISTS ${CMAKE_SOURCE_DIR}/src/win32/main.cpp)
  add_executable(Ostrelle WIN32 src/win32/main.cpp ${OST_RC})
  target_link_libraries(Ostrelle PRIVATE ost_win32 ${OST_WIN_LINK})
  target_link_options(Ostrelle PRIVATE -municode)
  set_target_properties(Ostrelle PROPERTIES OUTPUT_NAME Ostrelle)
  # The program reads its language files and help pages from beside itself.
  add_custom_command(TARGET Ostrelle POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data/lang $<TARGET_FILE_DIR:Ostrelle>/lang
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data/help $<TARGET_FILE_DIR:Ostrelle>/help)
endif()

# A small form in the native view, for the view's end-to-end smoke test.
if(OST_TESTS AND EXISTS ${CMAKE_SOURCE_DIR}/tests/e2e/smoke_main.cpp)
  add_executable(ost_smoke WIN32 tests/e2e/smoke_main.cpp ${OST_RC})
  target_include_directories(ost_smoke PRIVATE src)
  target_link_libraries(ost_smoke PRIVATE ost_win32 ${OST_WIN_LINK})
endif()

# Looks at the running program from outside, for the end-to-end scripts (console program).
if(OST_TESTS AND EXISTS ${CMAKE_SOURCE_DIR}/tests/e2e/probe.cpp)
  add_executable(ost_probe tests/e2e/probe.cpp)
  target_link_libraries(ost_probe PRIVATE user32 ${OST_WIN_LINK})
endif()

if(OST_TESTS AND EXISTS /usr/src/googletest/CMakeLists.txt)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Suites shared with the native tests (tests/common) may use the fakes.
  file(GLOB OST_WINE_TESTS CONFIGURE_DEPENDS tests/wine/*.cpp tests/common/*.cpp tests/fakes/*.cpp)
  if(OST_WINE_TESTS)
    # The tests carry the program's manifest, so they get the same common controls.
    add_executable(ost_wine_tests ${OST_WINE_TESTS} ${OST_RC})
    target_include_directories(ost_wine_tests PRIVATE tests)
    target_link_libraries(ost_wine_tests PRIVATE ost_win32 gtest gmock gtest_main ${OST_WIN_LINK})
    enable_testing()
    add_test(NAME ost_wine_tests COMMAND ost_wine_tests)
  endif()
endif()

# Timed read passes on the real registry beside the floor loop (console program).
if(OST_BENCH AND EXISTS ${CMAKE_SOURCE_DIR}/bench/wine_read_pass.cpp)
  add_executable(ost_readpass_bench bench/wine_read_pass.cpp tests/fakes/fakes.cpp)
  target_include_directories(ost_readpass_bench PRIVATE tests ${CMAKE_SOURCE_DIR})
  target_link_libraries(ost_readpass_bench PRIVATE ost_win32 ${OST_WIN_LINK})
endif()

# Snapshot saves with our INI editor against one WritePrivateProfileStringW per value (console program).
if(OST_BENCH AND EXISTS ${CMAKE_SOURCE_DIR}/bench/wine_snapshot.cpp)
  add_executable(ost_snapshot_bench bench/wine_snapshot.cpp tests/fakes/fakes.cpp)
  target_include_directories(ost_snapshot_bench PRIVATE tests ${CMAKE_SOURCE_DIR})
  target_link_libraries(ost_snapshot_bench PRIVATE ost_win32 ${OST_WIN_LINK})
  target_compile_definitions(ost_snapshot_bench PRIVATE OST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
