#include "ui/logo_library.h"

#include "common/decimal_text.h"
#include "common/error.h"
#include "common/system_message.h"
#include "controls/resource.h"
#include "settings/module_path.h"
#include "ui/window_logic.h"
#include "ui/window_pictures.h"

namespace ui {

namespace {

// The file as it is now: what was mapped is at most this long.
unsigned long long CurrentFileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes))
        return controls::UnknownFileSize;
    return (1ull * attributes.nFileSizeHigh << 32) | attributes.nFileSizeLow;
}

// The mark drawn for the scale, next to the design's in the library; empty when the library has
// none (or has it damaged), and the design's is scaled instead.
controls::Image ScaledVariant(HMODULE library, const std::wstring& name, int dpi,
                              unsigned long long fileSize) {
    const int percent = VariantFor(dpi);
    if (percent == 100 || name.empty()) return controls::Image();
    const controls::ResourceBytes variant = controls::FindResourceBytes(
        library, VariantName(name, percent).c_str(), MAKEINTRESOURCEW(10), fileSize);
    if (variant.State != controls::ResourceState::Found) return controls::Image();
    return PictureFor(controls::Image::FromEncoded(variant.Data, variant.Size), percent, dpi,
                      Sizing::Exact);
}

}  // namespace

std::wstring LogoLoadFailure(const std::wstring& path, unsigned long error) {
    const std::wstring library = L"The logo library " + path;
    const std::wstring code = L" (error " + DecimalText(error) + L").";
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_MOD_NOT_FOUND:
            return library + L" was not found" + code;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return library + L" cannot be opened: access is denied" + code;
        case ERROR_BAD_EXE_FORMAT:
        case ERROR_BAD_FORMAT:
        case ERROR_INVALID_EXE_SIGNATURE:
            return library + L" is not a valid library file" + code;
        case ERROR_FILE_INVALID:  // an empty file cannot be mapped
            return library + L" is empty or damaged" + code;
        case ERROR_CRC:
        case ERROR_FILE_CORRUPT:
        case ERROR_DISK_CORRUPT:
            return library + L" is damaged" + code;
    }
    std::wstring text = win::SystemMessage(error);
    for (size_t at = text.find(L"%1"); at != std::wstring::npos;
         at = text.find(L"%1", at + path.size()))
        text.replace(at, 2, path);
    return L"Cannot load the logo library " + path + L": " + text;
}

controls::Image LogoLibrary::Logo(int generation, int dpi) {
    const std::wstring path = settings::ModuleFolder(nullptr) + L"Pellatine.dll";
    const std::wstring library = L"The logo library " + path;
    if (!module_) {
        // Pictures only: opened as data by its full path, so no code in it can ever run.
        module_.Reset(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
        if (!module_) throw AppError(LogoLoadFailure(path, GetLastError()));
    }
    const unsigned long long fileSize = CurrentFileSize(path);
    const unsigned long long declared = controls::DeclaredFileSize(module_.Get());
    if (declared > fileSize)
        throw AppError(library + L" is damaged: the file is cut short (" +
                       DecimalText(fileSize) + L" of " + DecimalText(declared) + L" bytes).");
    const std::wstring name = LogoResourceName(generation);
    controls::Image variant = ScaledVariant(module_.Get(), name, dpi, fileSize);
    if (!variant.Empty()) return variant;
    const controls::ResourceBytes bytes =
        name.empty() ? controls::ResourceBytes{}
                     : controls::FindResourceBytes(module_.Get(), name.c_str(),
                                                   MAKEINTRESOURCEW(10), fileSize);
    switch (bytes.State) {
        case controls::ResourceState::Found:
            break;
        case controls::ResourceState::Missing:
            throw AppError(L"The logo library has no picture \"" + name +
                           L"\" for this version of Windows.");
        case controls::ResourceState::TableUnreadable:
            throw AppError(library +
                           L" is damaged: its table of pictures points outside the file.");
        case controls::ResourceState::DataOutside:
            throw AppError(library + L" is damaged: the picture \"" + name +
                           L"\" lies outside the file.");
    }
    controls::Image logo = controls::Image::FromEncoded(bytes.Data, bytes.Size);
    if (logo.Empty()) throw AppError(L"The logo \"" + name + L"\" is not a valid PNG picture.");
    return PictureFor(std::move(logo), 100, dpi, Sizing::Exact);
}

}  // namespace ui
