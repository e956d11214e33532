/*
 * Combines the enabled canvas groups on an object and its transform parents into one GroupState,
 * starting from alpha 1 and both flags on.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutRoles.h"

namespace brenmoor::engine {

GroupState GroupStateOf(const GameObject& object) {
    GroupState s;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        bool stop = false;
        t->gameObject().ForEachComponent([&s, &stop](Component& c) {
            if ((layout_roles::RolesOf(c) & layout_roles::kCanvasGroupRole) == 0 || !c.enabled()) return;
            const auto& g = static_cast<const CanvasGroup&>(c);
            s.alpha *= g.alpha;
            s.interactable = s.interactable && g.interactable;
            s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
            // The object's other components are still visited, and this group still counts: 0.5
            // below a parent's 0.5 stays 0.5, not 0.25.
            stop = stop || g.ignoreParentGroups;
        });
        if (stop) break;
    }
    return s;
}

}  // namespace brenmoor::engine
