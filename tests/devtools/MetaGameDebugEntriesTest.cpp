// The meta-game rows' own rules: the next free chest slot, the count of today's matches kept in
// the preferences, the interstitials toggle without an ad manager, and how number fields read.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time/IGameDateTime.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/QueuedChests.h"
#include "data/saves/Prefs.h"
#include "devtools/MetaGameDebugEntries.h"
#include "devtools/MetaGameDebugScreens.h"
#include "devtools/MetaGameDebugServices.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/EngineTestSupport.h"
#include "support/ScopedTempDir.h"

namespace brenmoor {
namespace meta_game_debug_entries_test {

class Clock final : public IGameDateTime {
public:
    DateTime now = DateTime(2026, 3, 10, 12, 0, 0);
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    engine::Routine WaitUntilDateTimeUtc(DateTime) override { co_return; }
};

struct MetaGameDebugEntriesTest : engine::testing::EngineTest {
    MetaGameDebugEntriesTest() {
        Prefs::CloseStore();
        Prefs::OpenStore(dir.path());
        MetaGameDebugServices::Get().gameDateTime = [this]() -> IGameDateTime* { return &clock; };
    }
    ~MetaGameDebugEntriesTest() override {
        MetaGameDebugServices::Get() = MetaGameDebugServices();
        Prefs::CloseStore();
    }
    // A row made inactive, filled, then shown, as the menu's template makes it.
    template <class T>
    T* Make(const std::function<void(T&, engine::GameObject&)>& fill) {
        engine::GameObject* object = engine::GameObject::Create("Row");
        object->SetActive(false);
        T* row = object->AddComponent<T>();
        fill(*row, *object);
        object->SetActive(true);
        return row;
    }
    static engine::Text* TextOn(engine::GameObject& row, const std::string& text) {
        engine::Text* shown = engine::GameObject::Create("Text", &row.transform())->AddComponent<engine::Text>();
        shown->text = text;
        return shown;
    }

    brenmoor::testing::ScopedTempDir dir{"brenmoor-meta-debug"};
    Clock clock;
};

TEST_F(MetaGameDebugEntriesTest, TheNextChestSlotIsTheFirstOfOneToFourNoQueuedChestHolds) {
    QueuedChestItemDescription description;
    description.id = 1;
    struct Case {
        std::vector<int> slots;
        int next;
    };
    for (const Case& c : {Case{{}, 1}, Case{{1, 2, 4}, 3}, Case{{2, 3}, 1}, Case{{-1, 1}, 2}, Case{{4, 3, 2, 1}, -1},
                          Case{{1, 2, 3, 4, 5}, -1}}) {
        BrenmoorLocalUser user;
        for (int slot : c.slots) {
            std::shared_ptr<BaseItem> item = description.CreateItem();
            std::static_pointer_cast<QueuedChestItem>(item)->slotIndex = slot;
            user.AddItem(item);
        }
        EXPECT_EQ(AddChestDebugEntry::NextSlotIndex(user), c.next) << ::testing::PrintToString(c.slots);
    }
}

TEST_F(MetaGameDebugEntriesTest, TodaysMatchesAddUpOnTheSameDayAndStartAgainOnceAWholeDayHasPassed) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        std::optional<double> storedHoursAgo;
        int count;
        int expected;
    };
    for (const Case& c : {Case{"same day", 3, 2.0, 2, 5}, Case{"just under a day", 3, 23.9, 2, 5},
                          Case{"a whole day", 3, 24.0, 2, 2}, Case{"days later", 7, 80.0, 1, 1},
                          Case{"no date stored", 3, std::nullopt, 2, 2}, Case{"nothing stored", std::nullopt, std::nullopt, 4, 4}}) {
        SCOPED_TRACE(c.what);
        Prefs::DeletePref(PrefName::GamesPlayedToday);
        Prefs::DeletePref(PrefName::GamesPlayedTodayDate);
        if (c.stored) Prefs::SetInt(PrefName::GamesPlayedToday, *c.stored);
        const DateTime storedDate = clock.now - TimeSpan::FromHours(c.storedHoursAgo.value_or(0.0));
        if (c.storedHoursAgo) Prefs::SetDateTime(PrefName::GamesPlayedTodayDate, storedDate);

        auto* row = Make<GamesPlayedTodayDebugEntry>([&](GamesPlayedTodayDebugEntry& r, engine::GameObject& o) {
            r.count = c.count;
            r.text = TextOn(o, "Today");
        });
        EXPECT_EQ(row->text->text, "Today (" + std::to_string(c.stored.value_or(0)) + ")");
        std::vector<int> raised;
        engine::Subscription listen = GamesPlayedTodayDebugEntry::UpdatedEvent().Subscribe([&](int v) { raised.push_back(v); });
        row->OnPress();
        EXPECT_EQ(Prefs::GetInt(PrefName::GamesPlayedToday, -1), c.expected);
        EXPECT_EQ(raised, std::vector<int>{c.expected});
        EXPECT_EQ(row->text->text, "Today (" + std::to_string(c.expected) + ")");
        const bool restarted = c.expected == c.count;
        EXPECT_EQ(Prefs::GetDateTime(PrefName::GamesPlayedTodayDate), restarted ? clock.now : storedDate);

        // Disabling gives the text its label back and stops listening.
        row->gameObject().SetActive(false);
        EXPECT_EQ(row->text->text, "Today");
        GamesPlayedTodayDebugEntry::ForceUpdate(9);
        EXPECT_EQ(row->text->text, "Today");
        engine::DestroyImmediate(&row->gameObject());
    }
}

TEST_F(MetaGameDebugEntriesTest, WithoutAnAdManagerTheInterstitialsToggleIsOffAndCannotBeChanged) {
    auto* row = Make<ToggleForceInterstitialsDebugEntry>([](ToggleForceInterstitialsDebugEntry& r, engine::GameObject& o) {
        r.toggle = engine::GameObject::Create("Toggle", &o.transform())->AddComponent<engine::Toggle>();
        r.toggle->SetIsOnWithoutNotify(true);
    });
    EXPECT_EQ(row->adManager, nullptr);
    EXPECT_FALSE(row->toggle->IsInteractable());
    EXPECT_FALSE(row->toggle->isOn());
}

TEST_F(MetaGameDebugEntriesTest, NumberFieldsReadWholeNumbersAndFallBackToZero) {
    struct Case {
        const char* text;
        int value;
    };
    for (const Case& c : {Case{"42", 42}, Case{"-7", -7}, Case{"+3", 3}, Case{" 5 ", 5}, Case{"", 0}, Case{"abc", 0},
                          Case{"12abc", 0}, Case{"1.5", 0}, Case{"+-4", 0}, Case{"99999999999", 0}})
        EXPECT_EQ(ParseDebugInteger(c.text), c.value) << c.text;
}

}  // namespace meta_game_debug_entries_test
}  // namespace brenmoor
