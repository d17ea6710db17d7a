// Ostrelle.exe: the tweaker's entry point.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "win32/platform_win32.h"
#include "win32/program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(ost::win32::narrow(argv[i]));
    LocalFree(argv);
    return ost::win32::runProgram(args);
}
