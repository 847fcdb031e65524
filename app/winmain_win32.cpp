// The program's entry point.
#include <windows.h>

#include "app/hidora_app_win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  hidora::CHidoraApp app;
  return app.InitInstance(GetCommandLineW());
}
