#include "catalogue/shell_sink.h"

#include <windows.h>
#include <shellapi.h>

namespace catalogue {

void ShellExecuteSink::Send(const ShellRequest& request) {
    ShellExecuteW(static_cast<HWND>(request.Owner), request.Verb.c_str(), request.File.c_str(),
                  request.Parameters ? request.Parameters->c_str() : nullptr,
                  request.Directory ? request.Directory->c_str() : nullptr, request.ShowCommand);
}

}  // namespace catalogue
