#pragma once
// One user's presence in a friend, guild-member or invite row: a coloured dot and a short text
// (online, in a match of a mode, offline for a time). It follows the presence manager's record
// of the user, refreshes an offline time once a second, and compares with another so that rows
// sort by presence.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "data/nodes/PresenceState.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor::engine {
class Image;
class Text;
}  // namespace brenmoor::engine

namespace brenmoor {

class PresenceManager;
class UserPresence;

struct PresenceIndicatorColor {
    PresenceState state = PresenceState::Unknown;
    glm::vec4 color{1.0f};
};

class Presence final : public engine::Component {
public:
    static constexpr int64_t ONE_WEEK = 604800;
    static constexpr const char* LOCATION_LOCALIZATION_FORMAT = "Presence_{0}";
    static constexpr const char* PREFAB = "Prefabs/Presence";

    // Where the component takes the presence manager from (the root sets it).
    static std::function<PresenceManager*()>& presenceManagerSource();

    engine::Event<> Updated;
    engine::Text* state = nullptr;
    engine::Image* indicator = nullptr;
    std::vector<PresenceIndicatorColor> colors;
    // The presence manager's handle: it expires when the manager forgets the user (a member
    // kicked or gone, a friend removed), and the text then stays as it was.
    std::weak_ptr<UserPresence> userPresence;

    void Initialize(const std::string& userId);
    int CompareTo(const Presence* other) const;
    void UpdateStateValue();
    std::string GetIdentifier(int64_t seconds) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow();
    void StopFollowing();
    void OnUpdated(UserPresence& record);
    void UpdateState(UserPresence& record);
    void UpdateIndicator(UserPresence& record);

    engine::Subscription updatedSubscription_;
    engine::RoutineHandle repeat_;
};

// The dot and the text, drawn with the UI widgets, with a colour per state.
void RegisterPresenceTemplate();

}  // namespace brenmoor
