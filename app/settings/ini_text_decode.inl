// DecodeIniBytes, kept apart from the class for readability.
#pragma once

namespace settings {

namespace detail {

inline void AppendUtf16(std::wstring& out, unsigned codePoint) {
    if (codePoint >= 0x10000 && sizeof(wchar_t) == 2) {
        codePoint -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (codePoint >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF)));
    } else {
        out.push_back(static_cast<wchar_t>(codePoint));
    }
}

// Malformed sequences become U+FFFD, as the system's converter makes them.
inline std::wstring FromUtf8(std::string_view bytes, std::size_t from) {
    std::wstring out;
    out.reserve(bytes.size() - from);
    for (std::size_t i = from; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        const int extra = b < 0x80 ? 0 : b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
        if (extra < 0 || (extra > 0 && b >= 0xF5)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        unsigned cp = extra == 0 ? b : b & (0x3F >> extra);
        std::size_t j = 1;
        for (; j <= static_cast<std::size_t>(extra) && i + j < bytes.size(); ++j) {
            const unsigned char c = static_cast<unsigned char>(bytes[i + j]);
            if ((c & 0xC0) != 0x80) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (j <= static_cast<std::size_t>(extra) ||
            (extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
            out.push_back(0xFFFD);
            i += j;
            continue;
        }
        AppendUtf16(out, cp);
        i += j;
    }
    return out;
}

}  // namespace detail

template <typename AnsiToText>
std::wstring DecodeIniBytes(std::string_view bytes, AnsiToText ansiToText) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 2 && ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == 0xFE && at(1) == 0xFF))) {
        const bool little = at(0) == 0xFF;
        std::wstring out;
        out.reserve(bytes.size() / 2);
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            out.push_back(static_cast<wchar_t>(little ? at(i) | (at(i + 1) << 8)
                                                      : (at(i) << 8) | at(i + 1)));
        return out;
    }
    if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
        return detail::FromUtf8(bytes, 3);
    return ansiToText(bytes);
}

}  // namespace settings
