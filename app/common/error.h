// The program's errors carry wide text: registry names and system messages are UTF-16, and the
// general error report shows the text as it is.
#pragma once

#include <exception>
#include <string>

class AppError : public std::exception {
public:
    explicit AppError(std::wstring text) : text_(std::move(text)) {}
    const std::wstring& Text() const noexcept { return text_; }
    const char* what() const noexcept override { return "AppError"; }

private:
    std::wstring text_;
};
