/*
 * Uploads bytes to static OpenGL buffers, and binds them as positions or draws them as indices.
 */
#include "view/render/GLObjects.h"

GLBuffer CreateStaticBuffer(GLenum target, std::span<const std::byte> bytes)
{
    GLBuffer buffer = GLBuffer::Create();
    glBindBuffer(target, buffer.Name());
    glBufferData(target, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
    return buffer;
}

void VertexBuffer::Bind() const
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Name());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, dimensions, GL_FLOAT, GL_FALSE, 0, nullptr);
}

void IndexBuffer::Draw(GLenum primitive) const
{
    // A default-made object owns no buffer, and without one the null pointer below would not mean
    // offset 0.
    if (count == 0)
        return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.Name());
    glDrawElements(primitive, count, GL_UNSIGNED_INT, nullptr);
}
