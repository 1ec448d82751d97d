// StartProgram: the entry point.
#include <windows.h>

#include "app/MainWindow.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return app::StartProgram();
}
