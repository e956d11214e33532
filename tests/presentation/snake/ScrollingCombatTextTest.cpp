// The floating indicators over a snake: one grow indicator per eating burst, shrink
// indicators while boosting outside ghost mode, the too-short notice for the local player only.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/app/CoroutineManager.h"
#include "core/localization/ILocalization.h"
#include "engine/GameObject.h"
#include "presentation/snake/ScrollingCombatText.h"
#include "tests/presentation/camera/CameraTestSupport.h"
#include "tests/support/EngineTestSupport.h"

namespace brenmoor {
namespace {

// Sets up one remote snake, shown with its head, a text pool whose indicators live under
// `container`, and a combat text built directly over that snake. Tests raise the model's and the
// view's events, step the engine so that indicators can appear or finish, then count the playing
// ones with Playing() or read the combat text's own flags. Language tests put a switchable
// localisation in place first, because a combat text takes its message from whichever one is
// current when it is built.
class ScrollingCombatTextTest : public engine::testing::EngineTest, public testing::SnakeViews {
protected:
    ScrollingCombatTextTest() {
        CoroutineManager::ClearDestroyed();
        container = engine::GameObject::Create("CombatTexts");
        pool = std::make_unique<ScrollingCombatTextPool>(&container->transform());
        snake = Add(1);
        snake->UpdateVisibility(true, true);
        texts = std::make_unique<SnakeScrollingCombatText>(snake, nullptr, pool.get());
    }
    ~ScrollingCombatTextTest() override {
        // The combat text was given the pool as a raw pointer, so it has to go before the pool
        // does.
        texts.reset();
        pool.reset();
    }
    // Texts out of the pool now (borrowed and still playing).
    int Playing() const {
        int n = 0;
        for (auto* t : container->GetComponentsInChildren<ScrollingCombatText>()) n += t->isPlaying() ? 1 : 0;
        return n;
    }

    engine::GameObject* container = nullptr;
    std::unique_ptr<ScrollingCombatTextPool> pool;
    SnakeView* snake = nullptr;
    std::unique_ptr<SnakeScrollingCombatText> texts;
};

TEST_F(ScrollingCombatTextTest, GhostModeHoldsTheShrinkIndicatorsUntilItEndsWhileStillSpeeding) {
    snake->model()->ghostModeActive = true;
    snake->IsSpeedingUpChangedEvent(true);
    // Half a second is more than two cooldowns of 0.2 s, so an indicator that was not held back
    // would have shown by now.
    engine.StepFrames(5, 0.1f);
    EXPECT_FALSE(texts->isShrinking());
    EXPECT_EQ(Playing(), 0);

    // The field is cleared before the event is raised, so a listener that reads the model finds
    // ghost mode already over.
    snake->model()->ghostModeActive = false;
    snake->model()->GhostModeActiveStateChangedEvent(false);
    EXPECT_TRUE(texts->isShrinking());
    EXPECT_EQ(Playing(), 1);
    engine.StepFrames(3, 0.1f);  // one more every cooldown (0.2 s)
    EXPECT_GE(Playing(), 2);

    // Ghost mode again: the indicators stop; so does the end of boosting.
    snake->model()->ghostModeActive = true;
    // No event announces ghost mode this time: the running indicators have to notice the field
    // themselves, which takes stepped frames.
    engine.StepFrames(2, 0.1f);
    EXPECT_FALSE(texts->isShrinking());
    snake->model()->ghostModeActive = false;
    snake->model()->GhostModeActiveStateChangedEvent(false);
    EXPECT_TRUE(texts->isShrinking());
    snake->IsSpeedingUpChangedEvent(false);
    engine.StepFrames(2, 0.1f);
    EXPECT_FALSE(texts->isShrinking());
}

TEST_F(ScrollingCombatTextTest, EatingShowsOneGrowIndicatorPerBurstAndHiddenHeadsShowNone) {
    // Both pellets start in the same frame, before anything is shown, so they make one indicator
    // and not two.
    snake->model()->StartPelletEatenEvent();
    snake->model()->StartPelletEatenEvent();
    engine.Step(0.05f);  // shown at the end of the frame
    EXPECT_EQ(Playing(), 1);
    snake->model()->StartPelletEatenEvent();  // within the cooldown: nothing more
    engine.Step(0.05f);
    EXPECT_EQ(Playing(), 1);

    snake->UpdateVisibility(true, false);
    engine.StepFrames(20, 0.1f);  // the first finished; a new burst over a hidden head shows nothing
    snake->model()->StartPelletEatenEvent();
    engine.Step(0.05f);
    EXPECT_EQ(Playing(), 0);
}

TEST_F(ScrollingCombatTextTest, OnlyTheLocalPlayersSnakeSaysItIsTooShortToBoost) {
    snake->model()->PelletsDepletedEvent();
    engine.Step(0.05f);
    EXPECT_EQ(Playing(), 0);  // a remote snake
}

// A localisation whose language the test switches, made current while it lives.
class SwitchedLanguage final : public ILocalization {
public:
    // Remembers the localisation it replaces and puts it back when destroyed, so nested ones must
    // end in reverse order.
    SwitchedLanguage() : previous_(ILocalization::instance()) { ILocalization::SetInstance(this); }
    ~SwitchedLanguage() override { ILocalization::SetInstance(previous_); }
    void Load(std::string code) {
        // The code changes before the event is raised, because listeners fetch their text again
        // from inside the handler.
        language_ = std::move(code);
        LanguageLoadedEvent.Invoke();
    }
    std::string languageCode() const override { return language_; }
    // The language is put in front of the key, so a result such as "fr:TooShortToBoost" shows
    // which language answered.
    std::string Get(std::string_view key) const override { return language_ + ":" + std::string(key); }
    std::string GetWithReplacementTokens(std::string_view identifier) override { return Get(identifier); }
    void SetReplacementToken(std::string_view, std::string_view) override {}
    std::string GetLanguageName(std::string_view code) const override { return std::string(code); }
private:
    ILocalization* previous_;
    std::string language_ = "en";
};

TEST_F(ScrollingCombatTextTest, TheTooShortMessageFollowsTheLanguageUntilDestroyed) {
    SwitchedLanguage language;
    SnakeScrollingCombatText own(snake, nullptr, pool.get());
    EXPECT_EQ(own.tooShortToBoostMessage(), "en:TooShortToBoost");
    language.Load("fr");
    EXPECT_EQ(own.tooShortToBoostMessage(), "fr:TooShortToBoost");
    own.Destroy();
    language.Load("de");
    EXPECT_EQ(own.tooShortToBoostMessage(), "fr:TooShortToBoost");
    // The fixture's own combat text was built before this language became current, so it is not
    // among the listeners counted here.
    EXPECT_EQ(language.LanguageLoadedEvent.Count(), 0u);

    // A view's own combat text follows it too, and goes with the view.
    SnakeView* view = Add(2, glm::vec3(0.0f), true, false);
    ASSERT_NE(view->combatText(), nullptr);
    language.Load("it");
    EXPECT_EQ(view->combatText()->tooShortToBoostMessage(), "it:TooShortToBoost");
    EXPECT_EQ(language.LanguageLoadedEvent.Count(), 1u);
    engine::Destroy(&view->gameObject());
    engine.Step(0.05f);
    EXPECT_EQ(language.LanguageLoadedEvent.Count(), 0u);
    // No expectation follows: the event only has to be raised once more with no listener left.
    language.Load("es");
}

TEST_F(ScrollingCombatTextTest, WithoutAPoolNothingIsShownAndNothingWaits) {
    SnakeScrollingCombatText bare(snake, nullptr, nullptr);
    EXPECT_EQ(bare.Show(true), 0.0f);
    EXPECT_EQ(bare.Show(std::string("x")), 0.0f);
    bare.Destroy();
    EXPECT_FALSE(bare.speeding());
}

}  // namespace
}  // namespace brenmoor

namespace brenmoor {
namespace {

TEST_F(ScrollingCombatTextTest, AViewMakesItsOwnCombatTextOverTheMatchPoolAndStopsShrinkingAtTheEnd) {
    SnakeView* view = Add(2);
    // Setting the model again with the fixture's pool puts this view's indicators under
    // `container`, where Playing() counts them.
    view->SetModel(*view->model(), nullptr, &client, &skin.loader, Skin(), pool.get());
    view->UpdateVisibility(true, true);
    SnakeScrollingCombatText* own = view->combatText();
    ASSERT_NE(own, nullptr);
    view->model()->StartPelletEatenEvent();
    engine.Step(0.05f);
    EXPECT_EQ(Playing(), 1);

    own->OnSpeedingUpChanged(true);
    EXPECT_TRUE(own->isShrinking());
    // The flag is read with no frame in between, so ending the game has to stop the shrinking at
    // once; the same holds for Reset below.
    view->EndGame();
    EXPECT_FALSE(own->isShrinking());
    own->OnSpeedingUpChanged(true);
    view->Reset();
    EXPECT_FALSE(own->isShrinking());
}

}  // namespace
}  // namespace brenmoor
