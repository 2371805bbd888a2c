/*
 * Holds the GL function pointers, null at start, and fills them from a caller's resolver,
 * recording whether the whole list was found.
 */
#include "engine/render/gl.h"

namespace engine::gl {

#define SANDLOW_GL_DEFINE(type, name) type name = nullptr;
SANDLOW_GL_FUNCTIONS(SANDLOW_GL_DEFINE)
#undef SANDLOW_GL_DEFINE

namespace {
bool loaded = false;
}

bool Load(ProcResolver resolve, const char** missing) {
    // Cleared first, so a reload that stops at a missing name leaves IsLoaded false, even though
    // earlier pointers were already replaced.
    loaded = false;
#define SANDLOW_GL_LOAD(type, name)                     \
    name = reinterpret_cast<type>(resolve("gl" #name)); \
    if (!name) {                                        \
        if (missing) *missing = "gl" #name;             \
        return false;                                   \
    }
    SANDLOW_GL_FUNCTIONS(SANDLOW_GL_LOAD)
#undef SANDLOW_GL_LOAD
    loaded = true;
    return true;
}

bool IsLoaded() { return loaded; }

}  // namespace engine::gl
