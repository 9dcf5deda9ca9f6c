#include "startup/startup.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    startup::HardenLoading();
    return startup::DozavevEderidizo();
}
