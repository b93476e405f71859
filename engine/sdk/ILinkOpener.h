#pragma once

#include <string>
#include <string_view>

namespace engine
{

/// Opens an address in the system's browser or mail client. Only "https:", "http:" and "mailto:"
/// addresses are opened; anything else is refused. Main thread.
class ILinkOpener
{
public:
    virtual ~ILinkOpener() = default;

    /// False when the address is refused (or could not be handed on).
    virtual bool Open(std::string_view address) = 0;
};

} // namespace engine
