// Every request to the Windows shell goes through a sink: ShellExecuteW in the program, a recorder
// in the tests.
#pragma once

#include "catalogue/launch.h"

namespace catalogue {

class ShellSink {
public:
    virtual ~ShellSink() = default;
    // What ShellExecuteW answers: above 32 when the request was taken, else its error code.
    virtual int Send(const ShellRequest& request) = 0;
};

// Hands the request to ShellExecuteW.
class ShellExecuteSink final : public ShellSink {
public:
    int Send(const ShellRequest& request) override;
};

// The system's words for a ShellExecuteW answer of 32 or below.
std::wstring ShellErrorText(int result);

}  // namespace catalogue
