#include "LoaderStatics.h"

#include "Loader.h"

namespace game
{

LoaderStatics::LoaderStatics(engine::Engine& engine) : _engine(engine)
{
    dataTypes.emplace(
        std::type_index(typeid(LDBytes)),
        LDDataType{"byte[]", [](const std::string& bytes) { return std::any(LDBytes(bytes.begin(), bytes.end())); }});
    dataTypes.emplace(std::type_index(typeid(std::string)), LDDataType{"string", [](const std::string& bytes) {
                                                                           return std::any(bytes);
                                                                       }});
}

// Items still in flight stop their requests here (each request cancels and joins its worker).
LoaderStatics::~LoaderStatics() = default;

} // namespace game
