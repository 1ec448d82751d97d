// StartProgram: the entry point.
#include <windows.h>

#include "app/frmMainClip.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return app::StartProgram();
}
