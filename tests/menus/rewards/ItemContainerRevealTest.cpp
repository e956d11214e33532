/*
 * Taps through container openings card by card and compares what each card shows, how the badge
 * counts down and what is handed to the summary; a last test fills a summary menu directly.
 * ScriptedReveal replaces both ends of the flow: Show leads to a stored callback, the test answers
 * it with rewards, taps bring up the cards, and one more tap ends in a record kept by the fixture.
 * Time passes only through stepped frames. The local user, supplied through global services, holds
 * the balances from which the running totals are worked out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "menus/rewards/ItemContainerReveal.h"
#include "menus/rewards/ItemContainerRevealTemplates.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/ui/rewards/RewardsTestDatabase.h"
#include "ui/rewards/RewardScreenServices.h"

namespace brenmoor {
namespace item_container_reveal_test {
namespace {

using namespace rewards_test;
using Templates = ItemContainerRevealTemplates;

// What the reveal handed to its summary; kept by the test, since the reveal goes.
struct SummaryRecord {
    // A count and not a flag, so a summary created twice would be noticed.
    int summaries = 0;
    std::vector<ResourceReward> rewards;
    std::vector<CardRarityType> converted;
};

// Rewards come when the test answers; the summary is only recorded.
class ScriptedReveal final : public ItemContainerRevealMenu {
public:
    // Empty until the menu asks for its rewards; calling it plays the part of the arriving answer.
    OpenedCallback pending;
    // Not owned. It has to be set before the summary is reached, because CreateSummary writes
    // through it unchecked.
    SummaryRecord* record = nullptr;

protected:
    void OpenContainer(OpenedCallback opened) override { pending = std::move(opened); }
    // Builds no menu: it stores the two lists and reports completion at once, so the flow ends
    // within the same call.
    void CreateSummary(std::vector<ResourceReward> shown, std::vector<CardRarityType> converted,
                       IItemContainerRevealScene*, MenuBase*, bool, std::function<void()> done) override {
        ++record->summaries;
        record->rewards = std::move(shown);
        record->converted = std::move(converted);
        // Calling an empty std::function throws, hence the test before the call.
        if (done) done();
    }
};

// What one revealed card showed: its count, and its running total before and after.
struct Card {
    // The texts are compared exactly as displayed. An entry that is no NonCardChestRewardEntry has
    // no running total and leaves from and to empty.
    int id;
    std::string count;
    std::string from;
    std::string to;
    bool operator==(const Card&) const = default;
};

// Lets a failed comparison print readable cards, for instance "x80 500->580" after the item's id,
// in place of raw bytes.
std::ostream& operator<<(std::ostream& out, const Card& c) {
    return out << "{" << c.id << " x" << c.count << " " << c.from << "->" << c.to << "}";
}

// The database is declared before the user, so it is there first and goes last.
struct RevealTest : engine::testing::EngineTest {
    RewardsDatabase database;
    std::unique_ptr<BrenmoorLocalUser> user = std::make_unique<BrenmoorLocalUser>();
    int done = 0;
    SummaryRecord record;

    RevealTest() {
        Templates::Register();
        // Looks the user up at each call, which is why a test may put a new user in place between
        // two openings.
        RewardScreenServices::Get().localUser = [this] { return user.get(); };
    }
    ~RevealTest() override { RewardScreenServices::Get() = RewardScreenServices{}; }

    // Steps of 1/30 s: 30 frames are one simulated second, and the 120 used below are four.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 30.0f);
    }
    // Builds the menu by hand, opens it and answers its request, so it returns a menu that waits
    // for its first tap. The record is emptied and attached before Show, and the fixture can
    // therefore judge each opening by itself.
    ScriptedReveal* Open(std::vector<ResourceReward> rewards, std::vector<CardRarityType> converted,
                         const char* model = Templates::CHEST_MODEL) {
        engine::GameObject* root = engine::GameObject::Create("Reveal");
        auto* menu = root->AddComponent<ScriptedReveal>();
        record = SummaryRecord{};
        menu->record = &record;
        menu->sceneTemplate = Templates::REVEAL_SCENE;
        menu->rarityRewardEntryTemplates = {Templates::COMMON_ENTRY, Templates::RARE_ENTRY, Templates::EPIC_ENTRY,
                                            Templates::LEGENDARY_ENTRY};
        menu->defaultRewardEntryTemplate = Templates::DEFAULT_ENTRY;
        menu->powerupRewardEntryTemplate = Templates::POWERUP_ENTRY;
        menu->convertedRewardEntryTemplate = Templates::CONVERTED_ENTRY;
        menu->rewardEntryContainer = &engine::GameObject::Create("Entries", &root->transform())->transform();
        menu->loadingPanel = engine::GameObject::Create("Loading", &root->transform());
        menu->rewardCountPanel = engine::GameObject::Create("Badge", &root->transform());
        menu->rewardCountText = menu->rewardCountPanel->AddComponent<engine::Text>();
        menu->Show(model, true, [this] { ++done; });
        menu->Tap();  // still loading: nothing happens
        EXPECT_EQ(menu->activeRewardIndex, 0);
        // Valid only after Show, which is what makes the menu store the callback.
        menu->pending(std::move(rewards), std::move(converted));
        Frames(3);  // the container shows two frames after it was made
        return menu;
    }
    // The badge's number, or 0 when hidden.
    static int Badge(const ScriptedReveal& menu) {
        return menu.rewardCountPanel->activeSelf() ? std::stoi(menu.rewardCountText->text) : 0;
    }
    // Taps until the next card is on screen and has counted up.
    Card Reveal(ScriptedReveal& menu) {
        // The index moves on when a card appears, so the loop waits for it to differ, for at most
        // 120 frames.
        const int before = menu.activeRewardIndex;
        menu.Tap();
        for (int i = 0; i < 120 && menu.activeRewardIndex == before; ++i) Frames(1);
        ChestRewardEntry* entry = menu.activeRewardEntry.Get();
        // Without an entry an empty card is returned; it matches no expected one, so the failure
        // shows up in the comparison and not as a crash.
        if (entry == nullptr) return {};
        auto* counting = dynamic_cast<NonCardChestRewardEntry*>(entry);
        // The starting total is read before any further frame passes, since the counter climbs
        // from then on. The final total is filled in 120 frames later.
        Card card{entry->reward->resourceItemDescription()->id, entry->countText->text,
                  counting != nullptr ? counting->progressText->text : "", ""};
        Frames(120);
        card.to = counting != nullptr ? counting->progressText->text : "";
        return card;
    }
};

// In the first case the user holds 620 after a grant of 120, so counting starts at 500. The two
// Rare duplicates are worth 20 each and are taken out of the 120, leaving a card of 80: 500 to
// 580, then 600, then 620.
TEST_F(RevealTest, ConvertedDuplicatesFollowTheirCurrencyAndEveryCardCountsUpFromTheLast) {
    struct Case {
        const char* name;
        int coinsHeld;  // after the grant (the other rewards are granted too)
        std::vector<std::pair<int, int>> rewards;
        std::vector<CardRarityType> converted;
        std::vector<Card> cards;
        std::vector<std::pair<int, int>> summary;
    };
    // In the second case 30 coins are held and 10 + 5 were granted, so the count starts at 15.
    // Both coin cards come before the hat, although the hat was granted between them: rewards of
    // one item are shown together.
    const Case cases[] = {
        {"120 coins, 40 of them two Rare duplicates", 620, {{kCoins, 120}}, {CardRarityType::Rare, CardRarityType::Rare},
         {{kCoins, "80", "500", "580"}, {kCoins, "20", "580", "600"}, {kCoins, "20", "600", "620"}},
         {{kCoins, 80}}},
        {"two rewards of one item", 30, {{kCoins, 10}, {kHat, 1}, {kCoins, 5}}, {},
         {{kCoins, "10", "15", "25"}, {kCoins, "5", "25", "30"}, {kHat, "1", "0", "1"}},
         {{kCoins, 10}, {kCoins, 5}, {kHat, 1}}},
        // The currency is not among the rewards: the duplicate counts on from the balance.
        {"a duplicate without its currency", 70, {{kHat, 1}}, {CardRarityType::Epic},
         {{kHat, "1", "0", "1"}, {kCoins, "50", "70", "120"}},
         {{kHat, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user = std::make_unique<BrenmoorLocalUser>();
        if (c.coinsHeld > 0) user->AddItem(*FindItemDescription(kCoins), c.coinsHeld);
        std::vector<ResourceReward> rewards;
        for (auto [id, count] : c.rewards) {
            rewards.emplace_back(FindItemDescription(id), count);
            // Coins are left out because coinsHeld already contains them; adding them again would
            // shift every expected total.
            if (id != kCoins) user->AddItem(*FindItemDescription(id), count);
        }
        ScriptedReveal* menu = Open(rewards, c.converted);
        const int total = static_cast<int>(c.cards.size());
        EXPECT_EQ(Badge(*menu), total);
        std::vector<Card> cards;
        for (int i = 0; i < total; ++i) {
            cards.push_back(Reveal(*menu));
            // The badge tells how many cards are still to come, so it falls by one per card and is
            // hidden after the last.
            EXPECT_EQ(Badge(*menu), total - i - 1);
        }
        EXPECT_EQ(cards, c.cards);
        EXPECT_EQ(record.summaries, 0);
        // The last card does not lead on by itself; it takes one tap more to open the summary.
        menu->Tap();
        Frames(1);
        ASSERT_EQ(record.summaries, 1);
        std::vector<std::pair<int, int>> summary;
        for (const ResourceReward& r : record.rewards) summary.emplace_back(r.resourceItemDescription()->id, r.count);
        // The coins appear here without their converted part, 80 and not 120, as the duplicates
        // are handed over separately by rarity.
        EXPECT_EQ(summary, c.summary);
        EXPECT_EQ(record.converted, c.converted);
    }
}

// Follows the container's animation states: the first card has an opening of its own, the later
// ones the ordinary one.
TEST_F(RevealTest, TheFirstOpeningPlaysOpenFirstAndATapDuringItShowsTheCardAtOnce) {
    ScriptedReveal* menu = Open({ResourceReward(FindItemDescription(kCoins), 3), ResourceReward(FindItemDescription(kHat), 1)}, {});
    auto* scene = dynamic_cast<ItemContainerRevealScene*>(menu->scene);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->containerAnimator, nullptr);
    menu->Tap();
    Frames(2);
    EXPECT_EQ(scene->containerAnimator->GetCurrentStateInfo().name, ItemContainerRevealScene::ANIMATION_OPEN_FIRST);
    // The opening is still playing after two frames, so no card may be out yet.
    EXPECT_EQ(menu->activeRewardEntry.Get(), nullptr);
    menu->Tap();  // skips the opening
    EXPECT_NE(menu->activeRewardEntry.Get(), nullptr);
    EXPECT_EQ(menu->activeRewardIndex, 1);
    // Two simulated seconds for the first card to finish, so that the next tap asks for a new
    // card.
    Frames(60);
    menu->Tap();
    // The state changes some frames after the tap, so it is polled for up to 20 frames; the check
    // after the loop decides.
    for (int i = 0; i < 20 && scene->containerAnimator->GetCurrentStateInfo().name != ItemContainerRevealScene::ANIMATION_OPEN; ++i)
        Frames(1);
    EXPECT_EQ(scene->containerAnimator->GetCurrentStateInfo().name, ItemContainerRevealScene::ANIMATION_OPEN);
}

TEST_F(RevealTest, EmptyListsAndModelsWithoutAnimatorGoStraightThrough) {
    ScriptedReveal* empty = Open({}, {});
    EXPECT_EQ(Badge(*empty), 0);
    empty->Tap();
    EXPECT_EQ(record.summaries, 1) << "nothing to reveal: the first tap opens the summary";

    // The builder adds nothing, which gives a model without an animator. The card must then be
    // there right after the tap, with no frame in between.
    engine::Templates::Get().Register("Test/PlainBox", [](engine::GameObject&) {});
    ScriptedReveal* plain = Open({ResourceReward(FindItemDescription(kHat), 1)}, {}, "Test/PlainBox");
    plain->Tap();
    EXPECT_NE(plain->activeRewardEntry.Get(), nullptr) << "no animation to wait for";
}

// Entries are dealt out to the panels one by one, and the converted duplicates carry on where the
// rewards stopped.
TEST(ChestSummaryPanels, EntriesFillThePanelsInTurn) {
    // This test has no fixture, so it owns its engine. As the first local it exists before any
    // object is created and is destroyed last.
    engine::Engine engine(engine::testing::QuietSettings());
    RewardsDatabase database;
    Templates::Register();
    engine::GameObject* root = engine::GameObject::Create("Summary");
    auto* summary = root->AddComponent<ItemContainerSummaryMenu>();
    summary->entryTemplate = Templates::SUMMARY_ENTRY;
    summary->convertedRewardEntryTemplate = Templates::CONVERTED_SUMMARY_ENTRY;
    for (int k = 0; k < 3; ++k) summary->entryPanels.push_back(&engine::GameObject::Create("Panel", &root->transform())->transform());
    std::vector<ResourceReward> rewards;
    // Five coins and one of everything else, so the entries differ in whether a count is worth
    // showing.
    for (int id : {kCoins, kPaidGems, kSnakeS, kAvatar, kHat}) rewards.emplace_back(FindItemDescription(id), id == kCoins ? 5 : 1);
    int collected = 0;
    summary->Show(rewards, {CardRarityType::Rare, CardRarityType::Epic}, nullptr, false, [&] { ++collected; });
    std::vector<size_t> perPanel;
    for (engine::Transform* panel : summary->entryPanels) perPanel.push_back(panel->childCount());
    // Entry i lands in panel i % 3: panel 0 gets entries 0, 3 and 6, panel 1 gets 1 and 4, and
    // panel 2 gets 2 and 5.
    EXPECT_EQ(perPanel, (std::vector<size_t>{3, 2, 2})) << "0 1 2 0 1, then converted 2 0";
    // The third child of panel 0 is entry 6, the second duplicate, which is the Epic one and shows
    // its worth of 50 coins.
    const auto* epic = summary->entryPanels[0]->GetChild(2)->gameObject().GetComponent<ConvertedRewardChestSummaryEntry>();
    ASSERT_NE(epic, nullptr);
    EXPECT_EQ(epic->countText->text, "50");
    const auto* coins = summary->entryPanels[0]->GetChild(0)->gameObject().GetComponent<ChestSummaryEntry>();
    EXPECT_TRUE(coins->countText->gameObject().activeSelf());
    EXPECT_TRUE(coins->defaultFrame->activeSelf()) << "no card: the plain frame";
    // Entry 2, the snake, opens panel 2. Its count is 1 and stays hidden, unlike the five coins
    // above.
    const auto* snake = summary->entryPanels[2]->GetChild(0)->gameObject().GetComponent<ChestSummaryEntry>();
    EXPECT_FALSE(snake->countText->gameObject().activeSelf());
    EXPECT_TRUE(snake->rarityFrames[2]->activeSelf()) << "the Epic frame";
    summary->OnCollectClick();
    EXPECT_EQ(collected, 1);
}

}  // namespace
}  // namespace item_container_reveal_test
}  // namespace brenmoor
