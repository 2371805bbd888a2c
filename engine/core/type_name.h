#pragma once
// Run-time type names: full ("Korvane.SoundManager", namespaces joined by '.') and short ("SoundManager").
#include <string>
#include <typeinfo>

namespace engine {

std::string FullTypeName(const std::type_info& info);
std::string ShortTypeName(const std::type_info& info);

template <typename T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}
template <typename T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace engine
