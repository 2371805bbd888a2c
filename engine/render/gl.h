/*
 * One list of function types and names drives the whole loader. It is expanded here to declare the
 * pointers, and in gl.cpp once to define them as null and once more to look each of them up.
 * Callers then use a pointer like an ordinary function, as in gl::Clear(mask). The pointers are
 * shared by the whole program, so one successful Load serves each user, and a later Load replaces
 * them for everybody. Load has to succeed before drawing code runs, because calling a pointer that
 * is still null is undefined behaviour; IsLoaded lets cleanup code check for that.
 */
#pragma once
// OpenGL 3.3 core entry points, loaded at run time from the current context (no link-time GL symbols).
//
//   gl::ClearColor(0, 0, 0, 1);   // after gl::Load succeeded on the current context
#include <GL/glcorearb.h>

namespace engine::gl {

// Each row passes a pointer type and a name without its prefix to the macro X. The loader puts
// "gl" in front of the name, so X(PFNGLVIEWPORTPROC, Viewport) looks up "glViewport"; a misspelt
// name compiles but makes Load fail. The type must belong to the same function, since the loader
// casts to it without a check. Adding a row makes that function mandatory, as Load stops at the
// first one it cannot find, in the order given here. Each row except the last needs its trailing
// backslash, or the list ends early.
#define SANDLOW_GL_FUNCTIONS(X)                                                \
    X(PFNGLGETSTRINGPROC, GetString)                                           \
    X(PFNGLGETERRORPROC, GetError)                                             \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                       \
    X(PFNGLVIEWPORTPROC, Viewport)                                             \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                         \
    X(PFNGLCLEARPROC, Clear)                                                   \
    X(PFNGLENABLEPROC, Enable)                                                 \
    X(PFNGLDISABLEPROC, Disable)                                               \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                           \
    X(PFNGLSCISSORPROC, Scissor)                                               \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                           \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                           \
    X(PFNGLCREATESHADERPROC, CreateShader)                                     \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                     \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                   \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                       \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                             \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                   \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                     \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                         \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                       \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                           \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                     \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                   \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                         \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                           \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                           \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                           \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                           \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                           \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                             \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                             \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                               \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                               \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                         \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                         \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                         \
    X(PFNGLBUFFERDATAPROC, BufferData)                                         \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                   \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                       \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)               \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                         \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                     \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                       \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                       \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                         \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                   \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                   \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                 \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                   \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                       \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                               \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                               \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                     \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)               \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                             \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                             \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                       \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                 \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                         \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                       \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                               \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                         \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                         \
    X(PFNGLDRAWBUFFERPROC, DrawBuffer)                                         \
    X(PFNGLCOLORMASKPROC, ColorMask)                                           \
    X(PFNGLSTENCILFUNCPROC, StencilFunc)                                       \
    X(PFNGLSTENCILOPPROC, StencilOp)                                           \
    X(PFNGLSTENCILMASKPROC, StencilMask)                                       \
    X(PFNGLCLEARSTENCILPROC, ClearStencil)                                     \
    X(PFNGLCULLFACEPROC, CullFace)                                             \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                   \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                       \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                   \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                   \
    X(PFNGLMAPBUFFERRANGEPROC, MapBufferRange)                                 \
    X(PFNGLUNMAPBUFFERPROC, UnmapBuffer)                                       \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
    X(PFNGLGETSTRINGIPROC, GetStringi)                                         \
    X(PFNGLFINISHPROC, Finish)                                                 \
    X(PFNGLFLUSHPROC, Flush)

// Produces a declaration without storage, for instance "extern PFNGLCLEARPROC Clear;". The one
// definition of each pointer is in gl.cpp, so any number of sources can include this header
// without duplicate symbols at link time. The semicolon is part of the macro, because the rows of
// the list have no separator of their own.
#define SANDLOW_GL_DECLARE(type, name) extern type name;
// Expands to one declaration per row inside engine::gl, which is why the names can drop their
// prefix without clashing with other code. Since the definitions in gl.cpp come from the same
// list, a new row is declared, defined and loaded without further edits. The helper macro is
// undefined right afterwards to keep it out of the including sources, while the list itself stays
// defined because gl.cpp expands it again.
SANDLOW_GL_FUNCTIONS(SANDLOW_GL_DECLARE)
#undef SANDLOW_GL_DECLARE

// Resolves a GL function by name on the current context.
using ProcResolver = void* (*)(const char* name);
// Loads every entry point; false (and `missing` set to the first absent name) when one cannot be found.
bool Load(ProcResolver resolve, const char** missing = nullptr);
// True once `Load` succeeded.
bool IsLoaded();

}  // namespace engine::gl
