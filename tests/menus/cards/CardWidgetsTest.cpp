// The card widgets: count panels over their counters, the new-item badges and the viewed-items
// collector, the filter of the card grids, and how a card entry draws and a selection entry
// routes a tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/services/IValidationService.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/DescriptionLink.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemComponents.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "menus/cards/CardEntry.h"
#include "menus/cards/CardMenus.h"
#include "menus/cards/CardSelectionEntry.h"
#include "menus/cards/CardSelectionMenu.h"
#include "menus/cards/CardTemplates.h"
#include "menus/cards/CustomizationFilter.h"
#include "menus/cards/NotificationCounter.h"
#include "menus/cards/ViewedItems.h"
#include "meta/CardSeasonManager.h"
#include "meta/MetaTestClock.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace card_widgets_test {
namespace {

// Seasons: the current one (February) ends; cards 201 and 202 stay into March, 203 and 204
// leave with February. 300 and 301 are in a battle pass whose window (2020 to 2100, or 2019)
// is open now or over.
const char* kDatabase = R"({"version": 1,
 "links": [
  {"id": 10031, "path": "Coins", "typeName": "ItemDescription"},
  {"id": 10100, "path": "Profile", "typeName": "PlayerProfileItemDescription"},
  {"id": 40002, "path": "Seasons/2", "typeName": "CardSeasonDescription"},
  {"id": 40003, "path": "Seasons/3", "typeName": "CardSeasonDescription"},
  {"id": 100, "path": "Skins/Viper", "typeName": "SnakeSkinItemDescription"},
  {"id": 101, "path": "Colors/Red", "typeName": "SnakeSkinColorDescription"},
  {"id": 102, "path": "Colors/Blue", "typeName": "SnakeSkinColorDescription"},
  {"id": 103, "path": "Segments/Scale", "typeName": "SnakeSegmentDescription"},
  {"id": 110, "path": "Skins/Locked", "typeName": "SnakeSkinItemDescription"},
  {"id": 201, "path": "Effects/Common", "typeName": "SnakeDeathEffectDescription", "rarity": 0, "firstSeasonId": 2, "lastSeasonId": 3},
  {"id": 202, "path": "Effects/Epic", "typeName": "SnakeDeathEffectDescription", "rarity": 2, "firstSeasonId": 2, "lastSeasonId": 3},
  {"id": 203, "path": "Effects/Leaving", "typeName": "SnakeDeathEffectDescription", "rarity": 1, "firstSeasonId": 2, "lastSeasonId": 2},
  {"id": 204, "path": "Effects/FreeLeaving", "typeName": "SnakeDeathEffectDescription", "rarity": 3, "isFree": true, "firstSeasonId": 2, "lastSeasonId": 2},
  {"id": 205, "path": "Effects/Default", "typeName": "SnakeDeathEffectDescription", "rarity": 1, "firstSeasonId": 2, "lastSeasonId": 2},
  {"id": 300, "path": "Effects/CurrentPass", "typeName": "SnakeDeathEffectDescription"},
  {"id": 301, "path": "Effects/PastPass", "typeName": "SnakeDeathEffectDescription"},
  {"id": 302, "path": "Effects/Free", "typeName": "SnakeDeathEffectDescription", "isFree": true},
  {"id": 303, "path": "Effects/NoCost", "typeName": "SnakeDeathEffectDescription"},
  {"id": 400, "path": "Passes/Now", "typeName": "BattlePassItemDescription"},
  {"id": 401, "path": "Passes/Over", "typeName": "BattlePassItemDescription"}
 ],
 "descriptions": {
  "Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Profile": {"id": 10100},
  "Seasons/2": {"id": 40002, "seasonId": 2, "warningDays": 30, "startDateValue": "2026-02-01 00:00:00", "endDateValue": "2026-03-01 00:00:00"},
  "Seasons/3": {"id": 40003, "seasonId": 3, "startDateValue": "2026-03-01 00:00:00", "endDateValue": "2026-04-01 00:00:00"},
  "Skins/Viper": {"id": 100, "colors": [101, 102], "segmentDescriptions": [103],
     "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "isFree": true}]},
  "Skins/Locked": {"id": 110, "colors": [101], "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1}]},
  "Colors/Red": {"id": 101, "componentDescriptions": [{"_t": "ItemViewedComponentDescription", "id": 1}, {"_t": "CardComponentDescription", "id": 2}]},
  "Colors/Blue": {"id": 102, "componentDescriptions": [{"_t": "ItemViewedComponentDescription", "id": 1}, {"_t": "CardComponentDescription", "id": 2}]},
  "Segments/Scale": {"id": 103, "componentDescriptions": [{"_t": "ItemViewedComponentDescription", "id": 1}, {"_t": "CardComponentDescription", "id": 2}]},
  "Effects/Common": {"id": 201, "componentDescriptions": [{"_t": "ItemViewedComponentDescription", "id": 2}, {"_t": "CardComponentDescription", "id": 1, "firstSeason": 40002, "lastSeason": 40003}]},
  "Effects/Epic": {"id": 202, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "rarityType": 2, "firstSeason": 40002, "lastSeason": 40003}]},
  "Effects/Leaving": {"id": 203, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "rarityType": 1, "firstSeason": 40002, "lastSeason": 40002}]},
  "Effects/FreeLeaving": {"id": 204, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "rarityType": 3, "isFree": true, "firstSeason": 40002, "lastSeason": 40002}]},
  "Effects/Default": {"id": 205, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "rarityType": 1, "firstSeason": 40002, "lastSeason": 40002}]},
  "Effects/CurrentPass": {"id": 300, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1},
     {"_t": "BattlePassComponentDescription", "id": 2, "battlePass": 400},
     {"_t": "ItemCostComponentDescription", "id": 3, "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 10}], "cashCosts": []}}]},
  "Effects/PastPass": {"id": 301, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1},
     {"_t": "BattlePassComponentDescription", "id": 2, "battlePass": 401},
     {"_t": "ItemCostComponentDescription", "id": 3, "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 10}], "cashCosts": []}}]},
  "Effects/Free": {"id": 302, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "isFree": true},
     {"_t": "ItemCostComponentDescription", "id": 3, "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 10}], "cashCosts": []}}]},
  "Effects/NoCost": {"id": 303, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1}]},
  "Passes/Now": {"id": 400, "timeGroup": {"specificTimes": [{"startDate": 637134336000000000, "endDate": 662380416000000000}]}},
  "Passes/Over": {"id": 401, "timeGroup": {"specificTimes": [{"startDate": 636818976000000000, "endDate": 637134336000000000}]}}
 }})";

// Keeps the ids of each request as one list, so a test can tell how many requests went out and
// what they held. It marks nothing itself.
class Validation final : public IValidationService {
public:
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    void SetViewedItems(const std::vector<int32_t>& itemIds) override { viewed.push_back(itemIds); }
    std::vector<std::vector<int32_t>> viewed;

private:
    std::string name_ = "ValidationService";
};

// A counter of a fixed count that the test changes and announces.
class FixedCounter final : public NotificationCounter {
public:
    // Writing this directly notifies nobody: a panel learns of it at its next recount. Announce is
    // the way to change it and tell the listeners.
    int32_t count = 0;
    int32_t GetCount() override { return count; }
    // The value is stored before Refresh, so a listener that answers by calling GetCount gets the
    // new number.
    void Announce(int32_t value) {
        count = value;
        Refresh();
    }
};

class CardWidgetsTest : public engine::testing::EngineTest {
protected:
    CardWidgetsTest() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        // The season manager runs on the manual clock, which stands at 10 February 2026, so season
        // 2 is the current one. It is created before the user-ready event is raised, because an
        // event reaches those who have subscribed by then.
        seasons = std::make_unique<CardSeasonManager>(controller, &clock);
        controller.UserReadyEvent.Invoke(&user);
        CardSelectionServices& services = CardSelectionServices::Get();
        services = {};
        services.localUser = [this] { return &user; };
        services.validationService = [this] { return &validation; };
        services.cardSeasonManager = [this]() -> const ICardSeasonManager* { return seasons.get(); };
        CardCounterServices::Get().localUser = [this]() -> const LocalUser* { return &user; };
    }
    ~CardWidgetsTest() override {
        // The hooks capture this fixture, and one of them hands out the season manager, so they
        // are cleared before the manager is destroyed. Otherwise the globals would go on pointing
        // at dead objects.
        CardSelectionServices::Get() = {};
        CardCounterServices::Get() = {};
        seasons->Destroy();
        seasons.reset();
        DescriptionDatabase::SetInstance(nullptr);
    }
    const ItemDescription& Item(int id) { return *FindItemDescription(id); }
    DescriptionLink& Link(int id) { return *DescriptionDatabase::instance().FindDescriptionLinkById(id); }
    // Items without a viewed mark, such as 202 or the profile, are accepted too; seen has no
    // effect on them.
    void Own(int id, bool seen = false) {
        for (BaseItem* item : user.AddItem(Item(id), 1))
            if (auto* viewed = item->FindComponent<ItemViewedComponent>()) viewed->viewed = seen;
    }
    // An entry drawn as the grids draw it.
    CardEntry* Entry(int id) {
        // The entry is made without a menu or grid around it. SetItem draws it at once, so the
        // tests read its widgets without stepping a frame.
        engine::GameObject* object = engine::GameObject::Create("Entry");
        CardEntry* entry = card_templates::AddCardEntry(*object, {100.0f, 100.0f});
        entry->SetItem(&Item(id));
        return entry;
    }

    test::EventsOnlyController controller;
    // Declared before the season manager, which keeps its address: members are destroyed in
    // reverse order, so the clock outlives the manager.
    test::ManualClock clock{DateTime(2026, 2, 10, 0, 0, 0, DateTimeKind::Utc)};
    BrenmoorLocalUser user;
    Validation validation;
    std::unique_ptr<CardSeasonManager> seasons;
};

TEST_F(CardWidgetsTest, ACountPanelSumsItsCountersAndShowsTheBadgeOnlyAboveZero) {
    struct Case {
        const char* name;
        std::vector<int> counts;
        bool withText;
        bool shown;
        std::string text;
    };
    // The dash is put into the text beforehand, so finding it afterwards shows that a hidden
    // badge's text was left alone. 7 + 995 + 1 must appear as 1003, not shortened. In the last
    // case there is no text to compare.
    const Case cases[] = {
        {"no counters", {}, true, false, "-"},
        {"two and nothing", {2, 0}, true, true, "2"},
        {"nothing at all", {0, 0}, true, false, "-"},
        {"sums without a cap", {7, 995, 1}, true, true, "1003"},
        {"no text widget", {3}, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = engine::GameObject::Create("Panel");
        engine::GameObject* content = engine::GameObject::Create("Content", &object->transform());
        auto* panel = object->AddComponent<UITextNotificationCountPanel>();
        panel->content = content;
        engine::Text* text = nullptr;
        if (c.withText) {
            text = content->AddComponent<engine::Text>();
            text->text = "-";
            panel->countText = text;
        }
        for (int count : c.counts) {
            auto* counter = object->AddComponent<FixedCounter>();
            counter->count = count;
            panel->counters.push_back(counter);
        }
        // The panel takes its first count when it starts, in this step, so the content, the text
        // and the counters have to be attached before it.
        engine.Step(0.02f);
        EXPECT_TRUE(panel->isStarted());
        EXPECT_EQ(content->activeSelf(), c.shown);
        if (text != nullptr) {
            EXPECT_EQ(text->text, c.text);
        }
    }
}

TEST_F(CardWidgetsTest, APanelFollowsItsCountersWhileEnabledAndRecountsWhenEnabledAgain) {
    engine::GameObject* object = engine::GameObject::Create("Panel");
    engine::GameObject* content = engine::GameObject::Create("Content", &object->transform());
    auto* panel = object->AddComponent<UITextNotificationCountPanel>();
    panel->content = content;
    panel->countText = content->AddComponent<engine::Text>();
    auto* announcing = object->AddComponent<FixedCounter>();
    auto* cards = object->AddComponent<DeathEffectNotificationCounter>();
    // One counter announces its changes, while the other gives its number only when asked. The sum
    // covers both, which is why a change in the second can go unnoticed for a while.
    panel->counters = {announcing, cards};
    engine.Step(0.02f);
    EXPECT_FALSE(content->activeSelf());

    // The panel is updated inside this call, without a frame in between.
    announcing->Announce(4);
    EXPECT_TRUE(content->activeSelf());
    EXPECT_EQ(panel->countText->text, "4");
    announcing->Announce(0);
    EXPECT_FALSE(content->activeSelf());
    EXPECT_EQ(panel->countText->text, "4") << "a hidden badge keeps its number";

    // The card counter never announces: a new card shows once the panel is enabled again.
    Own(201);
    EXPECT_FALSE(content->activeSelf());
    object->SetActive(false);
    announcing->Announce(9);
    EXPECT_FALSE(content->activeSelf()) << "no longer listening while disabled";
    object->SetActive(true);
    // Enabling the panel asks both counters again: 9, announced while it was not listening, and 1
    // for the new card 201.
    EXPECT_EQ(panel->countText->text, "10");
}

TEST_F(CardWidgetsTest, NewPartsOfASkinAreCountedAndTheCollectorSendsOnlyWhatItCanMark) {
    Own(101);
    Own(102, true);
    Own(103);
    const auto& skin = dynamic_cast<const SnakeSkinItemDescription&>(Item(100));
    // The parts of a skin are its colours and its segments. Colour 101 and segment 103 are owned
    // and unseen; colour 102 has been seen and is left out.
    EXPECT_EQ(ViewedItemUtils::CountNewCustomizableParts(user, skin), 2);
    EXPECT_TRUE(ViewedItemUtils::HasAnyNewItems(user, {&Item(102), &Item(103)}));
    EXPECT_FALSE(ViewedItemUtils::HasAnyNewItems(user, {&Item(201), &Item(100)})) << "not owned, or no viewed mark";

    engine::GameObject* object = engine::GameObject::Create("Badge");
    auto* badge = object->AddComponent<NewItemsBadge>();
    badge->counter = object->AddComponent<engine::Text>();
    // 201 is not owned and adds nothing, so the badge reads 2. Given 201 alone, the count is 0 and
    // the badge hides its whole object.
    ViewedItemUtils::SetCustomizablePartsBadge(user, {&Item(101), &Item(103), &Item(201)}, *badge);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(badge->counter->text, "2");
    ViewedItemUtils::SetCustomizablePartsBadge(user, {&Item(201)}, *badge);
    EXPECT_FALSE(object->activeSelf());

    // Nothing collected: no request.
    ViewedItems viewed(&user, &validation);
    viewed.ApplyViewedItems();
    EXPECT_TRUE(validation.viewed.empty());
    // An id the player does not own, and an owned item without a viewed mark, are left out.
    Own(202);
    // 101 is added twice but goes out once. Dropping 999 and 202 leaves 101 and 103, in the order
    // in which they were first added.
    for (int id : {101, 999, 202, 103, 101}) viewed.AddViewedItem(id);
    viewed.ApplyViewedItems();
    ASSERT_EQ(validation.viewed.size(), 1u);
    EXPECT_EQ(validation.viewed[0], (std::vector<int32_t>{101, 103}));
    EXPECT_FALSE(ViewedItemUtils::IsNewItem(user, 101));
    // Asking about an item the player does not own is allowed and simply answers no.
    EXPECT_FALSE(ViewedItemUtils::IsNewItem(user, 999));
    viewed.ApplyViewedItems();
    EXPECT_EQ(validation.viewed.size(), 2u) << "applied again, the same ids go again";
}

TEST_F(CardWidgetsTest, TheFilterKeepsEquippedCardsAndOtherwiseFollowsItsChoice) {
    Own(10100);
    Own(201);
    Own(203);
    // The equipped effect is stored on the profile item, so 10100 has to be owned before this
    // line. Card 205 is equipped without being owned, so where it matches no other rule, being
    // equipped is what keeps it in the list.
    user.playerProfileItem()->EquipDeathEffect(205);
    using V = CustomizationFilterValue;
    struct Case {
        V value;
        std::vector<int> visible;
    };
    // 201 owned, stays; 202 unowned, stays; 203 owned, leaves; 204 free, leaves; 205 equipped,
    // not owned, leaves.
    const Case cases[] = {
        {V::ALL, {201, 202, 203, 204, 205}},
        {V::OWNED, {201, 203, 204, 205}},
        {V::TIMED, {205}},
        {V::COMMON, {201, 205}},
        {V::RARE, {203, 205}},
        {V::EPIC, {202, 205}},
        {V::LEGENDARY, {204, 205}},
        {V::RARITY, {205}},
    };
    engine::GameObject* object = engine::GameObject::Create("Filter");
    auto* filter = object->AddComponent<CustomizationFilter>();
    for (const Case& c : cases) {
        SCOPED_TRACE(CustomizationFilter::MemberName(c.value));
        filter->value = c.value;
        std::vector<int> visible;
        for (int id : {201, 202, 203, 204, 205})
            if (filter->IsVisible(Link(id))) visible.push_back(id);
        EXPECT_EQ(visible, c.visible);
    }
}

TEST_F(CardWidgetsTest, TheChooserReportsItsValueOnceWhenClosedAndTheFilterShowsAgain) {
    // ChangeValue opens a menu, and the templates it is made from have to be registered first.
    card_templates::Register();
    engine::GameObject* object = engine::GameObject::Create("Filter");
    auto* filter = object->AddComponent<CustomizationFilter>();
    std::vector<int32_t> raised;
    engine::Subscription changed = filter->FilterChangedEvent.Subscribe([&](int32_t value) { raised.push_back(value); });

    // The filter's object is hidden while the chooser is open. Closing the chooser shows it again
    // and raises the event, even when the value is the same as before: a new filter stands at 0,
    // and 0 is reported.
    filter->ChangeValue();
    EXPECT_FALSE(object->activeSelf());
    auto* chooser = dynamic_cast<CustomizationFilterMenu*>(MenuBase::topMenu());
    ASSERT_NE(chooser, nullptr);
    chooser->OnBackClick();
    engine.Step(0.02f);
    EXPECT_EQ(raised, (std::vector<int32_t>{0})) << "backing out reports the unchanged value";
    EXPECT_TRUE(object->activeSelf());

    filter->ChangeValue();
    chooser = dynamic_cast<CustomizationFilterMenu*>(MenuBase::topMenu());
    ASSERT_NE(chooser, nullptr);
    CustomizationFilterButton* epic = nullptr;
    // The button is found by its value, so the test does not depend on how the chooser arranges
    // its buttons.
    for (auto* button : chooser->gameObject().GetComponentsInChildren<CustomizationFilterButton>())
        if (button->value == CustomizationFilterValue::EPIC) epic = button;
    ASSERT_NE(epic, nullptr);
    epic->OnClick();
    engine.Step(0.02f);
    // The second round adds a single element, so picking a value and closing the chooser are
    // reported together, not one by one. The event carries the value as a number, 36 for EPIC.
    EXPECT_EQ(raised, (std::vector<int32_t>{0, 36}));
    EXPECT_EQ(filter->value, CustomizationFilterValue::EPIC);
    // The label is a text key, made of a fixed prefix and the name of the member.
    EXPECT_EQ(CustomizationFilter::Label(CustomizationFilterValue::EPIC), "customizationFilter_EPIC");
}

TEST_F(CardWidgetsTest, ACardEntryShowsItsLockButtonsAndRarityByOwnershipAndBattlePass) {
    struct Case {
        const char* name;
        int id;
        bool locked;
        bool buy;
        int frame;
    };
    // Cards 300 and 301 have the same price of 10 coins and differ only in their battle pass, so
    // it is the open pass that hides the button for 300. Card 302 is free and therefore not
    // locked, yet it can still be bought because it is not owned. Card 303 has no price and offers
    // no button.
    const Case cases[] = {
        {"locked without a price", 303, true, false, 0},
        {"free and not owned", 302, false, true, 0},
        {"in the battle pass of now", 300, true, false, 0},
        {"in a battle pass that is over", 301, true, true, 0},
        {"an epic card", 202, true, false, 2},
    };
    clock.now = DateTime(2026, 2, 10, 0, 0, 0, DateTimeKind::Utc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardEntry* entry = Entry(c.id);
        EXPECT_EQ(entry->isLocked(), c.locked);
        EXPECT_EQ(entry->lockPanel->activeSelf(), c.locked);
        EXPECT_EQ(entry->buyButton->activeSelf(), c.buy);
        // The two buttons exclude each other: the view button takes the place of the buy button
        // whenever there is nothing to buy.
        EXPECT_EQ(entry->viewButton->activeSelf(), !c.buy);
        EXPECT_EQ(entry->cardIcon->activeMaterial() != nullptr, c.locked) << "locked cards are grey";
        // The whole set of four frames is checked, so a frame wrongly left on would fail the case
        // as well as a missing one.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(entry->rarityFrames[static_cast<size_t>(i)]->activeSelf(), i == c.frame);
    }
    // A locked card obtained while shown (a chest, the backend) loses its lock at once.
    CardEntry* waiting = Entry(303);
    // Another card arriving must leave this entry locked, so the entry has to tell which item was
    // added and not unlock on just any event.
    Own(302);
    EXPECT_TRUE(waiting->isLocked());
    // The lock goes inside this call: the entry hears of the added item directly, and no frame is
    // stepped before the checks.
    Own(303);
    EXPECT_FALSE(waiting->isLocked());
    EXPECT_FALSE(waiting->lockPanel->activeSelf());
    EXPECT_EQ(waiting->cardIcon->activeMaterial(), nullptr);
}

TEST_F(CardWidgetsTest, GreyIconsUseCopiesOfTheRightMaterialWithTheTextureTheyHad) {
    engine::GameObject* object = engine::GameObject::Create("Icon");
    auto* icon = object->AddComponent<CardIcon>();
    icon->iconContainer = &engine::GameObject::Create("Container", &object->transform())->transform();
    // The two grey materials differ in shader kind, so the test can see which one was taken: the
    // Unlit renderer gets the first, the Sprite renderer the transparent one.
    icon->grayscaleMaterial = engine::Material::Make(engine::ShaderKind::Unlit);
    icon->grayscaleTransparentMaterial = engine::Material::Make(engine::ShaderKind::Sprite);
    auto texture = std::make_shared<engine::Texture>();
    auto opaque = engine::GameObject::Create("Opaque", icon->iconContainer)->AddComponent<engine::MeshRenderer>();
    opaque->material = engine::Material::Make(engine::ShaderKind::Unlit, glm::vec4(1.0f), texture);
    auto glass = engine::GameObject::Create("Glass", icon->iconContainer)->AddComponent<engine::MeshRenderer>();
    glass->material = engine::Material::Make(engine::ShaderKind::Sprite, glm::vec4(1.0f), texture);

    icon->ShowGrayscale();
    EXPECT_EQ(opaque->material->shader, engine::ShaderKind::Unlit);
    EXPECT_EQ(glass->material->shader, engine::ShaderKind::Sprite);
    EXPECT_NE(opaque->material, icon->grayscaleMaterial) << "a copy, the shared material stays";
    EXPECT_EQ(opaque->material->mainTexture, texture);
    EXPECT_EQ(glass->material->mainTexture, texture);
    // The texture is set on the copies. On the shared material it would show up in each icon that
    // uses it, and the last icon drawn would decide the picture.
    EXPECT_EQ(icon->grayscaleMaterial->mainTexture, nullptr);
    const auto applied = opaque->material;
    // Greying an icon that is already grey must keep the material it has. The pointers are
    // compared because a fresh copy would look the same and still be another object.
    icon->ShowGrayscale();
    EXPECT_EQ(opaque->material, applied) << "the same material twice changes nothing";
    icon->ShowNormal();
    EXPECT_EQ(icon->activeMaterial(), nullptr);
}

TEST_F(CardWidgetsTest, ASelectionEntryDrawsOnceOnScreenAndRoutesATapByLockAndPrice) {
    card_templates::Register();
    // Confirming the equip menu at the end writes to the profile item, so the player needs one.
    Own(10100);
    engine::GameObject* root = engine::GameObject::Create("Menu");
    // The root is itself a menu, so the entries have a selection menu above them that confirming
    // can close.
    root->AddComponent<MenuBase>();
    root->AddComponent<engine::Canvas>();
    ViewedItems collector(&user, &validation);
    auto make = [&](int id) {
        engine::GameObject* object = engine::Templates::Get().TryInstantiate(card_templates::DEATH_EFFECT_ENTRY, &root->transform());
        auto* entry = object->GetComponent<CardSelectionEntry>();
        // The user and the collector are handed over before the link, so they are in place when
        // the entry learns which card it stands for.
        entry->localUser = &user;
        entry->viewedItems = &collector;
        entry->SetDescriptionLink(&Link(id));
        return entry;
    };
    for (int id : {201, 303, 300, 302}) FindItemDescription(id);  // loaded, as a grid scrolled by finds them
    Own(201);
    CardSelectionEntry* owned = make(201);
    CardSelectionEntry* locked = make(303);
    CardSelectionEntry* pass = make(300);
    // The card inside a selection entry is made in a frame in which the entry is on screen, so
    // cardEntry() is read after this step.
    engine.Step(0.02f);
    ASSERT_NE(owned->cardEntry(), nullptr);
    EXPECT_EQ(owned->cardEntry()->itemDescription(), &Item(201));
    // 303 and 300 hang under the same root, but the player does not own them, so they leave
    // nothing to mark as seen.
    EXPECT_EQ(collector.viewedItemIds(), (std::vector<int32_t>{201}));
    EXPECT_TRUE(owned->newBadge->activeSelf());

    auto top = [] { return MenuBase::topMenu() != nullptr ? MenuBase::topMenu()->address() : std::string(); };
    locked->OnPointerClick();
    EXPECT_EQ(top(), UnlockCardConditionsMenu::PREFAB) << "no price: how to get it";
    // Backing out after each menu brings the root back on top, so the next address read belongs to
    // the menu which the next tap opened.
    MenuBase::topMenu()->OnBackClick();
    pass->OnPointerClick();
    EXPECT_EQ(top(), BuyCardsAndUnlockMenu::PREFAB) << "a price: the buy menu (its button hidden for the pass)";
    auto* buy = MenuBase::topMenu()->gameObject().GetComponent<BuyCardsAndUnlockMenu>();
    // Card 300 has a price, and that decides which menu opens. The battle pass that is open now
    // then hides the button inside it.
    EXPECT_FALSE(buy->buyButton->gameObject().activeSelf());
    MenuBase::topMenu()->OnBackClick();

    owned->selected(true);
    // The card is owned and could be equipped, so the selection alone is what stops this tap. The
    // same tap opens the equip menu once the selection is taken off.
    owned->OnPointerClick();
    EXPECT_EQ(top(), std::string()) << "the selected card does nothing";
    owned->selected(false);
    owned->OnPointerClick();
    ASSERT_EQ(top(), EquipCardMenu::PREFAB);
    MenuBase::topMenu()->gameObject().GetComponent<EquipCardMenu>()->OnConfirmClick();
    EXPECT_EQ(user.playerProfileItem()->deathEffectId, 201);
    // The effect is on the profile right after confirming, but the closed menu is gone only after
    // a frame. The entries are children of the root, so finding none shows that the root went too.
    engine.Step(0.02f);
    EXPECT_EQ(engine::FindObjectOfType<CardSelectionEntry>(), nullptr) << "confirming closes the selection menu too";
}

TEST_F(CardWidgetsTest, ASnakeCountsItsNewPartsAndOnceUnlockedTheNewAccessoriesToo) {
    Own(101);
    Own(201);  // a new death effect
    // Builds a snake entry with its badge and user in place before the link is set, since setting
    // the link is what fills in the count. The checks follow without a step.
    auto badgeOf = [&](int skin) {
        engine::GameObject* object = engine::GameObject::Create("Snake");
        auto* entry = object->AddComponent<CharacterEntry>();
        entry->newBadge = engine::GameObject::Create("Badge", &object->transform());
        entry->badgeCountText = entry->newBadge->AddComponent<engine::Text>();
        entry->localUser = &user;
        FindItemDescription(skin);
        entry->SetDescriptionLink(&Link(skin));
        return entry;
    };
    // Skin 100 is free and so unlocked. Of its parts 101 is new, while 102 and 103 are not owned,
    // which gives 1; the new effect 201 makes it 2.
    CharacterEntry* unlocked = badgeOf(100);
    EXPECT_TRUE(unlocked->newBadge->activeSelf());
    EXPECT_EQ(unlocked->badgeCountText->text, "2") << "its red colour and the effect";
    // Skin 110 is neither free nor owned, so the accessories are left out. It shares colour 101
    // with skin 100, and the same new item counts for both snakes.
    CharacterEntry* locked = badgeOf(110);
    EXPECT_EQ(locked->badgeCountText->text, "1") << "only its own part";
}

TEST_F(CardWidgetsTest, ASnakeOutOfSeasonShowsExpiredAndOneLeavingWithTheSeasonItsCountdown) {
    auto indication = [&](int id) {
        engine::GameObject* object = engine::GameObject::Create("Expire");
        auto* mark = object->AddComponent<SnakeExpireIndication>();
        mark->expires = engine::GameObject::Create("Expires", &object->transform());
        mark->expired = engine::GameObject::Create("Expired", &object->transform());
        // Awake is called by hand once both marks are attached, and no frame is stepped here.
        // Initialize then chooses the marks from what the clock says at that moment.
        mark->Awake();
        mark->Initialize(&Item(id));
        return mark;
    };
    // Season 2 ends on 1 March, nine days from here and within its 30 warning days. Card 203
    // leaves with that season, so its countdown shows.
    clock.now = DateTime(2026, 2, 20, 0, 0, 0, DateTimeKind::Utc);
    SnakeExpireIndication* leaving = indication(203);
    EXPECT_TRUE(leaving->expires->activeSelf());
    EXPECT_FALSE(leaving->expired->activeSelf());
    // Card 201 stays through season 3, which ends on 1 April, so the end of February does not
    // concern it and neither mark shows.
    SnakeExpireIndication* staying = indication(201);
    EXPECT_FALSE(staying->expires->activeSelf());
    EXPECT_FALSE(staying->expired->activeSelf());
    // The last season of 203 is over by now. The clock is moved first and a new indication made
    // afterwards, because the marks are decided in Initialize.
    clock.now = DateTime(2026, 3, 10, 0, 0, 0, DateTimeKind::Utc);
    SnakeExpireIndication* gone = indication(203);
    EXPECT_TRUE(gone->expired->activeSelf());
    EXPECT_FALSE(gone->expires->activeSelf());
}

}  // namespace
}  // namespace card_widgets_test
}  // namespace brenmoor
