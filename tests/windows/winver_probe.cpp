// Exits with Brenfold's GetWindowsVersion answer, so a test can run it under different Windows
// versions that Wine pretends to be.
#include "Brenfold.h"

int main() {
    return GetWindowsVersion();
}
