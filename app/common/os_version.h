// The version Windows really is.
#pragma once

namespace win {

struct OsVersion {
    unsigned Major = 0, Minor = 0, Build = 0;
    bool Personal = false;  // VER_SUITE_PERSONAL: Windows XP Home Edition
};

// RtlGetVersion, which the compatibility layer leaves alone where GetVersionEx reports what it
// makes of the manifest; GetVersionEx where ntdll lacks it. Zeros when both fail.
OsVersion RunningOsVersion();

}  // namespace win
