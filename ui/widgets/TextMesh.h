#pragma once
// The two text-mesh widgets: a UI text drawn as a mesh of glyphs, and a text placed in the 3D
// scene (name badges, combat texts). Both keep their text in `text`.
#include <string>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace brenmoor {

// A UI text mesh: laid out and drawn as the UI text is.
class UITextMesh : public engine::Text {};

// A 3D text mesh; the scene's view draws it where its object stands.
class TextMesh : public engine::Component {
public:
    std::string text;
    float fontSize = 1.0f;
    glm::vec4 color{1.0f};
};

}  // namespace brenmoor
