// The makers through which the celebration descriptions build their checkers: each checker's
// handlers are subscribed to the match's events, the kill streak counter's first.
#include <memory>

#include "data/descriptions/CelebrationConditionChecker.h"
#include "data/descriptions/CelebrationDescription.h"
#include "data/descriptions/DescriptionFactory.h"
#include "match/celebrations/CelebrationManager.h"
#include "match/celebrations/KillStreakCounter.h"
#include "presentation/snake/ISnakeViews.h"

namespace brenmoor {
namespace {

// Fixes the product and the manager argument, so each maker below names just its description type.
template <typename Description>
using Factory = DescriptionFactory<CelebrationConditionChecker, Description, CelebrationManager*>;

// Initialising this constant runs the lambda during static initialisation, which installs the
// three makers without a call from elsewhere. The value itself carries no information.
const bool celebrationCheckerMakersInstalled = [] {
    Factory<HeadCollisionCelebrationDescription>::Install(
        [](const HeadCollisionCelebrationDescription& description, CelebrationManager* manager) {
            // A null manager is allowed: the checker is still built, with a null match state and
            // no subscriptions.
            auto checker = std::make_unique<HeadCollisionCelebrationConditionChecker>(
                description, manager, nullptr, manager != nullptr ? manager->matchState() : nullptr);
            if (ISnakeViews* snakes = manager != nullptr ? manager->snakeManager() : nullptr) {
                // The handler captures the plain pointer because the unique_ptr is moved out on
                // return; the checker itself stays at the same address. The subscription is stored
                // in the checker it calls, so the two belong together.
                auto* c = checker.get();
                checker->subscriptions.push_back(snakes->SnakeKilledEvent().Subscribe(
                    [c](int dead, int killer, std::uint32_t pellets, SnakeDeathType reason) {
                        // The event carries the pellets unsigned while the handler takes them
                        // signed, hence the cast.
                        c->OnSnakeKilled(dead, killer, static_cast<std::int32_t>(pellets), reason);
                    }));
            }
            return checker;
        });
    Factory<KillStreakCelebrationDescription>::Install(
        [](const KillStreakCelebrationDescription& description, CelebrationManager* manager) {
            KillStreakCounter* counter = manager != nullptr ? manager->killStreakCounter() : nullptr;
            // The counter goes to the checker as well as being subscribed to below, and may be
            // null, in which case no count changes reach it.
            auto checker = std::make_unique<KillStreakCelebrationConditionChecker>(
                description, manager, nullptr, manager != nullptr ? manager->matchState() : nullptr, counter);
            if (counter != nullptr) {
                auto* c = checker.get();
                checker->subscriptions.push_back(
                    counter->KillCountChangedEvent.Subscribe([c](int count) { c->OnKillCountChanged(count); }));
            }
            return checker;
        });
    Factory<RevengeCelebrationDescription>::Install(
        [](const RevengeCelebrationDescription& description, CelebrationManager* manager) {
            auto checker = std::make_unique<RevengeCelebrationConditionChecker>(
                description, manager, nullptr, manager != nullptr ? manager->matchState() : nullptr);
            // This checker listens to two events, the local snake's death and the kills, and both
            // need the snake views.
            if (ISnakeViews* snakes = manager != nullptr ? manager->snakeManager() : nullptr) {
                auto* c = checker.get();
                checker->subscriptions.push_back(snakes->PlayerSnakeDeadEvent().Subscribe(
                    [c](SnakeModel*, std::uint32_t pellets, std::uint8_t killer, SnakeDeathType reason) {
                        // The event gives a snake model rather than an id, so -1 is passed in the
                        // id's place; the killer comes third here but second in the kill event.
                        c->OnPlayerSnakeDead(-1, static_cast<std::int32_t>(pellets), killer, reason);
                    }));
                checker->subscriptions.push_back(snakes->SnakeKilledEvent().Subscribe(
                    [c](int dead, int killer, std::uint32_t pellets, SnakeDeathType reason) {
                        c->OnSnakeKilled(dead, killer, static_cast<std::int32_t>(pellets), reason);
                    }));
            }
            return checker;
        });
    // Gives the constant its value once all three makers are installed.
    return true;
}();

}  // namespace
}  // namespace brenmoor
