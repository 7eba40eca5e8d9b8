/*
 * Holds the GLSL sources for meshes, the sky and quads, and turns a vertex and fragment pair into
 * a linked program. BuildProgram puts each stage through Compile, links the two and gives the
 * caller a program to own, or 0 with the driver's log in `error`. The attribute locations written
 * into the sources are the ones MeshBatch and QuadBatch point their buffers at, so a layout change
 * has to be made on both sides. Building needs a current OpenGL context.
 */
#include "platform/render/gl/GlProgram.h"

namespace klonkeroo::gl {

// Locations 0 to 3 advance per vertex and 4 to 13 per instance. The weighted shape offsets are
// added in model space, before the model matrix, and normals do not follow them. The distance for
// the fog is taken in world space, so uCameraPosition must be in world units too.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aShape0;
layout(location = 3) in vec3 aShape1;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iEmission;
layout(location = 13) in vec2 iWeights;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
out float vDistance;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec3 p = aPosition + aShape0 * iWeights.x + aShape1 * iWeights.y;
  vec4 world = model * vec4(p, 1.0);
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vColor = iColor;
  vEmission = iEmission.rgb;
  vDistance = distance(world.xyz, uCameraPosition);
  gl_Position = uViewProjection * world;
}
)";

// uLightDirection is the way the light travels, hence the minus sign, and it must arrive with unit
// length because it is not normalized here. Fog fades linearly: with a range of 10 to 50, a
// fragment at distance 20 keeps (50 - 20) / 40 = 0.75 of its own colour. The 1e-4 floor avoids
// dividing by zero when both ends are equal. Emission is fogged as well; alpha is not.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
in float vDistance;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uFog;
out vec4 oColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 lit = vColor.rgb * (uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0)) + vEmission;
  if (uFog == 1) {
    float visible = clamp((uFogRange.y - vDistance) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    lit = mix(uFogColor, lit, visible);
  }
  oColor = vec4(lit, vColor.a);
}
)";

// Needs no vertex attributes, just a draw of three vertices: ids 0, 1 and 2 land on (-1, -1), (3,
// -1) and (-1, 3), which covers the screen. vHeight is 0 at the bottom edge and 1 at the top.
// Depth is the far plane, so a GL_LESS test against a depth buffer cleared to 1 would reject it.
const char* const kSkyVertex = R"(#version 330 core
out float vHeight;
void main() {
  // One triangle over the whole screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vHeight = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// A height of 0.25 gives three quarters uBottom and one quarter uTop.
const char* const kSkyFragment = R"(#version 330 core
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 oColor;
void main() { oColor = mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0)); }
)";

// uTransform alone places the corners, so the same program serves screen and world quads.
// aTextured is equal on all corners of a quad, so it survives interpolation and the fragment stage
// can compare it with halfway values such as 1.5.
const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTextured;
layout(location = 4) in vec2 aLocal;
layout(location = 5) in vec4 aFill;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out float vTextured;
out vec2 vLocal;
out vec4 vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vTextured = aTextured;
  vLocal = aLocal;
  vFill = aFill;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// The fill is cut per pixel, so a sliced sprite is cut where it is drawn, not squeezed.
const char* const kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vTextured;
in vec2 vLocal;
in vec4 vFill;
uniform sampler2D uFont;
uniform sampler2D uSprite;
out vec4 oColor;
void main() {
  if (vFill.x > 0.5 && vFill.y < 1.0) {
    if (vFill.x < 1.5) {
      float along = vFill.z > 0.5 ? 1.0 - vLocal.x : vLocal.x;
      if (along > vFill.y) discard;
    } else {
      vec2 p = vLocal - vec2(0.5);
      float turned = mod(vFill.w * (vFill.z - atan(p.y, p.x)), 6.28318531);
      if (turned >= vFill.y * 6.28318531) discard;
    }
  }
  vec4 color = vColor;
  if (vTextured > 3.5) {
    // A heart: (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, its point at the bottom of the quad.
    vec2 q = (vLocal - vec2(0.5, 0.44)) * vec2(2.5, 2.3);
    float a = dot(q, q) - 1.0;
    if (a * a * a - q.x * q.x * q.y * q.y * q.y > 0.0) discard;
  } else if (vTextured > 2.5) {
    vec2 p = vLocal * 2.0 - 1.0;
    float rim = clamp(1.0 - dot(p, p), 0.0, 1.0);
    color.a *= rim * rim;
  } else if (vTextured > 1.5) {
    color *= texture(uSprite, vUv);
  } else if (vTextured > 0.5) {
    color.a *= texture(uFont, vUv).r;
  }
  oColor = color;
}
)";

namespace {

// The caller must delete the shader it gets. `error` is written only on failure and must not be
// null then.
GLuint Compile(GLenum stage, const char* source, std::string* error) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // A longer log is cut to fit, and the zeroed array stays a valid string if nothing is written.
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    *error = std::string("shader does not compile: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// The vertex stage goes first, so when both are broken only its log is reported.
GLuint BuildProgram(const char* vertex, const char* fragment, std::string* error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (vs == 0) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (fs == 0) {
    // The vertex shader has compiled by now and no program holds it, so it would leak.
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; it goes when the program does. Doing it before the
  // status check covers both outcomes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  // Two stages that compile can still fail here, for instance when a fragment input has no vertex
  // output of the same name and type.
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    *error = std::string("shader program does not link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace klonkeroo::gl
