/*
 * Draws meshes and screen quads through OpenGL 4.5 into an off-screen target or a render texture,
 * and copies the off-screen picture to the window when the frame ends. A frame runs BeginFrame,
 * then passes of BeginPass, draws and EndPass, then EndFrame. Single mesh draws wait in a batch,
 * so code that changes what a gathered draw depends on has to flush it first. GPU copies of meshes
 * and textures are made on first use, keyed by id and refreshed when the version changes. Impl
 * shadows the GL state, and a GL call that bypasses the shadow must correct it.
 */
#include "engine/render/gl/GlRenderer.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Log.h"
#include "engine/window/Window.h"

namespace brenmoor::engine {

namespace {

// The GL entry points this backend uses, loaded through the window.
#define BRENMOOR_GL_FUNCTIONS(X)                                           \
    X(PFNGLGETSTRINGPROC, GetString)                                       \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                   \
    X(PFNGLVIEWPORTPROC, Viewport)                                         \
    X(PFNGLSCISSORPROC, Scissor)                                           \
    X(PFNGLENABLEPROC, Enable)                                             \
    X(PFNGLCULLFACEPROC, CullFace)                                         \
    X(PFNGLFRONTFACEPROC, FrontFace)                                       \
    X(PFNGLDISABLEPROC, Disable)                                           \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                     \
    X(PFNGLCLEARDEPTHPROC, ClearDepth)                                     \
    X(PFNGLCLEARPROC, Clear)                                               \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                       \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                       \
    X(PFNGLCOLORMASKPROC, ColorMask)                                       \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                       \
    X(PFNGLCREATESHADERPROC, CreateShader)                                 \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                 \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                               \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                   \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                         \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                 \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                               \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                 \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                   \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                       \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                               \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                     \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                     \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                         \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                     \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                     \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                       \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                       \
    X(PFNGLCREATEVERTEXARRAYSPROC, CreateVertexArrays)                     \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                     \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                           \
    X(PFNGLCREATEBUFFERSPROC, CreateBuffers)                               \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                               \
    X(PFNGLNAMEDBUFFERDATAPROC, NamedBufferData)                           \
    X(PFNGLNAMEDBUFFERSUBDATAPROC, NamedBufferSubData)                     \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                     \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)           \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)         \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                   \
    X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                             \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                 \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)               \
    X(PFNGLCREATETEXTURESPROC, CreateTextures)                             \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                             \
    X(PFNGLTEXTURESTORAGE2DPROC, TextureStorage2D)                         \
    X(PFNGLTEXTURESUBIMAGE2DPROC, TextureSubImage2D)                       \
    X(PFNGLTEXTUREPARAMETERIPROC, TextureParameteri)                       \
    X(PFNGLBINDTEXTUREUNITPROC, BindTextureUnit)                           \
    X(PFNGLCREATEFRAMEBUFFERSPROC, CreateFramebuffers)                     \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                     \
    X(PFNGLNAMEDFRAMEBUFFERTEXTUREPROC, NamedFramebufferTexture)           \
    X(PFNGLCREATERENDERBUFFERSPROC, CreateRenderbuffers)                   \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                   \
    X(PFNGLNAMEDRENDERBUFFERSTORAGEPROC, NamedRenderbufferStorage)         \
    X(PFNGLNAMEDFRAMEBUFFERRENDERBUFFERPROC, NamedFramebufferRenderbuffer) \
    X(PFNGLCHECKNAMEDFRAMEBUFFERSTATUSPROC, CheckNamedFramebufferStatus)   \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                           \
    X(PFNGLBLITNAMEDFRAMEBUFFERPROC, BlitNamedFramebuffer)                 \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                   \
    X(PFNGLFINISHPROC, Finish)

// Holds one function pointer per entry of the list above, null until Create has loaded it. The
// same list drives the declarations here and the loading there, so a new entry point needs just
// its line in the list.
struct Gl {
#define BRENMOOR_GL_MEMBER(type, name) type name = nullptr;
    BRENMOOR_GL_FUNCTIONS(BRENMOOR_GL_MEMBER)
#undef BRENMOOR_GL_MEMBER
};

// Carries neither a version line nor defines: CompilePrograms puts both in front. A mat4 attribute
// takes four locations, so aModel fills 4 to 7 and aTint starts at 8, which kModelLocation and
// kTintLocation must match. The inputs may come from arrays or from generic values; the shader
// cannot tell which.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vNormal;
void main() {
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
    vUv = aUv;
    vColor = aColor * aTint;
    // The cofactor matrix is the inverse transpose times the determinant: the same direction
    // (the sign kept for mirrored models), which the lit shading normalises anyway.
    mat3 m = mat3(aModel);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vNormal = (dot(m[0], cofactor[0]) < 0.0 ? -cofactor : cofactor) * aNormal;
}
)";

// One body serves the five programs, cut down by the define in front; SDF text is the last branch,
// reached when no other define matches. The light direction is the way the light travels, hence
// the minus, and a zero normal leaves the ambient light instead of dividing by zero. Example for
// text: threshold 0.5 and softness 0.1 give an edge from 0.4 to 0.6, so a distance of 0.55 has t =
// 0.75 and an alpha factor of 0.5625 * 1.5 = 0.84; softness 0 gives a hard step.
constexpr const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vNormal;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec4 uLightColor;
uniform vec4 uAmbient;
uniform float uSdfThreshold;
uniform float uSdfSoftness;
out vec4 fragColor;
void main() {
#if defined(SHADER_UNLIT) || defined(SHADER_SPRITE)
    fragColor = uColor * vColor * texture(uTexture, vUv);
#elif defined(SHADER_LIT)
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    float len = length(vNormal);
    vec3 n = len > 0.0 ? vNormal / len : vec3(0.0);
    vec3 light = uAmbient.rgb + uLightColor.rgb * max(0.0, dot(n, -uLightDirection));
    fragColor = vec4(base.rgb * light, base.a);
#elif defined(SHADER_VERTEX_COLOR)
    fragColor = uColor * vColor;
#else
    float d = texture(uTexture, vUv).a;
    float lo = uSdfThreshold - uSdfSoftness;
    float hi = uSdfThreshold + uSdfSoftness;
    float t = hi > lo ? clamp((d - lo) / (hi - lo), 0.0, 1.0) : (d >= uSdfThreshold ? 1.0 : 0.0);
    vec4 c = uColor * vColor;
    fragColor = vec4(c.rgb, c.a * t * t * (3.0 - 2.0 * t));
#endif
}
)";

// Picks the define that selects the fragment shader's branch. A value outside the switch yields an
// empty string, which compiles the same branch as SdfText.
const char* ShaderDefine(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Unlit: return "#define SHADER_UNLIT\n";
        case ShaderKind::Lit: return "#define SHADER_LIT\n";
        case ShaderKind::VertexColor: return "#define SHADER_VERTEX_COLOR\n";
        case ShaderKind::Sprite: return "#define SHADER_SPRITE\n";
        case ShaderKind::SdfText: return "#define SHADER_SDF_TEXT\n";
    }
    return "";
}

// A linked program and its uniform locations. A uniform that the compiled branch does not use has
// location -1, and GL ignores uploads to -1.
struct Program {
    GLuint id = 0;
    GLint viewProjection = -1, color = -1, texture = -1, lightDirection = -1, lightColor = -1, ambient = -1,
          sdfThreshold = -1, sdfSoftness = -1;
};

// The GPU copy of one mesh, kept under the mesh's id. The vertex array remembers the buffers and
// the attribute layout, and lastFrame is renewed at each Upload so that EvictUnused can tell what
// is idle.
struct GpuMesh {
    GLuint vao = 0;
    GLuint buffers[5] = {};  // positions, normals, uvs, colors, indices
    GLsizei indexCount = 0;
    GLenum mode = GL_TRIANGLES;
    std::uint64_t version = 0;
    std::uint64_t lastFrame = 0;
    bool hasNormals = false, hasUvs = false, hasColors = false;
    // A closed surface wound counter-clockwise seen from outside: its back faces never show
    // when it is drawn opaque, so they need not be rasterised.
    bool closedOutward = false;
    // Set once closedOutward has been worked out; without it the initial false would read as a
    // mesh already found open.
    bool judged = false;
};

// Whether every edge of the triangles (vertices welded by position) is shared by exactly two
// triangles that run along it in opposite directions, and the enclosed volume is positive.
bool IsClosedOutward(const Mesh& mesh) {
    // Four triangles, 12 indices, are the least that can enclose a volume (a tetrahedron).
    if (mesh.topology != Topology::Triangles || mesh.indices.size() < 12 || mesh.indices.size() % 3 != 0) return false;
    // Meshes above 100,000 triangles count as open, which bounds the time the maps below cost at
    // an upload. The wrong answer "open" costs speed and not correctness, as both sides are then
    // drawn.
    if (mesh.indices.size() > 300000) return false;
    // Positions within 1/65536 of a unit are one vertex (a sphere's seam repeats its first
    // column up to rounding).
    std::map<std::tuple<long long, long long, long long>, std::uint32_t> welded;
    // Gives each vertex the number of its rounded position, so vertices that share a place but
    // differ in normal or uv count as one.
    std::vector<std::uint32_t> weld(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        // Written as a negated less-than so that NaN fails too. The bound keeps the scaled value,
        // at most about 6.6e10, well inside long long.
        if (!(std::abs(p.x) < 1e6f) || !(std::abs(p.y) < 1e6f) || !(std::abs(p.z) < 1e6f)) return false;
        const auto q = [](float v) { return std::llround(static_cast<double>(v) * 65536.0); };
        // emplace leaves an existing entry alone and returns it, so a repeated position gets its
        // first number and a new one the next free number. Example: 0.5 and 0.500001 both round to
        // 32768 and weld together.
        weld[i] = welded.emplace(std::make_tuple(q(p.x), q(p.y), q(p.z)), static_cast<std::uint32_t>(welded.size()))
                      .first->second;
    }
    std::unordered_map<std::uint64_t, int> edges;
    float volume = 0.0f;
    // Indices are used unchecked here, so the caller has to rule out values past the vertices
    // first; Upload tests IsValid before the call.
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const std::uint32_t v[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        const std::uint32_t w[3] = {weld[v[0]], weld[v[1]], weld[v[2]]};
        if (w[0] == w[1] || w[1] == w[2] || w[2] == w[0]) continue;  // a degenerate triangle covers nothing
        for (int e = 0; e < 3; ++e) {
            const std::uint32_t a = w[e], b = w[(e + 1) % 3];
            // +1 for a -> b, -1 for b -> a, counted on the unordered pair.
            const std::uint64_t key = a < b ? (std::uint64_t(a) << 32 | b) : (std::uint64_t(b) << 32 | a);
            // A run from the lower to the higher number adds 1, the other way 16, so a pair of
            // opposite runs gives 17. One triangle alone leaves 1 or 16, and two running the same
            // way leave 2 or 32.
            int& count = edges[key];
            count += a < b ? 1 : 16;
        }
        // Adds six times the signed volume of the tetrahedron from the origin to this triangle. On
        // a closed surface the choice of origin cancels out, and in right-handed axes the sum is
        // positive when the triangles turn counter-clockwise seen from outside.
        volume += glm::dot(mesh.positions[v[0]], glm::cross(mesh.positions[v[1]], mesh.positions[v[2]]));
    }
    for (const auto& [key, count] : edges)
        if (count != 17) return false;
    return volume > 0.0f;
}

// The GPU copy of one bitmap texture. Width and height are those of the allocated storage;
// TextureFor compares them to decide between refilling and recreating. The id stays 0 while the
// bitmap has been empty since first use.
struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    std::uint64_t lastFrame = 0;
};

// What a draw's material sets in this backend.
struct Look {
    ShaderKind shader = ShaderKind::Unlit;
    glm::vec4 color{1.0f};
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = true, depthWrite = true;
    float sdfThreshold = 0.0f, sdfSoftness = 0.0f;

    // Copies the values out of the material, so a gathered draw keeps the look it had when it was
    // asked for, even if the material changes before the flush.
    static Look Of(const Material& material) {
        Look look;
        look.shader = material.shader;
        look.color = material.color;
        look.blend = material.blend;
        look.depthTest = material.depthTest;
        look.depthWrite = material.depthWrite;
        // The edge values stay 0 for other shaders, so materials that differ just in these unused
        // numbers still compare equal and share a batch.
        if (material.shader == ShaderKind::SdfText) {
            look.sdfThreshold = material.sdfThreshold;
            look.sdfSoftness = material.sdfSoftness;
        }
        return look;
    }
    // Memberwise comparison decides whether two draws may share a batch, so a new field takes part
    // as soon as it is added.
    bool operator==(const Look&) const = default;
};

// A framebuffer with its colour texture and depth renderbuffer. The names are plain numbers
// without an owner: a copy refers to the same GL objects, and FreeTarget is what deletes them.
struct Target {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0, height = 0;
};

}  // namespace

// Owns the GL objects and the shadow of the GL state. The window is borrowed, and its context has
// to be current whenever these methods run, the destructor included.
struct GlRenderer::Impl {
    Window* window = nullptr;
    Gl gl;
    // Indexed by the numeric value of ShaderKind, as are the arrays of five in State; a new kind
    // has to enlarge them together.
    Program programs[5];
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    // The colour textures in here are also what materials sample, through TextureFor, once a pass
    // has drawn into the render texture.
    std::unordered_map<const RenderTexture*, Target> renderTargets;
    // The picture is drawn here and not straight into the window, so ReadPixels can still fetch it
    // after the buffers were swapped.
    Target screen;
    GLuint instanceBuffer = 0;
    GLuint quadVao = 0, quadVertexBuffer = 0, quadIndexBuffer = 0;
    // The number of indices already written to quadIndexBuffer. Their pattern does not depend on
    // the batch, so a smaller batch reuses the start of the buffer.
    GLsizei quadIndexCapacity = 0;
    RenderPass pass;
    // Points at screen or into renderTargets, whose entries keep their address when the map grows.
    Target* current = nullptr;
    bool inPass = false;
    // Is 1 in the first frame; the ages in EvictUnused are differences from it.
    std::uint64_t frame = 0;
    // stats fills up during the frame and EndFrame copies it to lastStats, so that stats() reports
    // a complete frame and not a half-counted one.
    RenderStats stats, lastStats;

    // Consecutive single draws of one mesh with one look are gathered and drawn as one
    // instanced draw: the same pixels in the same order, with a fraction of the driver's work
    // per draw. Any other call draws the gathered ones first.
    struct Batch {
        // An id and not a pointer: the mesh object may be gone by the time of the flush, while the
        // GPU copy is found by id.
        std::uint64_t mesh = 0;
        Look look;
        GLuint texture = 0;
        // One entry per gathered draw, in call order. Empty means that no batch is waiting,
        // whatever the other fields hold.
        std::vector<glm::mat4> models;
    } batch;
    // Draws with the matrices and light in pass, so it has to run before the pass or the bound
    // target changes.
    void FlushBatch();
    void Draw(GpuMesh& m, const Look& look, GLuint texture, std::span<const glm::mat4> models,
              std::span<const glm::vec4> colors);

    // The state last set, so that unchanged state is not set again.
    struct State {
        // Until the first ApplyMaterialState the values below are not known to match the context,
        // so blend and depth state are then set in full.
        bool known = false;
        BlendMode blend = BlendMode::Opaque;
        bool depthTest = true, depthWrite = true;
        // 0 none, 1 culling with models that keep their winding, -1 with mirrored ones.
        int cull = 0;
        GLuint program = 0;
        // 0 means unknown. Deleting a texture unbinds it, and its name may be given to a new one,
        // so code that deletes textures resets this; otherwise BindTexture could skip a bind that
        // is needed.
        GLuint texture = 0;
        // Uniforms belong to a program and not to the context, so matrix, colour and edge are
        // remembered per program.
        bool matrixKnown[5] = {};
        glm::mat4 viewProjection[5];
        bool colorKnown[5] = {};
        glm::vec4 color[5];
        // The lit program's light and the text programs' edge, as last uploaded.
        bool lightKnown = false;
        glm::vec3 lightDirection{0.0f};
        glm::vec4 lightColor{0.0f}, ambient{0.0f};
        bool edgeKnown[5] = {};
        float sdfThreshold[5] = {}, sdfSoftness[5] = {};
        // The generic vertex values (context state, not the vertex arrays') that stand in for
        // a mesh's missing normals, uvs and colours and for a draw's tint.
        bool constantsKnown = false;
        // Indexed by attribute location: 1 normal, 2 uv, 3 colour, 4 to 7 the columns of the model
        // matrix, 8 the tint.
        glm::vec4 constant[9];
    } state;
    void SetLight(const Program& p, const DirectionalLightData& light, const glm::vec4& ambient);
    void SetEdge(ShaderKind kind, float threshold, float softness);
    void SetConstant(GLuint location, const glm::vec4& value);
    // A draw that reads an attribute from an array may leave its generic value undefined.
    void ForgetConstant(GLuint location) { state.constant[location] = glm::vec4(std::numeric_limits<float>::quiet_NaN()); }
    void SetColor(ShaderKind kind, const glm::vec4& color);
    void SetCulling(int cull);
    void BindTexture(GLuint texture);

    ~Impl();
    bool Init(std::string* error);
    bool CompilePrograms(std::string* error);
    bool MakeTarget(Target& target, int width, int height, std::string* error);
    void FreeTarget(Target& target);
    GpuMesh& Upload(const Mesh& mesh);
    GLuint TextureFor(const Texture& texture);
    void ApplyMaterialState(BlendMode blend, bool depthTest, bool depthWrite);
    const Program& Use(ShaderKind kind, const glm::mat4& viewProjection);
    void SetViewport(const PixelRect& r) { gl.Viewport(r.x, r.y, r.width, r.height); }
    PixelRect FullTarget() const { return {0, 0, current->width, current->height}; }
    void EvictUnused();
};

namespace {
// The first of the model matrix's four locations: column c sits at 4 + c.
constexpr GLuint kModelLocation = 4;
constexpr GLuint kTintLocation = 8;
}  // namespace

GlRenderer::Impl::~Impl() {
    // The table is empty after Create turned the context down; no GL objects exist then.
    if (gl.DeleteBuffers == nullptr) return;
    for (auto& [id, m] : meshes) {
        gl.DeleteVertexArrays(1, &m.vao);
        gl.DeleteBuffers(5, m.buffers);
    }
    // An entry whose bitmap was empty has id 0, which GL's delete calls ignore. The same covers
    // objects that an unfinished Init did not get to.
    for (auto& [id, t] : textures) gl.DeleteTextures(1, &t.id);
    for (auto& [rt, t] : renderTargets) FreeTarget(t);
    FreeTarget(screen);
    gl.DeleteBuffers(1, &instanceBuffer);
    gl.DeleteBuffers(1, &quadVertexBuffer);
    gl.DeleteBuffers(1, &quadIndexBuffer);
    gl.DeleteVertexArrays(1, &quadVao);
    for (Program& p : programs) gl.DeleteProgram(p.id);
}

// Builds one program for each ShaderKind value from 0 to 4 out of the two shared bodies. It stops
// at the first failure with the driver's log in error, when given; programs already created stay
// in the array for the destructor to delete.
bool GlRenderer::Impl::CompilePrograms(std::string* error) {
    auto compile = [&](GLenum type, const char* define, const char* body, GLuint& out) {
        // The version directive has to come before the rest of a shader, so it leads, followed by
        // the define and the body that tests it.
        const char* sources[3] = {"#version 450 core\n", define, body};
        out = gl.CreateShader(type);
        gl.ShaderSource(out, 3, sources, nullptr);
        gl.CompileShader(out);
        GLint ok = 0;
        gl.GetShaderiv(out, GL_COMPILE_STATUS, &ok);
        if (ok == 0) {
            // The buffer starts zeroed and is offered one byte short, so a log that is cut off
            // still ends in a zero byte.
            char log[2048] = {};
            gl.GetShaderInfoLog(out, sizeof(log) - 1, nullptr, log);
            if (error != nullptr) *error = std::string("shader compilation failed: ") + log;
            return false;
        }
        return true;
    };
    for (int k = 0; k < 5; ++k) {
        const char* define = ShaderDefine(static_cast<ShaderKind>(k));
        GLuint vs = 0, fs = 0;
        if (!compile(GL_VERTEX_SHADER, define, kVertexShader, vs) ||
            !compile(GL_FRAGMENT_SHADER, define, kFragmentShader, fs)) {
            return false;
        }
        Program& p = programs[k];
        p.id = gl.CreateProgram();
        gl.AttachShader(p.id, vs);
        gl.AttachShader(p.id, fs);
        gl.LinkProgram(p.id);
        // Deleting a shader that is attached just marks it; GL lets it go together with the
        // program.
        gl.DeleteShader(vs);
        gl.DeleteShader(fs);
        GLint ok = 0;
        gl.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (ok == 0) {
            char log[2048] = {};
            gl.GetProgramInfoLog(p.id, sizeof(log) - 1, nullptr, log);
            if (error != nullptr) *error = std::string("shader link failed: ") + log;
            return false;
        }
        p.viewProjection = gl.GetUniformLocation(p.id, "uViewProjection");
        p.color = gl.GetUniformLocation(p.id, "uColor");
        p.texture = gl.GetUniformLocation(p.id, "uTexture");
        p.lightDirection = gl.GetUniformLocation(p.id, "uLightDirection");
        p.lightColor = gl.GetUniformLocation(p.id, "uLightColor");
        p.ambient = gl.GetUniformLocation(p.id, "uAmbient");
        p.sdfThreshold = gl.GetUniformLocation(p.id, "uSdfThreshold");
        p.sdfSoftness = gl.GetUniformLocation(p.id, "uSdfSoftness");
        // Every program samples unit 0.
        gl.UseProgram(p.id);
        gl.Uniform1i(p.texture, 0);
    }
    gl.UseProgram(0);
    return true;
}

// Replaces whatever the target held with a colour texture and depth buffer of the new size. The
// Target object itself stays in place, so a pointer to it remains usable, but its GL names are
// new. With an incomplete framebuffer it returns false and leaves the objects for FreeTarget.
bool GlRenderer::Impl::MakeTarget(Target& t, int width, int height, std::string* error) {
    FreeTarget(t);
    // GL refuses storage of zero size, so a 0 x 0 request becomes a 1 x 1 target.
    t.width = std::max(width, 1);
    t.height = std::max(height, 1);
    gl.CreateTextures(GL_TEXTURE_2D, 1, &t.color);
    gl.TextureStorage2D(t.color, 1, GL_RGBA8, t.width, t.height);
    gl.TextureParameteri(t.color, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TextureParameteri(t.color, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TextureParameteri(t.color, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TextureParameteri(t.color, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.CreateRenderbuffers(1, &t.depth);
    gl.NamedRenderbufferStorage(t.depth, GL_DEPTH_COMPONENT24, t.width, t.height);
    gl.CreateFramebuffers(1, &t.framebuffer);
    gl.NamedFramebufferTexture(t.framebuffer, GL_COLOR_ATTACHMENT0, t.color, 0);
    gl.NamedFramebufferRenderbuffer(t.framebuffer, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (gl.CheckNamedFramebufferStatus(t.framebuffer, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (error != nullptr) *error = "incomplete framebuffer";
        return false;
    }
    return true;
}

// Resets the target to empty after deleting, so a second call finds nothing to do.
void GlRenderer::Impl::FreeTarget(Target& t) {
    if (t.framebuffer != 0) gl.DeleteFramebuffers(1, &t.framebuffer);
    if (t.color != 0) {
        gl.DeleteTextures(1, &t.color);
        state.texture = 0;
    }
    if (t.depth != 0) gl.DeleteRenderbuffers(1, &t.depth);
    t = Target{};
}

// Expects a loaded function table and a current context. What was made before a failure is left to
// the destructor.
bool GlRenderer::Impl::Init(std::string* error) {
    if (!CompilePrograms(error)) return false;
    const glm::ivec2 size = window->drawableSize();
    if (!MakeTarget(screen, size.x, size.y, error)) return false;
    gl.CreateBuffers(1, &instanceBuffer);
    gl.CreateVertexArrays(1, &quadVao);
    gl.CreateBuffers(1, &quadVertexBuffer);
    gl.CreateBuffers(1, &quadIndexBuffer);
    // Attribute pointers and the index buffer binding are recorded in the bound vertex array, so
    // they are set up once here and DrawScreenQuads merely refills the buffers.
    gl.BindVertexArray(quadVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, quadVertexBuffer);
    const GLsizei stride = sizeof(QuadVertex);
    // Locations 1 and 4 to 8 stay off in this array: normal, model and tint come from generic
    // values.
    gl.EnableVertexAttribArray(0);
    // Two components are given and GL fills in z = 0, which lies inside the -1 to 1 depth range of
    // the screen projection.
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer);
    gl.BindVertexArray(0);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With less-than, a fragment at equal depth loses, so of two depth-tested surfaces at the same
    // depth the one drawn first stays.
    gl.DepthFunc(GL_LESS);
    return true;
}

// Returns the GPU copy of the mesh, making or refreshing it when the version differs. The
// reference stays good until EvictUnused erases the entry, as the map does not move its elements
// when it grows.
GpuMesh& GlRenderer::Impl::Upload(const Mesh& mesh) {
    GpuMesh& m = meshes[mesh.id()];
    m.lastFrame = frame;
    if (m.vao != 0 && m.version == mesh.version()) return m;
    // The gathered draws of this mesh show what it was when they were asked for.
    if (batch.mesh == mesh.id() && !batch.models.empty()) FlushBatch();
    if (m.vao == 0) {
        gl.CreateVertexArrays(1, &m.vao);
        gl.CreateBuffers(5, m.buffers);
    }
    m.version = mesh.version();
    // A stream whose length differs from the positions counts as missing, since the vertices would
    // be paired wrongly or read past its end. Draw supplies a constant in its place.
    m.hasNormals = mesh.normals.size() == mesh.positions.size() && !mesh.normals.empty();
    m.hasUvs = mesh.uvs.size() == mesh.positions.size() && !mesh.uvs.empty();
    m.hasColors = mesh.colors.size() == mesh.positions.size() && !mesh.colors.empty();
    m.mode = mesh.topology == Topology::Lines ? GL_LINES : GL_TRIANGLES;
    // Judged at the first upload; a mesh found open is not looked at again (drawing all its
    // faces is always right), one found closed is checked again whenever it changes.
    if (!m.judged || m.closedOutward) {
        m.closedOutward = mesh.IsValid() && IsClosedOutward(mesh);
        m.judged = true;
    }
    // Indices past the vertices would read out of bounds: such a mesh draws nothing.
    m.indexCount = mesh.IsValid() ? static_cast<GLsizei>(mesh.indices.size()) : 0;
    gl.NamedBufferData(m.buffers[0], static_cast<GLsizeiptr>(mesh.positions.size() * sizeof(glm::vec3)),
                       mesh.positions.data(), GL_STATIC_DRAW);
    if (m.hasNormals)
        gl.NamedBufferData(m.buffers[1], static_cast<GLsizeiptr>(mesh.normals.size() * sizeof(glm::vec3)),
                           mesh.normals.data(), GL_STATIC_DRAW);
    if (m.hasUvs)
        gl.NamedBufferData(m.buffers[2], static_cast<GLsizeiptr>(mesh.uvs.size() * sizeof(glm::vec2)), mesh.uvs.data(),
                           GL_STATIC_DRAW);
    if (m.hasColors)
        gl.NamedBufferData(m.buffers[3], static_cast<GLsizeiptr>(mesh.colors.size() * sizeof(glm::vec4)),
                           mesh.colors.data(), GL_STATIC_DRAW);
    gl.NamedBufferData(m.buffers[4], static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                       mesh.indices.data(), GL_STATIC_DRAW);
    gl.BindVertexArray(m.vao);
    auto attribute = [&](GLuint location, bool present, GLuint buffer, GLint components) {
        // The array may still be on from an earlier version of the mesh that had this stream.
        if (!present) {
            gl.DisableVertexAttribArray(location);
            return;
        }
        // The pointer call captures whichever buffer is bound to GL_ARRAY_BUFFER at that moment,
        // so the bind comes first.
        gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
        gl.EnableVertexAttribArray(location);
        gl.VertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    };
    attribute(0, true, m.buffers[0], 3);
    attribute(1, m.hasNormals, m.buffers[1], 3);
    attribute(2, m.hasUvs, m.buffers[2], 2);
    attribute(3, m.hasColors, m.buffers[3], 4);
    // This binding is part of the vertex array, so it has to be made before the array is unbound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.buffers[4]);
    gl.BindVertexArray(0);
    return m;
}

// Finds the GL texture to sample, uploading the bitmap on first use and after a version change. A
// render texture yields the colour attachment it was drawn into, or white while no pass has
// targeted it.
GLuint GlRenderer::Impl::TextureFor(const Texture& texture) {
    if (texture.isRenderTexture()) {
        auto it = renderTargets.find(static_cast<const RenderTexture*>(&texture));
        if (it != renderTargets.end()) return it->second.color;
        return TextureFor(*Texture::White());
    }
    GpuTexture& t = textures[texture.id()];
    t.lastFrame = frame;
    if (t.id != 0 && t.version == texture.version()) return t.id;
    // Draws already gathered with this texture have to show its old contents, so they go out
    // before it is overwritten or deleted.
    if (t.id != 0 && batch.texture == t.id && !batch.models.empty()) FlushBatch();
    const Bitmap& b = texture.bitmap();
    // White stands in for an empty bitmap; should white itself be empty, returning 0 ends the
    // recursion.
    if (b.empty()) return texture.id() == Texture::White()->id() ? 0 : TextureFor(*Texture::White());
    // TextureStorage2D fixes the size for the texture's whole life, so another size needs a new
    // object, while a change at the same size refills the old one.
    if (t.id == 0 || t.width != b.width() || t.height != b.height()) {
        if (t.id != 0) {
            gl.DeleteTextures(1, &t.id);
            state.texture = 0;
        }
        gl.CreateTextures(GL_TEXTURE_2D, 1, &t.id);
        gl.TextureStorage2D(t.id, 1, GL_RGBA8, b.width(), b.height());
        t.width = b.width();
        t.height = b.height();
    }
    // Bitmaps hold the top row first; GL's first row is v = 0, the bottom.
    Bitmap flipped = b;
    flipped.FlipVertically();
    gl.TextureSubImage2D(t.id, 0, 0, 0, b.width(), b.height(), GL_RGBA, GL_UNSIGNED_BYTE, flipped.pixels().data());
    const GLint filter = texture.filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    gl.TextureParameteri(t.id, GL_TEXTURE_MIN_FILTER, filter);
    gl.TextureParameteri(t.id, GL_TEXTURE_MAG_FILTER, filter);
    gl.TextureParameteri(t.id, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TextureParameteri(t.id, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = texture.version();
    return t.id;
}

// Compares blending, depth test and depth write separately, so going from an opaque to an alpha
// material with the same depth flags touches blending alone.
void GlRenderer::Impl::ApplyMaterialState(BlendMode blend, bool depthTest, bool depthWrite) {
    if (!state.known || blend != state.blend) {
        if (blend == BlendMode::Opaque) {
            gl.Disable(GL_BLEND);
        } else {
            gl.Enable(GL_BLEND);
            if (blend == BlendMode::Alpha) {
                // Colour is weighted by the source alpha, but alpha itself enters with factor one,
                // so coverage builds up. Example: alpha 0.5 over a target alpha of 0.5 gives 0.5 +
                // 0.5 * 0.5 = 0.75, where weighting it twice would leave 0.5.
                gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                // Nothing of the target is taken away: the source colour times its alpha is added,
                // and sums stop at 1 in the RGBA8 target.
                gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
            }
        }
        state.blend = blend;
    }
    if (!state.known || depthTest != state.depthTest) {
        if (depthTest) {
            gl.Enable(GL_DEPTH_TEST);
        } else {
            gl.Disable(GL_DEPTH_TEST);
        }
        state.depthTest = depthTest;
    }
    if (!state.known || depthWrite != state.depthWrite) {
        gl.DepthMask(depthWrite ? GL_TRUE : GL_FALSE);
        state.depthWrite = depthWrite;
    }
    state.known = true;
}

// Makes the kind's program current and gives it the matrix unless it already holds that one.
// SetColor, SetLight and SetEdge depend on this having run for the same kind, as glUniform calls
// act on the program in use.
const Program& GlRenderer::Impl::Use(ShaderKind kind, const glm::mat4& viewProjection) {
    const int k = static_cast<int>(kind);
    const Program& p = programs[k];
    if (state.program != p.id) {
        gl.UseProgram(p.id);
        state.program = p.id;
    }
    if (!state.matrixKnown[k] || state.viewProjection[k] != viewProjection) {
        gl.UniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        state.viewProjection[k] = viewProjection;
        state.matrixKnown[k] = true;
    }
    return p;
}

void GlRenderer::Impl::SetColor(ShaderKind kind, const glm::vec4& color) {
    const int k = static_cast<int>(kind);
    if (state.colorKnown[k] && state.color[k] == color) return;
    gl.Uniform4fv(programs[k].color, 1, glm::value_ptr(color));
    state.color[k] = color;
    state.colorKnown[k] = true;
}

// Compares the three values as a group and sends them together. There is a single remembered copy,
// which describes the Lit program; calling this for another program would make the shadow wrong.
void GlRenderer::Impl::SetLight(const Program& p, const DirectionalLightData& light, const glm::vec4& ambient) {
    if (state.lightKnown && state.lightDirection == light.direction && state.lightColor == light.color &&
        state.ambient == ambient)
        return;
    gl.Uniform3fv(p.lightDirection, 1, glm::value_ptr(light.direction));
    gl.Uniform4fv(p.lightColor, 1, glm::value_ptr(light.color));
    gl.Uniform4fv(p.ambient, 1, glm::value_ptr(ambient));
    state.lightDirection = light.direction;
    state.lightColor = light.color;
    state.ambient = ambient;
    state.lightKnown = true;
}

// Runs for sprites too, whose program has no edge uniforms; GL drops the values sent to their -1
// locations.
void GlRenderer::Impl::SetEdge(ShaderKind kind, float threshold, float softness) {
    const int k = static_cast<int>(kind);
    if (state.edgeKnown[k] && state.sdfThreshold[k] == threshold && state.sdfSoftness[k] == softness) return;
    gl.Uniform1f(programs[k].sdfThreshold, threshold);
    gl.Uniform1f(programs[k].sdfSoftness, softness);
    state.sdfThreshold[k] = threshold;
    state.sdfSoftness[k] = softness;
    state.edgeKnown[k] = true;
}

// Sets the value that a vertex attribute takes for the whole draw while its array is off. Slots
// start as NaN, so the first use of a location reaches GL.
void GlRenderer::Impl::SetConstant(GLuint location, const glm::vec4& value) {
    if (!state.constantsKnown) {
        for (glm::vec4& c : state.constant) c = glm::vec4(std::numeric_limits<float>::quiet_NaN());
        state.constantsKnown = true;
    }
    // A value that is not a number never equals, so it is always sent.
    if (state.constant[location] == value) return;
    gl.VertexAttrib4f(location, value.x, value.y, value.z, value.w);
    state.constant[location] = value;
}

// Takes the values described at State::cull. GL culls back faces by default, and FrontFace decides
// which winding counts as back. Example: going from 1 to -1 sends just FrontFace(GL_CW), while
// leaving 0 enables culling as well.
void GlRenderer::Impl::SetCulling(int cull) {
    if (cull == state.cull) return;
    if (cull == 0) {
        gl.Disable(GL_CULL_FACE);
    } else {
        if (state.cull == 0) gl.Enable(GL_CULL_FACE);
        gl.FrontFace(cull > 0 ? GL_CCW : GL_CW);
    }
    state.cull = cull;
}

// 0 is bound afresh each time, because in the shadow it means unknown and not that the unit is
// empty.
void GlRenderer::Impl::BindTexture(GLuint texture) {
    if (state.texture == texture && texture != 0) return;
    gl.BindTextureUnit(0, texture);
    state.texture = texture;
}

void GlRenderer::Impl::EvictUnused() {
    // Meshes and textures unused for a while are let go (their owners may be gone).
    constexpr std::uint64_t kKeepFrames = 600;
    for (auto it = meshes.begin(); it != meshes.end();) {
        // Example, with BeginFrame calling this every 120 frames: a mesh last used in frame 10 is
        // 590 frames old at frame 600 and stays; at frame 720 it is 710 old and goes. A later use
        // uploads it again.
        if (frame - it->second.lastFrame > kKeepFrames) {
            gl.DeleteVertexArrays(1, &it->second.vao);
            gl.DeleteBuffers(5, it->second.buffers);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastFrame > kKeepFrames) {
            gl.DeleteTextures(1, &it->second.id);
            state.texture = 0;
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Loads the entry points, checks the version and builds the fixed objects; on failure it returns
// null with a reason in error, when given. The window's context has to be current, and the window
// has to outlive the renderer, which keeps its address.
std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->window = &window;
    // Loading goes on after a missing entry point, so with several missing the error names the
    // last one.
    bool complete = true;
#define BRENMOOR_GL_LOAD(type, name)                                           \
    impl->gl.name = reinterpret_cast<type>(window.GetProcAddress("gl" #name)); \
    if (impl->gl.name == nullptr) {                                            \
        complete = false;                                                      \
        if (error != nullptr) *error = "the OpenGL context lacks gl" #name;    \
    }
    BRENMOOR_GL_FUNCTIONS(BRENMOOR_GL_LOAD)
#undef BRENMOOR_GL_LOAD
    if (!complete) {
        // Emptying the table keeps the destructor from calling GL, possibly through a pointer that
        // was not found.
        impl->gl = Gl{};
        return nullptr;
    }
    GLint major = 0, minor = 0;
    impl->gl.GetIntegerv(GL_MAJOR_VERSION, &major);
    impl->gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    // 4.5 made the direct state access calls used here (CreateBuffers, NamedBufferData and the
    // like) part of core GL, and it is the version the shaders declare.
    if (major < 4 || (major == 4 && minor < 5)) {
        if (error != nullptr)
            *error = "OpenGL 4.5 is needed, the context has " + std::to_string(major) + "." + std::to_string(minor);
        impl->gl = Gl{};
        return nullptr;
    }
    // On failure the table stays filled, so destroying impl deletes what Init had already made.
    if (!impl->Init(error)) return nullptr;
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlRenderer::~GlRenderer() = default;

glm::ivec2 GlRenderer::screenSize() const { return {impl_->screen.width, impl_->screen.height}; }

const RenderStats& GlRenderer::stats() const { return impl_->lastStats; }

// Blocks until the GL commands issued so far are done; draws still waiting in the batch have not
// been issued yet.
void GlRenderer::Finish() { impl_->gl.Finish(); }

// Clears the counters, follows a changed window size and, in each 120th frame, drops idle GPU
// copies. A resized screen target has undefined contents until a pass clears or covers it.
void GlRenderer::BeginFrame() {
    Impl& s = *impl_;
    ++s.frame;
    s.stats = {};
    const glm::ivec2 size = s.window->drawableSize();
    if (size.x != s.screen.width || size.y != s.screen.height) s.MakeTarget(s.screen, size.x, size.y, nullptr);
    if (s.frame % 120 == 0) s.EvictUnused();
}

void GlRenderer::BeginPass(const RenderPass& pass) {
    Impl& s = *impl_;
    Gl& gl = s.gl;
    // A pass left open is closed while s.pass still holds its matrices and light, which its
    // gathered draws need.
    if (s.inPass) EndPass();
    s.pass = pass;
    s.inPass = true;
    ++s.stats.passes;
    s.current = &s.screen;
    if (pass.target != nullptr) {
        // The first use of a render texture creates an empty entry, whose framebuffer 0 leads to
        // MakeTarget; a changed size leads there as well.
        Target& t = s.renderTargets[pass.target];
        if (t.framebuffer == 0 || t.width != pass.target->width() || t.height != pass.target->height()) {
            s.MakeTarget(t, pass.target->width(), pass.target->height(), nullptr);
        }
        s.current = &t;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, s.current->framebuffer);
    gl.Disable(GL_SCISSOR_TEST);
    const PixelRect viewport = pass.viewport.value_or(s.FullTarget());
    s.SetViewport(viewport);
    if (pass.clear != CameraClear::Nothing) {
        // Clearing covers the viewport only, as the CPU backend does.
        gl.Enable(GL_SCISSOR_TEST);
        gl.Scissor(viewport.x, viewport.y, viewport.width, viewport.height);
        // glClear obeys the depth mask, so after a draw without depth writes the old depth would
        // survive. The shadow follows, or the next such draw would believe writing was still off.
        gl.DepthMask(GL_TRUE);
        s.state.depthWrite = true;
        gl.ClearDepth(1.0);
        // Depth is cleared for any mode except Nothing, colour for SolidColor alone.
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        if (pass.clear == CameraClear::SolidColor) {
            gl.ClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        gl.Clear(bits);
        gl.Disable(GL_SCISSOR_TEST);
    }
}

// Gathers the draw instead of issuing it. Upload and TextureFor come before the comparison because
// either may flush the batch. Example: three calls with one mesh and look, then one with another
// mesh, issue a single instanced draw of 3 when the fourth call arrives, and that call starts the
// next batch.
void GlRenderer::DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& model) {
    Impl& s = *impl_;
    if (!s.inPass || mesh.positions.empty()) return;
    GpuMesh& m = s.Upload(mesh);
    // A mesh without usable indices is dropped here, before it can break up the running batch.
    if (m.indexCount == 0) return;
    const GLuint texture = s.TextureFor(material.texture());
    const Look look = Look::Of(material);
    if (s.batch.models.empty() || s.batch.mesh != mesh.id() || s.batch.texture != texture || !(s.batch.look == look)) {
        s.FlushBatch();
        s.batch.mesh = mesh.id();
        s.batch.texture = texture;
        s.batch.look = look;
    }
    s.batch.models.push_back(model);
}

void GlRenderer::DrawMeshInstanced(const Mesh& mesh, const Material& material, std::span<const glm::mat4> models,
                                   std::span<const glm::vec4> colors) {
    Impl& s = *impl_;
    if (!s.inPass || models.empty() || mesh.positions.empty()) return;
    // The gathered draws were asked for earlier, and with blending or equal depths the order shows
    // in the picture.
    s.FlushBatch();
    GpuMesh& m = s.Upload(mesh);
    if (m.indexCount == 0) return;
    const GLuint texture = s.TextureFor(material.texture());
    s.Draw(m, Look::Of(material), texture, models, colors);
}

void GlRenderer::Impl::FlushBatch() {
    if (batch.models.empty()) return;
    // A batch whose GPU copy is no longer in the map is dropped without drawing.
    auto it = meshes.find(batch.mesh);
    if (it != meshes.end()) Draw(it->second, batch.look, batch.texture, batch.models, {});
    // The vector keeps its capacity, so the next batch seldom has to allocate.
    batch.models.clear();
}

// Issues one draw call for all the models, which must not be empty. Render state comes first, then
// program and uniforms, then the mesh's vertex array with generic values for what it lacks. The
// colours count as tints when there is one per model; with another count the draw is untinted.
void GlRenderer::Impl::Draw(GpuMesh& m, const Look& look, GLuint texture, std::span<const glm::mat4> models,
                            std::span<const glm::vec4> colors) {
    ApplyMaterialState(look.blend, look.depthTest, look.depthWrite);
    int cull = 0;
    // Culls just where hidden back faces are certain to be covered: with blending, or without
    // depth test or depth write, a back face could show through.
    if (m.closedOutward && look.blend == BlendMode::Opaque && look.depthTest && look.depthWrite) {
        // The winding on the screen follows the sign of the whole transform's determinant
        // (negative for the usual right-handed set-up, whose front faces turn counter-clockwise);
        // the models of one draw must agree on it.
        const float camera = glm::determinant(pass.projection) * glm::determinant(pass.view);
        bool counterClockwise = false, clockwise = false;
        // Example: a camera determinant of -2 and a plain model of determinant 1 give -2,
        // counter-clockwise, so cull is 1; a model mirrored in x gives +2, clockwise, so cull is
        // -1. With both in one draw no single front face fits and culling stays off.
        for (const glm::mat4& model : models)
            (glm::determinant(glm::mat3(model)) * camera < 0.0f ? counterClockwise : clockwise) = true;
        if (counterClockwise != clockwise) cull = counterClockwise ? 1 : -1;
    }
    SetCulling(cull);
    const Program& p = Use(look.shader, pass.projection * pass.view);
    SetColor(look.shader, look.color);
    // A pass without a light sends a black one, which leaves the ambient colour as the sole light.
    if (look.shader == ShaderKind::Lit)
        SetLight(p, pass.light.value_or(DirectionalLightData{{0.0f, -1.0f, 0.0f}, glm::vec4(0.0f)}), pass.ambient);
    if (look.shader == ShaderKind::SdfText) SetEdge(look.shader, look.sdfThreshold, look.sdfSoftness);
    BindTexture(texture);
    gl.BindVertexArray(m.vao);
    if (!m.hasNormals) SetConstant(1, {0.0f, 0.0f, -1.0f, 0.0f});
    if (!m.hasUvs) SetConstant(2, {0.0f, 0.0f, 0.0f, 1.0f});
    if (!m.hasColors) SetConstant(3, glm::vec4(1.0f));
    const bool tinted = colors.size() == models.size();
    if (models.size() == 1) {
        // A mesh's vertex array never keeps the per-instance arrays enabled (the instanced
        // branch turns them off again), so the model and tint come from the generic values.
        for (GLuint c = 0; c < 4; ++c) SetConstant(kModelLocation + c, models[0][static_cast<int>(c)]);
        SetConstant(kTintLocation, tinted ? colors[0] : glm::vec4(1.0f));
        gl.DrawElements(m.mode, m.indexCount, GL_UNSIGNED_INT, nullptr);
    } else {
        // Per instance: a model matrix, then a tint when given.
        const std::size_t matrixBytes = models.size() * sizeof(glm::mat4);
        const std::size_t tintBytes = tinted ? colors.size() * sizeof(glm::vec4) : 0;
        // Asking for fresh storage lets the driver leave the old one to draws still in flight.
        // Example with 3 tinted models: 192 bytes of matrices, then 48 of tints, so the tints
        // start at byte 192.
        gl.NamedBufferData(instanceBuffer, static_cast<GLsizeiptr>(matrixBytes + tintBytes), nullptr, GL_STREAM_DRAW);
        gl.NamedBufferSubData(instanceBuffer, 0, static_cast<GLsizeiptr>(matrixBytes), models.data());
        if (tinted)
            gl.NamedBufferSubData(instanceBuffer, static_cast<GLintptr>(matrixBytes),
                                  static_cast<GLsizeiptr>(tintBytes), colors.data());
        gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // The matrix is fed as four vec4 columns, 16 bytes apart within a stride of 64. Divisor 1
        // moves on once per instance and not once per vertex.
        for (GLuint c = 0; c < 4; ++c) {
            gl.EnableVertexAttribArray(kModelLocation + c);
            gl.VertexAttribPointer(kModelLocation + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                   reinterpret_cast<void*>(c * sizeof(glm::vec4)));
            gl.VertexAttribDivisor(kModelLocation + c, 1);
        }
        if (tinted) {
            gl.EnableVertexAttribArray(kTintLocation);
            gl.VertexAttribPointer(kTintLocation, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4),
                                   reinterpret_cast<void*>(matrixBytes));
            gl.VertexAttribDivisor(kTintLocation, 1);
        } else {
            gl.DisableVertexAttribArray(kTintLocation);
            SetConstant(kTintLocation, glm::vec4(1.0f));
        }
        gl.DrawElementsInstanced(m.mode, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(models.size()));
        // If these stayed on, the next single draw of this mesh would read old matrices from the
        // instance buffer instead of its generic values.
        for (GLuint c = 0; c < 4; ++c) {
            gl.DisableVertexAttribArray(kModelLocation + c);
            ForgetConstant(kModelLocation + c);
        }
        gl.DisableVertexAttribArray(kTintLocation);
        if (tinted) ForgetConstant(kTintLocation);
    }
    // A mesh that lacks one of these streams may be drawn next; forgetting the slot makes it send
    // its constant again.
    if (m.hasNormals) ForgetConstant(1);
    if (m.hasUvs) ForgetConstant(2);
    if (m.hasColors) ForgetConstant(3);
    gl.BindVertexArray(0);
    ++stats.drawCalls;
    stats.instances += models.size();
    // Line meshes add no triangles. Example: 36 indices drawn for 10 models count as 12 * 10 =
    // 120.
    if (m.mode == GL_TRIANGLES) stats.triangles += static_cast<std::uint64_t>(m.indexCount / 3) * models.size();
}

// Draws pixel-space quads immediately, over the whole target and without depth, then puts the
// pass's viewport back. The vertices come four to a quad, and the index buffer turns them into two
// triangles.
void GlRenderer::DrawScreenQuads(const QuadBatch& batch) {
    Impl& s = *impl_;
    Gl& gl = s.gl;
    const std::size_t quads = batch.quadCount();
    if (!s.inPass || quads == 0) return;
    // Mesh draws gathered earlier belong beneath the quads and need the pass's own viewport, so
    // they go out before anything is changed.
    s.FlushBatch();
    const GLsizei indexCount = static_cast<GLsizei>(quads * 6);
    gl.BindVertexArray(s.quadVao);
    if (indexCount > s.quadIndexCapacity) {
        std::vector<std::uint32_t> indices(static_cast<std::size_t>(indexCount));
        for (std::uint32_t q = 0; q < quads; ++q) {
            const std::uint32_t b = q * 4;
            // The two triangles share the diagonal from the first to the third corner; quad 1
            // gives 4, 5, 6 and 4, 6, 7.
            const std::uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(quad, quad + 6, indices.begin() + q * 6);
        }
        gl.NamedBufferData(s.quadIndexBuffer, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                           indices.data(), GL_DYNAMIC_DRAW);
        s.quadIndexCapacity = indexCount;
    }
    gl.NamedBufferData(s.quadVertexBuffer, static_cast<GLsizeiptr>(quads * 4 * sizeof(QuadVertex)),
                       batch.vertices.data(), GL_STREAM_DRAW);
    s.ApplyMaterialState(batch.blend, false, false);
    s.SetCulling(0);
    const PixelRect full = s.FullTarget();
    s.SetViewport(full);
    if (batch.clip) {
        gl.Enable(GL_SCISSOR_TEST);
        // A negative size is a GL error, so it becomes 0, which clips the whole batch away.
        gl.Scissor(batch.clip->x, batch.clip->y, std::max(batch.clip->width, 0), std::max(batch.clip->height, 0));
    }
    // Kinds other than SdfText are drawn with the sprite program.
    const ShaderKind kind = batch.shader == ShaderKind::SdfText ? ShaderKind::SdfText : ShaderKind::Sprite;
    // Maps pixels to clip space with the origin at the bottom left: on an 800 x 600 target (400,
    // 300) becomes (0, 0) and (800, 600) becomes (1, 1).
    const glm::mat4 pixels =
        glm::orthoLH_NO(0.0f, static_cast<float>(full.width), 0.0f, static_cast<float>(full.height), -1.0f, 1.0f);
    // An upload in here finds no gathered draws to flush, as they went out above; a flush at this
    // point would unbind quadVao before the draw.
    const GLuint texture = s.TextureFor(batch.texture != nullptr ? *batch.texture : *Texture::White());
    s.Use(kind, pixels);
    s.SetColor(kind, glm::vec4(1.0f));
    s.SetEdge(kind, batch.sdfThreshold, batch.sdfSoftness);
    s.BindTexture(texture);
    s.SetConstant(1, {0.0f, 0.0f, -1.0f, 0.0f});
    // Sends the columns of the identity matrix, as the quads' positions need no model transform.
    for (GLuint c = 0; c < 4; ++c) {
        glm::vec4 column(0.0f);
        column[static_cast<int>(c)] = 1.0f;
        s.SetConstant(kModelLocation + c, column);
    }
    s.SetConstant(kTintLocation, glm::vec4(1.0f));
    gl.DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    s.ForgetConstant(2);
    s.ForgetConstant(3);
    gl.BindVertexArray(0);
    if (batch.clip) gl.Disable(GL_SCISSOR_TEST);
    s.SetViewport(s.pass.viewport.value_or(full));
    ++s.stats.drawCalls;
    s.stats.instances += quads;
    s.stats.triangles += quads * 2;
}

// The matrix, blend, depth and culling changes go through the shadow, so later draws know what was
// altered. The draw is left out of the stats, and its texture and colours do not matter because no
// pixel of it is kept.
void GlRenderer::WarmUp(const ShaderVariant& variant) {
    Impl& s = *impl_;
    Gl& gl = s.gl;
    // The quad buffers hold data once the first screen quads were drawn.
    if (s.screen.framebuffer == 0 || s.quadVao == 0 || s.quadIndexCapacity < 6) return;
    s.FlushBatch();
    // One draw of the program with the variant's state, scissored away: the driver finishes
    // the program for that state now and not at its first visible draw.
    gl.BindFramebuffer(GL_FRAMEBUFFER, s.screen.framebuffer);
    gl.Enable(GL_SCISSOR_TEST);
    // An empty scissor box rejects the fragments, so neither colour nor depth of the screen target
    // changes.
    gl.Scissor(0, 0, 0, 0);
    s.ApplyMaterialState(variant.blend, true, variant.depthWrite);
    s.SetCulling(0);
    s.Use(variant.kind, glm::mat4(1.0f));
    gl.BindVertexArray(s.quadVao);
    gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    s.ForgetConstant(2);
    s.ForgetConstant(3);
    gl.BindVertexArray(0);
    gl.Disable(GL_SCISSOR_TEST);
}

// Sends the last gathered draws while the pass's data is still in place. Without an open pass the
// batch is already empty, so an extra call does nothing.
void GlRenderer::EndPass() {
    impl_->FlushBatch();
    impl_->inPass = false;
}

void GlRenderer::EndFrame() {
    Impl& s = *impl_;
    if (s.inPass) EndPass();
    // The off-screen picture goes to the window.
    s.gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // Source and destination have the same size, so nothing is scaled. The scissor test would cut
    // a blit as well; the functions here that enable it turn it off again before they return.
    s.gl.BlitNamedFramebuffer(s.screen.framebuffer, 0, 0, 0, s.screen.width, s.screen.height, 0, 0, s.screen.width,
                              s.screen.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    s.window->SwapBuffers();
    s.lastStats = s.stats;
}

// Reads back what has been drawn so far, gathered draws included, and waits for the GPU to get
// there. For a render texture that no pass has targeted it returns a default Bitmap and stores
// nothing.
Bitmap GlRenderer::ReadPixels(RenderTexture* target) {
    Impl& s = *impl_;
    s.FlushBatch();
    Target* t = &s.screen;
    if (target != nullptr) {
        auto it = s.renderTargets.find(target);
        if (it == s.renderTargets.end()) return {};
        t = &it->second;
    }
    Bitmap pixels(t->width, t->height);
    // Just the read binding changes, so a pass that is still open keeps its draw framebuffer.
    s.gl.BindFramebuffer(GL_READ_FRAMEBUFFER, t->framebuffer);
    s.gl.ReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.pixels().data());
    s.gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL delivers the bottom row first; this is the reverse of the flip in TextureFor.
    pixels.FlipVertically();
    if (target != nullptr) target->StoreDrawn(pixels);
    return pixels;
}

}  // namespace brenmoor::engine
