// Every request to the Windows shell goes through a sink: ShellExecuteW in the program, a recorder
// in the tests.
#pragma once

#include "catalogue/launch.h"

namespace catalogue {

class ShellSink {
public:
    virtual ~ShellSink() = default;
    virtual void Send(const ShellRequest& request) = 0;
};

// Hands the request to ShellExecuteW; the result is deliberately not examined; the shell reports
// a tool it cannot start in its own message.
class ShellExecuteSink final : public ShellSink {
public:
    void Send(const ShellRequest& request) override;
};

}  // namespace catalogue
