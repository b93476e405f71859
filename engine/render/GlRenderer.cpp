#include "GlRenderer.h"

#include "GlWindow.h"
#include "Mesh.h"
#include "Texture.h"
#include "engine/core/Log.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <stdexcept>

namespace engine
{

// --- Shaders ---

namespace
{

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
void main()
{
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec2 uTextureOffset;
uniform vec3 uLightDirection;
uniform float uAmbient;
out vec4 outColor;
void main()
{
    float shade = uAmbient + (1.0 - uAmbient) * max(0.0, dot(normalize(vNormal), uLightDirection));
    vec4 color = uColor * texture(uTexture, vUv + uTextureOffset);
    outColor = vec4(color.rgb * shade, color.a);
}
)";

const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main()
{
    outColor = vColor * texture(uTexture, vUv);
}
)";

GLuint CompileShader(GLenum kind, const char* source)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof(text), nullptr, text);
        throw std::runtime_error(std::string("shader does not compile: ") + text);
    }
    return shader;
}

GLuint LinkProgram(const char* vertex, const char* fragment)
{
    GLuint program = glCreateProgram();
    GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex);
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char text[1024] = {};
        glGetProgramInfoLog(program, sizeof(text), nullptr, text);
        throw std::runtime_error(std::string("shader program does not link: ") + text);
    }
    return program;
}

struct UiVertex
{
    float x, y, u, v, r, g, b, a;
};

} // namespace

struct GlRenderer::GpuMesh
{
    std::shared_ptr<LifeToken> life;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei indexCount = 0;

    ~GpuMesh()
    {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
        glDeleteVertexArrays(1, &vao);
    }
};

struct GlRenderer::GpuTexture
{
    std::shared_ptr<LifeToken> life;
    GLuint id = 0;
    uint64_t version = 0;

    ~GpuTexture() { glDeleteTextures(1, &id); }
};

// --- Setup ---

GlRenderer::GlRenderer(GlWindow& window) : _window(window)
{
    _meshProgram = LinkProgram(kMeshVertex, kMeshFragment);
    _uiProgram = LinkProgram(kUiVertex, kUiFragment);
    glGenVertexArrays(1, &_uiVao);
    glGenBuffers(1, &_uiVbo);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(16));
    glBindVertexArray(0);
    // Untextured draws sample one white texel, so one shader serves both.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlRenderer::~GlRenderer()
{
    _meshes.clear();
    _textures.clear();
    glDeleteTextures(1, &_whiteTexture);
    glDeleteBuffers(1, &_uiVbo);
    glDeleteVertexArrays(1, &_uiVao);
    glDeleteProgram(_meshProgram);
    glDeleteProgram(_uiProgram);
}

int GlRenderer::GetWidth() const
{
    return _window.GetWidth();
}

int GlRenderer::GetHeight() const
{
    return _window.GetHeight();
}

const GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh)
{
    auto& slot = _meshes[mesh.GetInstanceID()];
    if (slot)
    {
        return *slot;
    }
    slot = std::make_unique<GpuMesh>();
    slot->life = mesh.GetLifeToken();
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ebo);
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    const auto& vertices = mesh.GetVertices();
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(MeshVertex), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ebo);
    const auto& indices = mesh.GetIndices();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(
        0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(
        1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(
        2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    slot->indexCount = static_cast<GLsizei>(indices.size());
    return *slot;
}

unsigned GlRenderer::Upload(const Texture& texture)
{
    auto& slot = _textures[texture.GetInstanceID()];
    if (slot && slot->version == texture.GetVersion())
    {
        return slot->id;
    }
    if (!slot)
    {
        slot = std::make_unique<GpuTexture>();
        slot->life = texture.GetLifeToken();
        glGenTextures(1, &slot->id);
    }
    slot->version = texture.GetVersion();
    glBindTexture(GL_TEXTURE_2D, slot->id);
    // Rows go up bottom first, so v = 0 is the image's bottom as meshes expect.
    int width = texture.GetWidth();
    int height = texture.GetHeight();
    std::vector<uint8_t> flipped(texture.GetPixels().size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
    {
        std::memcpy(&flipped[(height - 1 - y) * row], &texture.GetPixels()[y * row], row);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return slot->id;
}

void GlRenderer::FreeDestroyed()
{
    std::erase_if(_meshes, [](const auto& entry) { return !entry.second->life->alive; });
    std::erase_if(_textures, [](const auto& entry) { return !entry.second->life->alive; });
}

// --- Frame ---

void GlRenderer::Draw(const DrawList& list)
{
    FreeDestroyed();
    _drawCalls = 0;
    glViewport(0, 0, list.width, list.height);
    const Color& clear = list.view.clearColor;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawMeshes(list);
    DrawUi(list);
    for (const auto& overlay : overlays)
    {
        overlay();
    }
}

void GlRenderer::DrawMeshes(const DrawList& list)
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glUseProgram(_meshProgram);
    Matrix4 viewProjection = list.view.projection * list.view.view;
    glUniformMatrix4fv(
        glGetUniformLocation(_meshProgram, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(glGetUniformLocation(_meshProgram, "uLightDirection"), 1, glm::value_ptr(FlatLight::kDirection));
    glUniform1f(glGetUniformLocation(_meshProgram, "uAmbient"), FlatLight::kAmbient);
    glUniform1i(glGetUniformLocation(_meshProgram, "uTexture"), 0);
    GLint model = glGetUniformLocation(_meshProgram, "uModel");
    GLint normalMatrix = glGetUniformLocation(_meshProgram, "uNormalMatrix");
    GLint color = glGetUniformLocation(_meshProgram, "uColor");
    GLint offset = glGetUniformLocation(_meshProgram, "uTextureOffset");
    glActiveTexture(GL_TEXTURE0);
    for (const MeshDraw& draw : list.meshes)
    {
        const GpuMesh& gpu = Upload(*draw.mesh);
        glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(draw.model)));
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(draw.model));
        glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
        glUniform4f(color, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
        glUniform2f(offset, draw.textureOffset.x, draw.textureOffset.y);
        glBindTexture(GL_TEXTURE_2D, draw.texture ? Upload(*draw.texture) : _whiteTexture);
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++_drawCalls;
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawUi(const DrawList& list)
{
    if (list.ui.empty())
    {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glUseProgram(_uiProgram);
    glUniform2f(
        glGetUniformLocation(_uiProgram, "uScreen"), static_cast<float>(list.width), static_cast<float>(list.height));
    glUniform1i(glGetUniformLocation(_uiProgram, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    std::vector<UiVertex> batch;
    const Texture* batchTexture = nullptr;
    Rect batchClip;
    auto flush = [&] {
        if (batch.empty())
        {
            return;
        }
        if (batchClip.width > 0.0f)
        {
            glEnable(GL_SCISSOR_TEST);
            glScissor(
                static_cast<GLint>(batchClip.x),
                static_cast<GLint>(batchClip.y),
                static_cast<GLsizei>(batchClip.width),
                static_cast<GLsizei>(batchClip.height));
        }
        else
        {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batchTexture ? Upload(*batchTexture) : _whiteTexture);
        glBufferData(GL_ARRAY_BUFFER, batch.size() * sizeof(UiVertex), batch.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        ++_drawCalls;
        batch.clear();
    };
    for (const UiQuad& quad : list.ui)
    {
        if (quad.texture != batchTexture || !(quad.clip == batchClip))
        {
            flush();
            batchTexture = quad.texture;
            batchClip = quad.clip;
        }
        const Rect& r = quad.rect;
        const Color& c = quad.color;
        // uv is from the texture's top-left; the upload put the image's top at v = 1.
        float u0 = quad.uv.x;
        float u1 = quad.uv.x + quad.uv.width;
        float vTop = 1.0f - quad.uv.y;
        float vBottom = 1.0f - (quad.uv.y + quad.uv.height);
        UiVertex a{r.x, r.y, u0, vBottom, c.r, c.g, c.b, c.a};
        UiVertex b{r.x + r.width, r.y, u1, vBottom, c.r, c.g, c.b, c.a};
        UiVertex d{r.x + r.width, r.y + r.height, u1, vTop, c.r, c.g, c.b, c.a};
        UiVertex e{r.x, r.y + r.height, u0, vTop, c.r, c.g, c.b, c.a};
        batch.insert(batch.end(), {a, b, d, a, d, e});
    }
    flush();
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlRenderer::Present()
{
    _window.Swap();
}

std::unique_ptr<Texture> GlRenderer::ReadPixels()
{
    int width = _window.GetWidth();
    int height = _window.GetHeight();
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
    {
        std::memcpy(&topDown[y * row], &bottomUp[(height - 1 - y) * row], row);
    }
    // A screenshot is opaque whatever the alpha the blending left.
    for (size_t i = 3; i < topDown.size(); i += 4)
    {
        topDown[i] = 255;
    }
    return std::make_unique<Texture>("Screenshot", width, height, std::move(topDown));
}

} // namespace engine
