// The program: the real platform services, the entry and the main window in its native view.
#pragma once

#include <string>
#include <vector>

namespace ost::win32 {

// Runs the program with its command-line arguments (without the program name); returns the exit code.
int runProgram(const std::vector<std::string>& args);

}  // namespace ost::win32
