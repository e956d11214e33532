/*
 * Builds menu templates from code, hangs named extensions on their address and compares the child
 * names of a fresh instance. Each builder or extension adds one child, so the list of names shows
 * which ran and in what order. The steps build on one another: later checks rely on the extensions
 * that earlier ones set or removed.
 */
#include "engine/TemplateExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace template_extensions_test {
namespace {

using testing::EngineTest;

// The children of a fresh instance, in order.
std::vector<std::string> ChildrenOf(const char* address) {
    std::vector<std::string> names;
    GameObject* made = Templates::Get().TryInstantiate(address);
    // An address without a template gives the same empty list as a template without children, so
    // the test asks TryInstantiate itself when it needs to tell them apart.
    if (made == nullptr) return names;
    for (Transform* child : made->transform().children()) names.push_back(child->gameObject().name());
    DestroyImmediate(made);
    return names;
}

TEST_F(EngineTest, ExtensionsRunAfterTheBuilderInNameOrderAndOutliveANewRegistration) {
    constexpr const char* kMenu = "Prefabs/ExtendedMenu";
    Templates::Get().Register(kMenu, [](GameObject& root) { GameObject::Create("Own", &root.transform()); });
    // "b" is set before "a" so that the expected A, B can come from the order of the names and not
    // from the order of the calls.
    TemplateExtensions::Set(kMenu, "b", [](GameObject& root) { GameObject::Create("B", &root.transform()); });
    TemplateExtensions::Set(kMenu, "a", [](GameObject& root) { GameObject::Create("A", &root.transform()); });
    EXPECT_EQ(ChildrenOf(kMenu), (std::vector<std::string>{"Own", "A", "B"}));

    // The game registers its template anew; a name set again replaces its extension.
    Templates::Get().Register(kMenu, [](GameObject& root) { GameObject::Create("Again", &root.transform()); });
    TemplateExtensions::Set(kMenu, "b", [](GameObject& root) { GameObject::Create("B2", &root.transform()); });
    EXPECT_EQ(ChildrenOf(kMenu), (std::vector<std::string>{"Again", "A", "B2"}));

    // Removed ones are gone; another address never sees them, nor an unknown one's extension a template.
    TemplateExtensions::Remove(kMenu, "a");
    // Removing a name that was not set leaves the others in place: B2 still shows below.
    TemplateExtensions::Remove(kMenu, "missing");
    EXPECT_EQ(ChildrenOf(kMenu), (std::vector<std::string>{"Again", "B2"}));
    TemplateExtensions::Set("Prefabs/NotRegistered", "x", [](GameObject& root) { GameObject::Create("X", &root.transform()); });
    EXPECT_EQ(Templates::Get().TryInstantiate("Prefabs/NotRegistered"), nullptr);
    TemplateExtensions::Remove(kMenu, "b");
    TemplateExtensions::Remove("Prefabs/NotRegistered", "x");
    EXPECT_EQ(ChildrenOf(kMenu), (std::vector<std::string>{"Again"}));
}

}  // namespace
}  // namespace template_extensions_test
}  // namespace brenmoor::engine
