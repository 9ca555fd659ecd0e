#pragma once
// The GL functions the renderer calls. On the desktop epoxy loads them from whichever GL the
// window got; in a browser they are WebGL2, which is OpenGL ES 3.0, and every call the
// renderer makes is in ES 3.0.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
