#include "controls/resource.h"

#include <cstdint>

namespace controls {

namespace {

// A data-file module handle carries flags in its low bits (1: mapped as the file lies, 2: as an
// image resource); the mapping itself starts at the handle with them cleared.
uintptr_t MappingBase(HMODULE module) {
    return reinterpret_cast<uintptr_t>(module) & ~uintptr_t(3);
}

bool MappedAsFile(HMODULE module) {
    return (reinterpret_cast<uintptr_t>(module) & 3) == 1;
}

bool Readable(const MEMORY_BASIC_INFORMATION& info) {
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                           PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    return info.State == MEM_COMMIT && (info.Protect & readable) &&
           !(info.Protect & (PAGE_GUARD | PAGE_NOACCESS));
}

// Whether [begin, begin + size) lies in committed, readable pages of the module's one mapping.
bool InsideMapping(HMODULE module, uintptr_t begin, size_t size) {
    const uintptr_t base = MappingBase(module);
    // An empty range must still start inside the mapping.
    const size_t length = size ? size : 1;
    if (!base || begin < base || length > UINTPTR_MAX - begin) return false;
    const uintptr_t end = begin + length;
    MEMORY_BASIC_INFORMATION info;
    if (!VirtualQuery(reinterpret_cast<const void*>(base), &info, sizeof info)) return false;
    const void* allocation = info.AllocationBase;
    uintptr_t at = base;
    do {
        if (!VirtualQuery(reinterpret_cast<const void*>(at), &info, sizeof info) ||
            info.AllocationBase != allocation)
            return false;
        const uintptr_t regionEnd = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
        if (regionEnd > begin && !Readable(info)) return false;
        at = regionEnd;
    } while (at < end);
    return true;
}

template <typename T>
bool ReadAt(HMODULE module, uintptr_t offset, T* value) {
    const uintptr_t at = MappingBase(module) + offset;
    if (offset > UINTPTR_MAX - MappingBase(module) || !InsideMapping(module, at, sizeof(T)))
        return false;
    *value = *reinterpret_cast<const T*>(at);
    return true;
}

}  // namespace

ResourceBytes FindResourceBytes(HMODULE module, const wchar_t* name, const wchar_t* type,
                                unsigned long long fileSize) {
    ResourceBytes result;
    SetLastError(ERROR_SUCCESS);
    // The system reads the resource directory under its own fault handler and fails the search
    // when the directory points outside the mapping.
    HRSRC found = FindResourceW(module, name, type);
    if (!found) {
        const DWORD error = GetLastError();
        const bool absent = error == ERROR_SUCCESS || error == ERROR_RESOURCE_DATA_NOT_FOUND ||
                            error == ERROR_RESOURCE_TYPE_NOT_FOUND ||
                            error == ERROR_RESOURCE_NAME_NOT_FOUND ||
                            error == ERROR_RESOURCE_LANG_NOT_FOUND;
        result.State = absent ? ResourceState::Missing : ResourceState::TableUnreadable;
        return result;
    }
    // The handle is the address of the resource's data entry, which SizeofResource reads
    // unguarded.
    result.State = ResourceState::TableUnreadable;
    if (!InsideMapping(module, reinterpret_cast<uintptr_t>(found),
                       sizeof(IMAGE_RESOURCE_DATA_ENTRY)))
        return result;
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    const size_t size = SizeofResource(module, found);
    result.State = ResourceState::DataOutside;
    if (!data) return result;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(data);
    if (!InsideMapping(module, begin, size)) return result;
    // A mapped file's last page reads as zeros past the end of the file.
    if (MappedAsFile(module) &&
        (begin - MappingBase(module) > fileSize || size > fileSize - (begin - MappingBase(module))))
        return result;
    result.Data = data;
    result.Size = size;
    result.State = ResourceState::Found;
    return result;
}

unsigned long long DeclaredFileSize(HMODULE module) {
    if (!MappedAsFile(module)) return 0;
    IMAGE_DOS_HEADER dos;
    IMAGE_FILE_HEADER file;
    if (!ReadAt(module, 0, &dos) || dos.e_lfanew < 0 ||
        !ReadAt(module, uintptr_t(dos.e_lfanew) + sizeof(DWORD), &file))
        return 0;
    const uintptr_t optional = uintptr_t(dos.e_lfanew) + sizeof(DWORD) + sizeof file;
    const uintptr_t sections = optional + file.SizeOfOptionalHeader;
    unsigned long long end = sections + 1ull * file.NumberOfSections * sizeof(IMAGE_SECTION_HEADER);
    // SizeOfHeaders stands at the same place in 32- and 64-bit optional headers.
    const uintptr_t sizeOfHeaders = optional + offsetof(IMAGE_OPTIONAL_HEADER32, SizeOfHeaders);
    DWORD headers = 0;
    if (file.SizeOfOptionalHeader >= sizeOfHeaders - optional + sizeof headers &&
        ReadAt(module, sizeOfHeaders, &headers) && headers > end)
        end = headers;
    for (WORD i = 0; i < file.NumberOfSections; ++i) {
        IMAGE_SECTION_HEADER section;
        if (!ReadAt(module, sections + i * sizeof section, &section)) break;
        if (section.SizeOfRawData == 0) continue;
        const unsigned long long sectionEnd =
            1ull * section.PointerToRawData + section.SizeOfRawData;
        if (sectionEnd > end) end = sectionEnd;
    }
    return end;
}

}  // namespace controls
