#pragma once

#include "sdk/core/Point.h"

#include <GL/glew.h>

#include <span>
#include <utility>

/// Owns one OpenGL object. The context that it was created in must be current when it is destroyed.
template <class Kind>
class GLObject
{
public:
    GLObject() = default;
    GLObject(GLObject&& other) noexcept : name(std::exchange(other.name, 0)) {}
    GLObject& operator=(GLObject&& other) noexcept
    {
        std::swap(name, other.name);
        return *this;
    }
    ~GLObject()
    {
        if (name != 0)
            Kind::Delete(name);
    }

    template <class... Arguments>
    static GLObject Create(Arguments... arguments)
    {
        GLObject object;
        Kind::Create(object.name, arguments...);
        return object;
    }

    /// 0 for no object.
    GLuint Name() const { return name; }

private:
    GLuint name = 0;
};

namespace GLKind {

struct Buffer
{
    static void Create(GLuint& name) { glGenBuffers(1, &name); }
    static void Delete(GLuint name) { glDeleteBuffers(1, &name); }
};

struct VertexArray
{
    static void Create(GLuint& name) { glGenVertexArrays(1, &name); }
    static void Delete(GLuint name) { glDeleteVertexArrays(1, &name); }
};

struct Texture
{
    static void Create(GLuint& name) { glGenTextures(1, &name); }
    static void Delete(GLuint name) { glDeleteTextures(1, &name); }
};

struct Framebuffer
{
    static void Create(GLuint& name) { glGenFramebuffers(1, &name); }
    static void Delete(GLuint name) { glDeleteFramebuffers(1, &name); }
};

struct Renderbuffer
{
    static void Create(GLuint& name) { glGenRenderbuffers(1, &name); }
    static void Delete(GLuint name) { glDeleteRenderbuffers(1, &name); }
};

struct Shader
{
    static void Create(GLuint& name, GLenum stage) { name = glCreateShader(stage); }
    static void Delete(GLuint name) { glDeleteShader(name); }
};

struct Program
{
    static void Create(GLuint& name) { name = glCreateProgram(); }
    static void Delete(GLuint name) { glDeleteProgram(name); }
};

} // namespace GLKind

using GLBuffer = GLObject<GLKind::Buffer>;
using GLVertexArray = GLObject<GLKind::VertexArray>;
using GLTexture = GLObject<GLKind::Texture>;
using GLFramebuffer = GLObject<GLKind::Framebuffer>;
using GLRenderbuffer = GLObject<GLKind::Renderbuffer>;
using GLShader = GLObject<GLKind::Shader>;
using GLProgram = GLObject<GLKind::Program>;

/// Creates a static buffer with a copy of `bytes`, and leaves it bound to `target`.
GLBuffer CreateStaticBuffer(GLenum target, std::span<const std::byte> bytes);

/// Positions on the GPU.
class VertexBuffer
{
public:
    VertexBuffer() = default;
    explicit VertexBuffer(std::span<const Point2> positions) : VertexBuffer(std::as_bytes(positions), 2) {}
    explicit VertexBuffer(std::span<const Point3> positions) : VertexBuffer(std::as_bytes(positions), 3) {}

    /// Makes these the positions of the drawing that follows, as attribute 0.
    void Bind() const;

private:
    VertexBuffer(std::span<const std::byte> bytes, int floatsEach)
        : buffer(CreateStaticBuffer(GL_ARRAY_BUFFER, bytes)), dimensions(floatsEach)
    {}

    GLBuffer buffer;
    int dimensions = 3;
};

/// Indices on the GPU.
class IndexBuffer
{
public:
    IndexBuffer() = default;
    explicit IndexBuffer(std::span<const int> indices)
        : buffer(CreateStaticBuffer(GL_ELEMENT_ARRAY_BUFFER, std::as_bytes(indices))),
          count(static_cast<GLsizei>(indices.size()))
    {}

    /// Draws all the indices, if there are any, from the bound positions.
    void Draw(GLenum primitive) const;

private:
    GLBuffer buffer;
    GLsizei count = 0;
};
