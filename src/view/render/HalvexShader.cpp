/*
 * Holds the GLSL sources of the two programs, and builds, checks and feeds them. The base
 * constructor compiles and attaches both stages before it links, and each step is checked without
 * stopping the ones that follow. Uniforms are looked up by name at each call, so the names in the
 * sources must match the strings in the setters and their callers.
 */
#include "view/render/HalvexShader.h"

#include "sdk/core/Listener.h"

#include <iostream>

namespace {

// The z of a position is dropped, so what is drawn depends on x and y alone.
constexpr const char* colourVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 projection;
uniform mat4 view;
uniform vec4 uColor;
out vec4 ourColor;

void main()
{
    gl_Position = projection * view * vec4(aPos.xy, 0.0, 1.0);
    ourColor = uColor;
}
)";

constexpr const char* colourFragmentSource = R"(#version 330 core
in vec4 ourColor;
out vec4 FragColor;

void main()
{
    FragColor = ourColor;
}
)";

constexpr const char* backdropVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aTexCoord;
uniform mat4 projection;
uniform mat4 view;
out vec2 TexCoord;

void main()
{
    gl_Position = projection * view * vec4(aPos.xy, 0.0, 1.0);
    TexCoord = aTexCoord;
}
)";

// The texture's own alpha is ignored; blending sees only the uniform.
constexpr const char* backdropFragmentSource = R"(#version 330 core
in vec2 TexCoord;
uniform sampler2D texture1;
uniform float alpha;
out vec4 FragColor;

void main()
{
    FragColor = vec4(texture(texture1, TexCoord).rgb, alpha);
}
)";

} // namespace

// Needs a current OpenGL context with its functions loaded, since the program is created before
// the body runs.
HalvexShaderBase::HalvexShaderBase(const char* name, const char* vertexSource, const char* fragmentSource)
    : program(GLProgram::Create())
{
    ListenerPrintf("INIT %s\n", name);
    const auto attach = [this](GLenum stage, const char* source, std::string_view kind) {
        // OpenGL keeps a deleted shader for as long as it is attached.
        const GLShader shader = GLShader::Create(stage);
        glShaderSource(shader.Name(), 1, &source, nullptr);
        glCompileShader(shader.Name());
        CheckCompileErrors(shader.Name(), kind);
        glAttachShader(program.Name(), shader.Name());
    };
    attach(GL_VERTEX_SHADER, vertexSource, "VERTEX");
    attach(GL_FRAGMENT_SHADER, fragmentSource, "FRAGMENT");
    glLinkProgram(program.Name());
    CheckCompileErrors(program.Name(), "PROGRAM");
}

// `kind` also chooses the query: exactly "PROGRAM" asks for the link status, and any other text
// for the compile status of a shader.
void HalvexShaderBase::CheckCompileErrors(GLuint name, std::string_view kind)
{
    const bool isProgram = kind == "PROGRAM";
    // Starts as a failure, so a query that OpenGL rejects is reported too.
    GLint succeeded = GL_FALSE;
    (isProgram ? glGetProgramiv : glGetShaderiv)(name, isProgram ? GL_LINK_STATUS : GL_COMPILE_STATUS,
                                                 &succeeded);
    if (succeeded)
        return;

    // A longer log is cut to 1023 characters and the closing zero.
    char log[1024] = {};
    (isProgram ? glGetProgramInfoLog : glGetShaderInfoLog)(name, sizeof log, nullptr, log);
    ListenerPrintf("ERROR::SHADER_COMPILATION_ERROR of type:\n%s", log);
    std::cout << (isProgram ? "ERROR::PROGRAM_LINKING_ERROR of type: "
                            : "ERROR::SHADER_COMPILATION_ERROR of type: ")
              << kind << '\n'
              << log << "\n -- --------------------------------------------------- -- " << std::endl;
}

void HalvexShaderBase::SetMatrix(const char* name, const glm::mat4& matrix) const
{
    // glm stores matrices by column, as OpenGL expects, so they go up without transposing.
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &matrix[0][0]);
}

HalvexShader::HalvexShader() : HalvexShaderBase("HalvexShader", colourVertexSource, colourFragmentSource) {}

HalvexBackdropShader::HalvexBackdropShader()
    : HalvexShaderBase("HalvexBackdropShader", backdropVertexSource, backdropFragmentSource)
{}
