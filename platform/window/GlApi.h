#pragma once
// The OpenGL 3.3 core functions, called straight into the system's GL library, whose dispatch
// serves the window's GLX context and the off-screen EGL one alike: nothing is looked up when
// the game starts. GLEW (GlLoader.h) stays for the code that calls through its pointers.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
