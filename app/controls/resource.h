// Resources read without trusting the module's own tables: a library loaded as a data file is its
// file mapped as it lies on disk, and a file cut short or with false offsets must never make us
// read past what was mapped.
#pragma once

#include <windows.h>

#include <cstddef>

namespace controls {

enum class ResourceState {
    Found,
    Missing,          // no resource of that name and type
    TableUnreadable,  // the resource table points outside the module
    DataOutside,      // the table holds it, but its bytes are not all in the module's file
};

// The bytes of a resource, valid while the module stays loaded; Data and Size are set only when
// it was found, and then every byte of [Data, Data + Size) is readable.
struct ResourceBytes {
    const void* Data = nullptr;
    size_t Size = 0;
    ResourceState State = ResourceState::Missing;
};

constexpr unsigned long long UnknownFileSize = ~0ull;

// For a module loaded as a data file, bytes beyond fileSize count as outside it too.
ResourceBytes FindResourceBytes(HMODULE module, const wchar_t* name, const wchar_t* type,
                                unsigned long long fileSize = UnknownFileSize);

// How many bytes the headers of a module loaded as a data file say its file holds (the end of
// its furthest section); 0 when its headers cannot be read, and for a module loaded as code.
unsigned long long DeclaredFileSize(HMODULE module);

}  // namespace controls
