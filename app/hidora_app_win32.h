// The application: prepares the common controls and Windows Sockets, takes over
// from a running copy when started without arguments, and runs the main window
// modally for the whole run.
#pragma once

#include <string>

namespace hidora {

class CHidoraApp {
 public:
  // Runs the program; returns the process's exit code.
  int InitInstance(const std::wstring& commandLine);
};

}  // namespace hidora
