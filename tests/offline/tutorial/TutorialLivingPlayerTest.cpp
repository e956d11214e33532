/*
 * Takes one script step through the death and respawn of the local snake and checks when its
 * finished event is raised. Delivered messages change the snake's state, while the engine frames
 * between them let the step react to it.
 */
#include "offline/tutorial/script/ScriptStep.h"
#include "tests/match/controller/ControllerFixture.h"

namespace brenmoor::testing {
namespace {

using TutorialLivingPlayerTest = ControllerTest;

TEST_F(TutorialLivingPlayerTest, AStepFinishedWhileThePlayerIsDeadEndsOnlyAfterTheRespawn) {
    snake.hatchDuration = 0.0f;
    Build();
    SpawnLocalSnake(1);
    engine::GameObject* object = engine::GameObject::Create("Step");
    object->SetActive(false);
    auto* step = object->AddComponent<ScriptStep>();
    std::vector<bool> raised;
    engine::Subscription finished =
        step->FinishedEvent.Subscribe([&raised](bool skipped) { raised.push_back(skipped); });
    // Activating only after subscribing means the listener is in place before the step runs its
    // first frame.
    object->SetActive(true);
    engine.Step(1.0f / 60.0f);
    ASSERT_EQ(step->snakeManager, manager);
    EXPECT_TRUE(step->playerShouldBeAlive);

    auto& death = Message(2, 0.1f);
    death.reliableMessages.AddMessage(RemoveSnake(2, 0, 1, 2, SnakeDeathType::HeadCollision));
    Deliver(death);
    ASSERT_FALSE(step->playerIsAlive());
    step->Finish();
    // Thirty frames are half a second of game time, so waiting alone does not release the step.
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(raised.empty()) << "no step ends while the player is dead";

    auto& respawn = Message(3, 0.15f);
    respawn.reliableMessages.AddMessage(AddSnake(3, 0, LocalUserId(), 3));
    respawn.reliableMessages.AddMessage(Segments(3, 0));
    AddState(respawn, 0);
    Deliver(respawn);
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
    // One entry holding false means raised once, and not as a skip.
    EXPECT_EQ(raised, std::vector<bool>{false});
    engine::DestroyImmediate(object);
}

}  // namespace
}  // namespace brenmoor::testing
