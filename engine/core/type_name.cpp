/*
 * Turns a `std::type_info` into a readable dotted name by demangling it, and cuts the short name
 * out of the full one.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string FullTypeName(const std::type_info& info) {
    int status = 0;
    char* raw = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    // The mangled name stands in when demangling fails. The text is copied here, before `raw` is
    // freed.
    std::string name = (status == 0 && raw) ? raw : info.name();
    std::free(raw);
    // Template arguments are kept as written; only namespace separators change.
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    const std::string anon = "(anonymous namespace).";
    for (size_t p; (p = out.find(anon)) != std::string::npos;) out.erase(p, anon.size());
    return out;
}

std::string ShortTypeName(const std::type_info& info) {
    std::string full = FullTypeName(info);
    size_t lt = full.find('<');
    // Searching back from the '<' ignores dots inside template arguments: "a.Box<b.C>" gives
    // "Box<b.C>".
    size_t dot = full.rfind('.', lt == std::string::npos ? std::string::npos : lt);
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace engine
