// The connection banners of a running match as a player sees them: each shows, drawn over the
// arena with its text in the player's language, when the match channel reaches the state that
// raises it, and the lost banner's button leaves the match. The offline match never raises
// them by itself, so the channel's state is fed to the banners the match made.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "core/localization/ILocalization.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "menus/connection/ConnectionIndicators.h"
#include "menus/connection/MatchConnectionIndicators.h"
#include "presentation/snake/SnakeView.h"
#include "root/OfflineMatchRun.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor::testing {
namespace match_screen_banners_test {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class FedChannel : public IConnectionStatus {
public:
    float GetElapsedTimeSinceLastMessageReceived() const override { return age; }
    bool isReallyOnline() const override { return true; }
    float age = 0.0f;
};

// The share of the rectangle's pixels (screen rectangle, y up) that differ between two frames.
double ChangedShare(const engine::Bitmap& before, const engine::Bitmap& after, const engine::Rect& rect) {
    int changed = 0, total = 0;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max().y); ++y) {
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max().x); ++x) {
            const glm::u8vec4 a = before.At(x, kHeight - 1 - y), b = after.At(x, kHeight - 1 - y);
            ++total;
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) ++changed;
        }
    }
    return total > 0 ? static_cast<double>(changed) / total : 0.0;
}

std::vector<std::string> Texts(engine::GameObject& content) {
    std::vector<std::string> texts;
    for (engine::Text* text : content.GetComponentsInChildren<engine::Text>()) texts.push_back(text->text);
    return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
        if (t == text) return true;
    return false;
}

struct MatchScreenBanners : Startup {
    MatchScreenBanners() { BackendStandIn::Set(nullptr); }
};

TEST_F(MatchScreenBanners, EachConnectionBannerShowsItsTextOnTheStateThatRaisesItAndTheLostOneLeaves) {
    engine::DisplaySettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    std::string why;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, settings, &why);
    ASSERT_TRUE(display) << why;
    engine::Subscription ui = engine::UiRenderer::Attach(display->sceneRenderer());
    engine::SeededRandom seeded(58);
    engine::ScopedRandomSource random(seeded);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    auto run = std::make_unique<OfflineMatchRun>(GameMode::DeathMatch, [](const std::string&) {});
    int hatchedFrames = 0;
    for (int frame = 0; frame < 60 * 90 && hatchedFrames < 60; ++frame) {
        ASSERT_FALSE(run->Tick());
        engine.Step(1.0f / 60.0f);
        GameController* controller = GameController::instance;
        SnakeView* local = controller != nullptr && controller->snakeManager() != nullptr
                               ? controller->snakeManager()->localPlayerSnake()
                               : nullptr;
        if (local != nullptr && local->model() != nullptr && local->model()->IsHatched(engine::Time::time()))
            ++hatchedFrames;
    }
    ASSERT_EQ(hatchedFrames, 60) << "the local snake never hatched";
    auto* indicators = engine::FindObjectOfType<MatchConnectionIndicators>();
    ASSERT_NE(indicators, nullptr);
    ConnectionWarning* weak = indicators->connectionWarning();
    ConnectionLostWarning* lost = indicators->connectionLostWarning();
    ASSERT_NE(weak, nullptr);
    ASSERT_NE(lost, nullptr);
    ASSERT_NE(weak->content, nullptr);
    ASSERT_NE(lost->content, nullptr);
    // Offline, neither shows of itself.
    EXPECT_FALSE(weak->isShown());
    EXPECT_FALSE(lost->isShown());
    ILocalization* localization = ILocalization::instance();
    ASSERT_NE(localization, nullptr);
    const engine::Bitmap before = display->ReadPixels();

    // A 400 ms round trip makes the connection weak.
    FedChannel channel;
    RttSampleWindow figures;
    for (int i = 0; i < 5; ++i) figures.AddSample(400.0f);
    weak->DoUpdate(&channel, &figures);
    ASSERT_TRUE(weak->isShown());
    engine.Step(1.0f / 60.0f);
    const engine::Bitmap weakFrame = display->ReadPixels();
    const std::string weakText = localization->Get("ConnectionWarning");
    EXPECT_NE(weakText, "ConnectionWarning") << "the shipped language has no text for the weak banner";
    EXPECT_TRUE(Holds(Texts(*weak->content), weakText));
    const engine::Rect weakRect = engine::RectOf(*weak->content).screenRect();
    EXPECT_GT(weakRect.size.x, 100.0f);
    EXPECT_GT(ChangedShare(before, weakFrame, weakRect), 0.5) << "the weak banner is not drawn";

    // Ten seconds without a packet: the connection is lost.
    channel.age = 12.0f;
    lost->DoUpdate(&channel);
    ASSERT_TRUE(lost->isShown());
    engine.Step(1.0f / 60.0f);
    const engine::Bitmap lostFrame = display->ReadPixels();
    const std::vector<std::string> lostTexts = Texts(*lost->content);
    EXPECT_NE(localization->Get("ConnectionLost"), "ConnectionLost");
    EXPECT_TRUE(Holds(lostTexts, localization->Get("ConnectionLost")));
    EXPECT_TRUE(Holds(lostTexts, localization->Get("LeaveMatchButton")));
    const engine::Rect screen{{0.0f, 0.0f}, {static_cast<float>(kWidth), static_cast<float>(kHeight)}};
    EXPECT_GT(ChangedShare(weakFrame, lostFrame, screen), 0.5) << "the lost banner does not cover the match";
    // Packets again: it goes at once.
    channel.age = 0.0f;
    lost->DoUpdate(&channel);
    EXPECT_FALSE(lost->isShown());

    // Its button leaves the match for the main menu.
    channel.age = 12.0f;
    lost->DoUpdate(&channel);
    auto* button = lost->content->GetComponentInChildren<engine::Button>();
    ASSERT_NE(button, nullptr);
    // The walk stops here; the menus are the player's.
    run.reset();
    button->onClick();
    EXPECT_TRUE(RunUntil([] { return GameController::instance == nullptr && AtMainMenu(); }, 600))
        << "the lost banner's button did not leave the match";
    ui.Unsubscribe();
}

}  // namespace
}  // namespace match_screen_banners_test
}  // namespace brenmoor::testing
