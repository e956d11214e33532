#pragma once
// Debug drawing for the development tools' scene view: a current colour, lines
// between 3D points and wire spheres. Nothing is kept unless a recording is
// under way; an overlay (or a test) starts one, lets the drawing code run, and
// takes the recorded shapes. Main thread only.

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace brenmoor {

struct GizmoShape {
    enum class Kind { Line, WireSphere };
    Kind kind = Kind::Line;
    glm::vec4 color{1.0f};
    glm::vec3 from{0.0f};  // a line's first end, or a sphere's centre
    glm::vec3 to{0.0f};    // a line's second end
    float radius = 0.0f;   // a sphere's radius
};

class Gizmos {
public:
    static glm::vec4 color();
    static void SetColor(const glm::vec4& color);
    static void DrawLine(const glm::vec3& from, const glm::vec3& to);
    static void DrawWireSphere(const glm::vec3& center, float radius);

    // Starts keeping what is drawn (and resets the colour to white); a second
    // start discards what the first kept.
    static void BeginRecording();
    // Stops and hands over what was drawn since BeginRecording.
    static std::vector<GizmoShape> EndRecording();
    static bool IsRecording();
};

}  // namespace brenmoor
