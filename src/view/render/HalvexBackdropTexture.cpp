/*
 * Lets the user choose an image, turns it into an OpenGL texture and draws it on a quad behind a
 * uniform opacity. Loading runs from the file dialog through the bitmap's rows to the upload, and
 * each failure ends in a null result. The constructor records the quad's layout in a vertex array
 * once, so that a draw has only to bind it. Creating, drawing and destroying all need the view
 * window's context.
 */
#include "view/render/HalvexBackdropTexture.h"

#include "plugin/KVZellInterface.h"
#include "view/HalvexView.h"

#include "sdk/core/Listener.h"
#include "sdk/desktop/Bitmap.h"

namespace {

struct QuadVertex
{
    Point3 position;
    Point2 textureCoordinate;
};

constexpr QuadVertex quad[] = {
    {{0, 0, 0}, {0, 0}}, {{1, 0, 0}, {1, 0}}, {{1, 1, 0}, {1, 1}}, {{0, 1, 0}, {0, 1}}};
constexpr int quadIndices[] = {0, 1, 2, 3};

/// Four bytes a pixel, bottom row first.
std::vector<std::uint8_t> ReadPixels(const Bitmap& bitmap)
{
    std::vector<BMM_Color_64> row(bitmap.Width());
    std::vector<std::uint8_t> pixels;
    pixels.reserve(4 * row.size() * bitmap.Height());
    // OpenGL takes the first row as the bottom of the texture, so the rows are read from the last
    // to the first.
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        bitmap.GetLinearPixels(0, y, row);
        for (const BMM_Color_64& pixel : row)
            for (const std::uint16_t channel : {pixel.r, pixel.g, pixel.b, pixel.a})
                pixels.push_back(channel / 256);
    }
    return pixels;
}

/// No texture when there is no memory for the pixels, or OpenGL refuses them.
GLTexture CreateTexture(const Bitmap& bitmap)
{
    GLTexture texture = GLTexture::Create();
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // Clears errors left by earlier calls, so that the check after the upload sees only its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    try {
        // OpenGL copies the pixels during the call, so the temporary vector need not live longer.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap.Width(), bitmap.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     ReadPixels(bitmap).data());
    } catch (const std::bad_alloc&) {
        // The local `texture` deletes its OpenGL object on this way out.
        return {};
    }
    if (glGetError() != GL_NO_ERROR)
        return {};
    glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

} // namespace

HalvexBackdropTexture::HalvexBackdropTexture(GLTexture image)
    : texture(std::move(image)),
      vertexArray(GLVertexArray::Create()),
      vertices(CreateStaticBuffer(GL_ARRAY_BUFFER, std::as_bytes(std::span(quad)))),
      indices(quadIndices)
{
    glBindVertexArray(vertexArray.Name());
    // The attribute pointers take the buffer bound to GL_ARRAY_BUFFER, which is still `vertices`:
    // creating `indices` afterwards binds another target.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offsetof(QuadVertex, textureCoordinate)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
}

void HalvexBackdropTexture::Draw(const Frame& frame) const
{
    const HalvexBackdropShader& shader = frame.backdropShader;
    shader.Use();
    shader.SetProjection(frame.projection);
    shader.SetView(glm::mat4(1));
    shader.SetInt("texture1", 0);
    shader.SetFloat("alpha", GetKVZellInterface()->settings.backdropOpacity);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    glBindVertexArray(vertexArray.Name());
    indices.Draw(GL_QUADS);
    // Without this, the next `VertexBuffer::Bind` would overwrite the attributes recorded in this
    // vertex array.
    glBindVertexArray(0);
    // Restores the program that the other drawables expect to be in use.
    frame.colourShader.Use();
}

std::unique_ptr<HalvexBackdropTexture> LoadBackdropTexture()
{
    BitmapInfo info;
    if (!TheManager->SelectFileInput(&info, GetCOREInterface13()->GetMAXHWnd(), L"Open File"))
        return nullptr;

    BMMRES status = BMMRES_SUCCESS;
    const std::unique_ptr<Bitmap> bitmap = TheManager->Load(&info, &status);
    if (status != BMMRES_SUCCESS)
        ListenerPrintf("Error loading bitmap");
    if (!bitmap)
        return nullptr;

    // The dialog may have run other code; the texture belongs to the view window's context.
    GetHalvexView()->Windows().MakeCurrent();
    GLTexture texture = CreateTexture(*bitmap);
    if (texture.Name() == 0) {
        ListenerPrintf("Failed to load texture\n");
        return nullptr;
    }
    return std::make_unique<HalvexBackdropTexture>(std::move(texture));
}
