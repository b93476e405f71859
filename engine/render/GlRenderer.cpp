/*
 * Draws a frame's DrawList with OpenGL 3.3: first the passes into render targets, then the
 * window's meshes, world quads and UI, then the overlays. GPU copies of meshes, textures and
 * targets are made on first use and kept in maps by instance id; at the start of a frame,
 * FreeDestroyed drops those whose life token says the source object is gone. Quads are batched on
 * the CPU and flushed when their GL state changes. The drawing steps share global GL state such as
 * depth mask, scissor and sampler, so each step restores what the next relies on. Pixels can be
 * read back from the window or from a target.
 */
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

// Passes the world position on because fog depends on the distance to the eye. Interpolation
// shortens normals, so the fragment shader normalises them again.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main()
{
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// The same light and fog as RenderEnvironment::Shade.
const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec2 uTextureOffset;
uniform vec3 uLightDirection;
uniform float uSun;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uEye;
out vec4 outColor;
void main()
{
    vec3 n = normalize(vNormal);
    vec3 toward = n.y >= 0.0 ? uAmbientSky : uAmbientGround;
    vec3 light = mix(uAmbientEquator, toward, abs(n.y)) + vec3(uSun * max(0.0, dot(n, uLightDirection)));
    vec4 color = uColor * texture(uTexture, vUv + uTextureOffset);
    vec3 lit = color.rgb * light;
    float keep = 1.0;
    float distance = length(vWorld - uEye);
    if (uFogMode == 1)
    {
        keep = uFogEnd > uFogStart ? (uFogEnd - distance) / (uFogEnd - uFogStart) : 1.0;
    }
    else if (uFogMode == 2)
    {
        keep = exp(-uFogDensity * distance);
    }
    else if (uFogMode == 3)
    {
        keep = exp(-(uFogDensity * distance) * (uFogDensity * distance));
    }
    outColor = vec4(mix(uFogColor, lit, clamp(keep, 0.0, 1.0)), color.a);
}
)";

// Corners arrive in world space already, so there is no model matrix. Colour is a vertex
// attribute, which lets quads of different tints share one draw call.
const char* kWorldVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Maps pixels to clip space with the origin at the bottom left: on an 800 by 600 screen, (0, 0)
// becomes (-1, -1) and (400, 300) becomes (0, 0).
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

// Linked with both the UI and the world vertex shader, so both must output vUv and vColor under
// these names.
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

// Throws with the driver's message on failure, so a returned shader has compiled. The message is
// cut to fit 1024 bytes.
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
    // An attached shader is only marked for deletion here; GL frees it together with the program.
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

// Tightly packed, 32 bytes: position at 0, uv at 8, colour at 16. The constructor spells out these
// offsets, so a change here needs one there too.
struct UiVertex
{
    float x, y, u, v, r, g, b, a;
};

// Like UiVertex with a z: 36 bytes, with uv at 12 and colour at 20, as the constructor's attribute
// offsets expect.
struct WorldVertex
{
    float x, y, z, u, v, r, g, b, a;
};

} // namespace

// Owns its GL objects and deletes them in the destructor, so erasing the map entry is enough,
// provided the GL context is current. The shared token can still be read after the mesh itself is
// gone.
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

// The version is that of the pixels last uploaded; Upload compares it to decide whether to send
// them again.
struct GlRenderer::GpuTexture
{
    std::shared_ptr<LifeToken> life;
    GLuint id = 0;
    uint64_t version = 0;

    ~GpuTexture() { glDeleteTextures(1, &id); }
};

// A framebuffer with its colour texture and depth buffer. The size is kept so that Target can tell
// when a pass asks for a different one.
struct GlRenderer::GpuTarget
{
    std::shared_ptr<LifeToken> life;
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;

    ~GpuTarget()
    {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &depth);
    }
};

// --- Setup ---

GlRenderer::GlRenderer(GlWindow& window) : _window(window)
{
    _meshProgram = LinkProgram(kMeshVertex, kMeshFragment);
    _uiProgram = LinkProgram(kUiVertex, kUiFragment);
    _worldProgram = LinkProgram(kWorldVertex, kUiFragment);
    glGenVertexArrays(1, &_worldVao);
    glGenBuffers(1, &_worldVbo);
    // The vertex array records the attribute layout and the buffer bound at that moment, so
    // drawing needs no attribute setup. The plain GL_ARRAY_BUFFER binding is not recorded, which
    // is why the draw methods bind the buffer again before filling it.
    glBindVertexArray(_worldVao);
    glBindBuffer(GL_ARRAY_BUFFER, _worldVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), reinterpret_cast<void*>(20));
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
    auto texel = [](GLuint& id, const uint8_t(&rgba)[4]) {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    };
    // Quads clamp at their texture's edges unless their texture coordinates run past them (scrolling).
    glGenSamplers(1, &_clampSampler);
    for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
    {
        glSamplerParameteri(_clampSampler, axis, GL_CLAMP_TO_EDGE);
    }
    glSamplerParameteri(_clampSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(_clampSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    texel(_whiteTexture, {255, 255, 255, 255});
    texel(_blackTexture, {0, 0, 0, 255});
}

// Deletes GL objects, so the context must still be current. The window is held by reference and
// has to outlive the renderer.
GlRenderer::~GlRenderer()
{
    _meshes.clear();
    _textures.clear();
    _targets.clear();
    glDeleteTextures(1, &_whiteTexture);
    glDeleteTextures(1, &_blackTexture);
    glDeleteSamplers(1, &_clampSampler);
    glDeleteBuffers(1, &_worldVbo);
    glDeleteVertexArrays(1, &_worldVao);
    glDeleteProgram(_worldProgram);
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

// Uploads a mesh the first time its id is seen and returns the stored copy afterwards, without
// comparing contents. Leaves no vertex array bound, so callers bind the result's own after this
// call.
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
    // The index buffer binding is stored in the vertex array, so it must happen while that array
    // is bound; DrawMeshes then gets the indices by binding the array alone.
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

// Reuses the GL texture while the version matches. When it differs, the new pixels go into the
// same GL id, so the id stays valid across edits. An upload changes the bound texture, so callers
// bind afterwards.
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
        // With a height of 3, row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
        std::memcpy(&flipped[(height - 1 - y) * row], &texture.GetPixels()[y * row], row);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating is the texture's own setting, which meshes need when their texture offset scrolls
    // past an edge. Quads that must not wrap override it with the clamp sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return slot->id;
}

// Returns the target's buffers, making them when there are none or the size changed; a remade
// target loses its old picture. Making one leaves framebuffer 0 bound, so the caller has to bind
// the result itself.
GlRenderer::GpuTarget& GlRenderer::Target(const RenderTexture& texture, int width, int height)
{
    auto& slot = _targets[texture.GetInstanceID()];
    if (slot && slot->width == width && slot->height == height)
    {
        return *slot;
    }
    // A new size makes a new buffer; the old one goes with its slot.
    slot = std::make_unique<GpuTarget>();
    slot->life = texture.GetLifeToken();
    slot->width = width;
    slot->height = height;
    glGenTextures(1, &slot->color);
    glBindTexture(GL_TEXTURE_2D, slot->color);
    // Null pixels reserve storage without filling it; the Clear at the start of the pass gives it
    // its first contents.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &slot->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, slot->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &slot->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, slot->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot->color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, slot->depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        Log::Error("Render target '" + texture.GetName() + "' could not be made; it stays empty");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return *slot;
}

// A render target wins over a texture when a quad has both. Target pictures have their top at v =
// 1 just like flipped uploads, so the quad code treats both alike.
unsigned GlRenderer::TextureOf(const UiQuad& quad)
{
    if (quad.renderTarget)
    {
        auto found = _targets.find(quad.renderTarget->GetInstanceID());
        // A target no camera drew into yet shows nothing but its clear: black.
        return found != _targets.end() ? found->second->color : _blackTexture;
    }
    return quad.texture ? Upload(*quad.texture) : _whiteTexture;
}

// Allows a small margin for rounding: a coordinate of 1.00005 still counts as inside and is
// clamped, while 1.5 makes the quad repeat.
bool GlRenderer::Repeats(const UiQuad& quad)
{
    for (int i = 0; i < 4; ++i)
    {
        Vector2 uv = quad.Uv(i);
        if (uv.x < -1e-4f || uv.x > 1.0001f || uv.y < -1e-4f || uv.y > 1.0001f)
        {
            return true;
        }
    }
    return false;
}

// Erasing an entry runs its destructor, which deletes the GL objects. Without this the maps would
// keep GPU memory for objects that no longer exist.
void GlRenderer::FreeDestroyed()
{
    std::erase_if(_meshes, [](const auto& entry) { return !entry.second->life->alive; });
    std::erase_if(_textures, [](const auto& entry) { return !entry.second->life->alive; });
    std::erase_if(_targets, [](const auto& entry) { return !entry.second->life->alive; });
}

// --- Frame ---

void GlRenderer::Draw(const DrawList& list)
{
    FreeDestroyed();
    _drawCalls = 0;
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending does not thin out an opaque picture: alpha 0.5
    // over 1 gives 0.5 + 1 * 0.5 = 1, whereas the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Targets come before the window so that its quads show this frame's pictures. A pass that
    // shows another target sees its new picture only if that target is earlier in the list.
    for (const TargetPass& pass : list.targets)
    {
        if (!pass.target || pass.width < 1 || pass.height < 1)
        {
            continue;
        }
        GpuTarget& target = Target(*pass.target, pass.width, pass.height);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        Clear(pass.width, pass.height, pass.view.clearColor);
        DrawMeshes(pass.view, pass.meshes);
        DrawWorld(pass.view, pass.world);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Clear(list.width, list.height, list.view.clearColor);
    DrawMeshes(list.view, list.meshes);
    DrawWorld(list.view, list.world);
    DrawUi(list);
    // Overlays run last, with the window's framebuffer bound, so what they draw lands on top of
    // the UI.
    for (const auto& overlay : overlays)
    {
        overlay();
    }
}

void GlRenderer::Clear(int width, int height, const Color& color)
{
    glViewport(0, 0, width, height);
    glClearColor(color.r, color.g, color.b, color.a);
    // glClear obeys the depth mask; with writes off, the old depth values would stay and hide new
    // meshes.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Sets the per-view uniforms once, then the per-mesh ones in the loop. Meshes write depth, which
// DrawWorld later tests against, so this has to run first.
void GlRenderer::DrawMeshes(const RenderView& view, const std::vector<MeshDraw>& meshes)
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glUseProgram(_meshProgram);
    // Looks names up in the mesh program, while the glUniform calls act on the program in use, so
    // glUseProgram must come before them.
    auto uniform = [this](const char* name) { return glGetUniformLocation(_meshProgram, name); };
    auto rgb = [&](const char* name, const Color& c) { glUniform3f(uniform(name), c.r, c.g, c.b); };
    Matrix4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(uniform("uLightDirection"), 1, glm::value_ptr(FlatLight::kDirection));
    // The sun gets what the ambient share leaves: an ambient of 0.4 would give a sun of 0.6.
    glUniform1f(uniform("uSun"), 1.0f - FlatLight::kAmbient);
    const RenderEnvironment& environment = view.environment;
    rgb("uAmbientSky", environment.ambientSky);
    rgb("uAmbientEquator", environment.ambientEquator);
    rgb("uAmbientGround", environment.ambientGround);
    // Mode 0 matches no branch in the shader, so the full lit colour is kept. In mode 1, with fog
    // from 10 to 50, a point at distance 20 keeps (50 - 20) / 40 = 0.75 of its colour.
    glUniform1i(uniform("uFogMode"), environment.fog ? environment.fogMode : 0);
    rgb("uFogColor", environment.fogColor);
    glUniform1f(uniform("uFogDensity"), environment.fogDensity);
    glUniform1f(uniform("uFogStart"), environment.fogStart);
    glUniform1f(uniform("uFogEnd"), environment.fogEnd);
    // The last column of the inverse view matrix is the camera's position: an unrotated camera at
    // (0, 2, 5) has a view that moves by (0, -2, -5), and the inverse gives (0, 2, 5) back.
    Vector3 eye = Vector3(glm::inverse(view.view)[3]);
    glUniform3fv(uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform1i(uniform("uTexture"), 0);
    GLint model = uniform("uModel");
    GLint normalMatrix = uniform("uNormalMatrix");
    GLint color = uniform("uColor");
    GLint offset = uniform("uTextureOffset");
    glActiveTexture(GL_TEXTURE0);
    for (const MeshDraw& draw : meshes)
    {
        const GpuMesh& gpu = Upload(*draw.mesh);
        // The inverse transpose keeps normals perpendicular under uneven scaling: a model
        // stretched by 2 along x scales the normal's x by 0.5.
        glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(draw.model)));
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(draw.model));
        glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
        glUniform4f(color, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
        glUniform2f(offset, draw.textureOffset.x, draw.textureOffset.y);
        // Upload runs as an argument, before this bind, so a texture it binds while uploading is
        // replaced by the right one here.
        glBindTexture(GL_TEXTURE_2D, draw.texture ? Upload(*draw.texture) : _whiteTexture);
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++_drawCalls;
    }
    glBindVertexArray(0);
}

// Draws quads that stand in the scene, in list order. It needs the depth left by DrawMeshes for
// the same view.
void GlRenderer::DrawWorld(const RenderView& view, const std::vector<WorldQuad>& quads)
{
    if (quads.empty())
    {
        return;
    }
    // Behind meshes is hidden, in front shows; the quads blend over each other in list order.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Quads test depth without writing it; otherwise a transparent corner of one quad could hide
    // another drawn later behind it.
    glDepthMask(GL_FALSE);
    glUseProgram(_worldProgram);
    Matrix4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(
        glGetUniformLocation(_worldProgram, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(glGetUniformLocation(_worldProgram, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_worldVao);
    glBindBuffer(GL_ARRAY_BUFFER, _worldVbo);
    std::vector<WorldVertex> batch;
    unsigned batchTexture = 0;
    bool batchRepeats = false;
    // Sends the collected vertices as one draw call and empties the batch; an empty batch does
    // nothing, which covers the first quad's state change.
    auto flush = [&] {
        if (batch.empty())
        {
            return;
        }
        glBindTexture(GL_TEXTURE_2D, batchTexture);
        // Sampler 0 means no sampler object, so the texture's own wrap setting applies. For an
        // uploaded texture that is repeating.
        glBindSampler(0, batchRepeats ? 0 : _clampSampler);
        glBufferData(GL_ARRAY_BUFFER, batch.size() * sizeof(WorldVertex), batch.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        ++_drawCalls;
        batch.clear();
    };
    for (const WorldQuad& world : quads)
    {
        unsigned texture = TextureOf(world.quad);
        bool repeats = Repeats(world.quad);
        // Quads are not sorted by texture, since that would change how they blend. Textures A, A,
        // B, A therefore take three draw calls.
        if (texture != batchTexture || repeats != batchRepeats)
        {
            flush();
            batchTexture = texture;
            batchRepeats = repeats;
        }
        const Color& c = world.quad.color;
        WorldVertex corners[4];
        for (int i = 0; i < 4; ++i)
        {
            Vector3 p = world.Corner(i);
            Vector2 uv = world.quad.Uv(i);
            // uv is from the texture's top-left; uploads put the image's top at v = 1.
            corners[i] = {p.x, p.y, p.z, uv.x, 1.0f - uv.y, c.r, c.g, c.b, c.a};
        }
        // Two triangles share the diagonal from corner 0 to corner 2, so four corners become six
        // vertices. This relies on the corners going round the quad in order.
        batch.insert(batch.end(), {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
    }
    flush();
    // A sampler left on unit 0 would override the wrap setting of mesh textures in the next pass.
    glBindSampler(0, 0);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Draws the UI in list order with no depth test, so later quads cover earlier ones. Batching works
// as in DrawWorld, with the clip rectangle as a further reason to flush.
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
    unsigned batchTexture = 0;
    bool batchRepeats = false;
    Rect batchClip;
    auto flush = [&] {
        if (batch.empty())
        {
            return;
        }
        // A clip without a positive width means no clipping. The scissor has to be turned off
        // then, because the batch before may have turned it on.
        if (batchClip.width > 0.0f)
        {
            glEnable(GL_SCISSOR_TEST);
            // The scissor box counts from the bottom left like the UI shader, so no flip is
            // needed. The casts drop fractions: 10.7 becomes 10.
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
        glBindTexture(GL_TEXTURE_2D, batchTexture);
        glBindSampler(0, batchRepeats ? 0 : _clampSampler);
        glBufferData(GL_ARRAY_BUFFER, batch.size() * sizeof(UiVertex), batch.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        ++_drawCalls;
        batch.clear();
    };
    for (const UiQuad& quad : list.ui)
    {
        unsigned texture = TextureOf(quad);
        bool repeats = Repeats(quad);
        // The batch still holds quads for the old state, so it is flushed before the new texture,
        // wrapping and clip are stored.
        if (texture != batchTexture || repeats != batchRepeats || !(quad.clip == batchClip))
        {
            flush();
            batchTexture = texture;
            batchRepeats = repeats;
            batchClip = quad.clip;
        }
        const Color& c = quad.color;
        UiVertex corners[4];
        for (int i = 0; i < 4; ++i)
        {
            Vector2 p = quad.Point(i);
            Vector2 uv = quad.Uv(i);
            // uv is from the texture's top-left; the upload put the image's top at v = 1.
            corners[i] = {p.x, p.y, uv.x, 1.0f - uv.y, c.r, c.g, c.b, c.a};
        }
        batch.insert(batch.end(), {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
    }
    flush();
    glBindSampler(0, 0);
    // glClear obeys the scissor as well; left on, it would limit the next frame's clears to the
    // last clip.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlRenderer::Present()
{
    _window.Swap();
}

// Reads the framebuffer currently bound, which is the window's after Draw. Call it before Present,
// since a swap leaves the back buffer's contents undefined.
std::unique_ptr<Texture> GlRenderer::ReadPixels()
{
    return ReadBound(_window.GetWidth(), _window.GetHeight(), "Screenshot");
}

// Returns null for a target that has no GPU buffers yet. Binds framebuffer 0 again afterwards, so
// a later ReadPixels reads the window.
std::unique_ptr<Texture> GlRenderer::ReadTarget(const RenderTexture& target)
{
    auto it = _targets.find(target.GetInstanceID());
    if (it == _targets.end() || !it->second)
    {
        return nullptr;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, it->second->framebuffer);
    std::unique_ptr<Texture> pixels = ReadBound(it->second->width, it->second->height, target.GetName());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

// The caller binds the framebuffer and passes its size. GL returns the bottom row first, so rows
// are reversed into the top-first order that Upload expects: of 3 rows, the last one read becomes
// row 0.
std::unique_ptr<Texture> GlRenderer::ReadBound(int width, int height, const std::string& name)
{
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
    return std::make_unique<Texture>(name, width, height, std::move(topDown));
}

} // namespace engine
