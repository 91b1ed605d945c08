#pragma once

#include "view/render/GLObjects.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <string_view>

/// Red, green, blue and alpha.
using Colour = glm::vec4;

/// A GLSL program. A step of the build that fails is reported on the listener and on standard output, and the
/// program then draws nothing. The setters act on the program in use, so `Use` comes first.
class HalvexShaderBase
{
public:
    HalvexShaderBase(const char* name, const char* vertexSource, const char* fragmentSource);

    void Use() const { glUseProgram(program.Name()); }
    void SetColor(float r, float g, float b, float a) const { SetColorVec({r, g, b, a}); }
    void SetColorVec(const Colour& colour) const { glUniform4fv(Uniform("uColor"), 1, &colour[0]); }
    void SetFloat(const char* name, float value) const { glUniform1f(Uniform(name), value); }
    void SetInt(const char* name, int value) const { glUniform1i(Uniform(name), value); }
    void SetProjection(const glm::mat4& matrix) const { SetMatrix("projection", matrix); }
    void SetView(const glm::mat4& matrix) const { SetMatrix("view", matrix); }

private:
    static void CheckCompileErrors(GLuint name, std::string_view kind);

    GLint Uniform(const char* name) const { return glGetUniformLocation(program.Name(), name); }
    void SetMatrix(const char* name, const glm::mat4& matrix) const;

    GLProgram program;
};

/// Paints in one colour.
class HalvexShader : public HalvexShaderBase
{
public:
    HalvexShader();
};

/// Paints a texture with one opacity, whatever its own alpha.
class HalvexBackdropShader : public HalvexShaderBase
{
public:
    HalvexBackdropShader();
};
