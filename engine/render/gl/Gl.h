#pragma once

// The OpenGL 3.3 core entry points. Mesa's and the vendor drivers' dispatch library exports them
// directly, so no loader is needed on the desktop.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
