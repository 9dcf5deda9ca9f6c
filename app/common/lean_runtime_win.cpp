// The static C++ runtime brings in whole object files for a handful of symbols. Defining those
// symbols here keeps the objects out of the program: about 110 KB of the i686 exe. This stands in
// for two objects of MinGW-w64's libstdc++.a: functexcept.o (the std::__throw_ functions, whose
// exception classes bring cow-stdexcept.o, the old reference-counted string and snprintf_lite.o)
// and wstring-inst.o (every member of std::wstring, which the line below instantiates as used).
// Built only with MinGW (app/CMakeLists.txt); scripts/check-shipped's size ceiling notices when
// the saving is lost.

#include <cstdarg>
#include <cstddef>
#include <exception>
#include <new>
#include <string>
#include <typeinfo>

// Our own instance of the wide string: the linker keeps the members the program calls instead of
// the runtime's prebuilt instance with every member.
template class std::basic_string<wchar_t>;

namespace {

// What the runtime's checks throw here. Its own exception classes would bring in the old
// reference-counted string and everything that string needs, for messages that only ever reach
// the general error report, as what() does either way.
class RuntimeCheckFailed : public std::exception {
public:
    explicit RuntimeCheckFailed(const char* what) noexcept { Append(what ? what : "std"); }
    // The runtime's formats use %s, %zu and %% only.
    RuntimeCheckFailed(const char* format, va_list args) noexcept {
        for (const char* p = format ? format : "std"; *p; ++p) {
            if (p[0] == '%' && p[1] == 's') {
                Append(va_arg(args, const char*));
                ++p;
            } else if (p[0] == '%' && p[1] == 'z' && p[2] == 'u') {
                AppendNumber(va_arg(args, std::size_t));
                p += 2;
            } else if (p[0] == '%' && p[1] == '%') {
                Append("%");
                ++p;
            } else {
                const char one[2] = {*p, 0};
                Append(one);
            }
        }
    }
    const char* what() const noexcept override { return text_; }

private:
    void Append(const char* part) noexcept {
        while (part && *part && length_ + 1 < sizeof text_) text_[length_++] = *part++;
        text_[length_] = 0;
    }
    void AppendNumber(std::size_t value) noexcept {
        char digits[24];
        char* first = digits + sizeof digits;
        *--first = 0;
        do *--first = static_cast<char>('0' + value % 10); while ((value /= 10) != 0);
        Append(first);
    }

    char text_[256] = {};
    std::size_t length_ = 0;
};

}  // namespace

namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_bad_exception() { throw bad_exception(); }
void __throw_logic_error(const char* what) { throw RuntimeCheckFailed(what); }
void __throw_domain_error(const char* what) { throw RuntimeCheckFailed(what); }
void __throw_invalid_argument(const char* what) { throw RuntimeCheckFailed(what); }
void __throw_length_error(const char* what) { throw RuntimeCheckFailed(what); }
void __throw_out_of_range(const char* what) { throw RuntimeCheckFailed(what); }
void __throw_out_of_range_fmt(const char* format, ...) {
    va_list args;
    va_start(args, format);
    RuntimeCheckFailed failure(format, args);
    va_end(args);
    throw failure;
}
void __throw_runtime_error(const char* what) { throw RuntimeCheckFailed(what); }
void __throw_range_error(const char* what) { throw RuntimeCheckFailed(what); }
void __throw_overflow_error(const char* what) { throw RuntimeCheckFailed(what); }
void __throw_underflow_error(const char* what) { throw RuntimeCheckFailed(what); }

}  // namespace std
