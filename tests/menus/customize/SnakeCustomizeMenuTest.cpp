// The snake customisation menu over the shipped skin, driven by touches through the event
// system: the strip built from the item, drops from the two lists, moving and removing strip
// segments, colours, randomising with and without owned parts, reset, leaving with and without
// changes, and what Done saves and reports.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/IItemValidationService.h"
#include "data/items/SnakeSkinItem.h"
#include "data/saves/Prefs.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/customize/SnakeCustomizeMenu.h"
#include "menus/customize/SnakeCustomizeShop.h"
#include "menus/customize/SnakeCustomizeTemplates.h"
#include "engine/reflection/EnumInfo.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsSuite.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"
#include "services/analytics/IAnalyticsPlatform.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TestPaths.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace snake_customize_menu_test {
namespace {

// Ids of the shipped description database. The expected strips and saves below spell the same
// numbers out as text, so a changed id has to be changed there as well.
constexpr int SKIN = 10400;
// Plain is free while the other two have a price, which decides whether a test must call Own
// before dragging them.
constexpr int PLAIN = 10420, SPIKE = 10421, FIN = 10422;
// White and green are free. White is also the colour that new segments and unknown colour ids end
// up with.
constexpr int WHITE = 10410, GREEN = 10411, BLUE = 10412, GOLD = 10413;

// Keeps a text line for each saved skin and ignores the other requests, so a test can compare both
// the number of saves and their content. It does not touch the item itself.
class RecordingItemValidation final : public IItemValidationService {
public:
    void EquipSkin(int) override {}
    void EquipDeathPellet(int) override {}
    void EquipDeathEffect(int) override {}
    void EquipKillEmote(int) override {}
    void EquipSpeedUpEffect(int) override {}
    void EquipEgg(int) override {}
    void EquipFlag(int) override {}
    void EquipAvatar(int) override {}
    void UpdateFacebookProfile(bool, bool) override {}
    void ChangeName(const std::string&) override {}
    void DismissRateApp(bool) override {}
    void SaveSnakeSkin(const SnakeSkinItem& item) override {
        std::string line = "head=" + std::to_string(item.headColorId) + " tail=" + std::to_string(item.tailColorId);
        // Written in the item's order, from the head, as segment/colour. The struct is initialised
        // the other way round, so {GREEN, SPIKE} is printed as 10421/10411.
        for (const SnakeSkinSegment& s : item.segments)
            line += " " + std::to_string(s.segmentId) + "/" + std::to_string(s.colorId);
        saves.push_back(line);
    }
    std::vector<std::string> saves;
};

// Wires the process-wide state the menu reads (preferences, descriptions, validation, service
// hooks, sent events) and takes it down again, so each test starts from the same point.
struct SnakeCustomizeMenuTest : engine::testing::EngineTest {
    // Must stay above the store, which is built from its path and is destroyed before it.
    testing::ScopedTempDir dir{"snake_customize_menu"};
    engine::Preferences store{dir.path()};
    std::unique_ptr<BrenmoorLocalUser> user;
    RecordingItemValidation validation;
    engine::EventSystem* events = nullptr;
    SnakeCustomizeMenu* menu = nullptr;

    SnakeCustomizeMenuTest() {
        Prefs::Attach(&store);
        DescriptionDatabase::SetInstance(
            DescriptionDatabase::FromJson(testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json")));
        user = std::make_unique<BrenmoorLocalUser>();
        IItemValidationService::SetCurrent(&validation);
        // The user is looked up when the hook is called, through the captured fixture, so the hook
        // must be gone before the fixture is.
        SnakeCustomizeServices::Get().localUser = [this]() -> LocalUser* { return user.get(); };
        SnakeCustomizeTemplates::Register();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // With reading of real input off, the pointer calls made by the tests are the only
        // touches.
        events->readInput = false;
        // Colour-all changes where a dropped colour goes, so it starts from a known value instead
        // of its default.
        Prefs::Set(PrefName::CustomizeSnakeColorAll, false);
        AnalyticsUtils::ClearSentEvents();
    }
    // The order matters: menus go first, while the user, services and descriptions they use still
    // exist. The user goes before the database its items were described by, and the preferences
    // are detached last.
    ~SnakeCustomizeMenuTest() override {
        for (MenuBase* open : MenuBase::OpenMenus()) engine::DestroyImmediate(&open->gameObject());
        // Replaces the hooks with defaults, which drops lambdas that capture this fixture or the
        // locals of a finished test.
        SnakeCustomizeServices::Get() = SnakeCustomizeServices{};
        IItemValidationService::SetCurrent(nullptr);
        AnalyticsUtils::ClearSentEvents();
        user.reset();
        DescriptionDatabase::SetInstance(nullptr);
        Prefs::Attach(nullptr);
    }

    // The reference points into the current database and ends with it. Each test loads its own
    // copy from the file.
    static const SnakeSkinItemDescription& Skin() {
        return *DescriptionDatabase::instance().FindDescription<SnakeSkinItemDescription>(SKIN);
    }
    // Looks the item up on each call, so a check after saving reads the user's current item and
    // not a copy taken earlier.
    SnakeSkinItem& Item() { return *user->FindOrCreateItem<SnakeSkinItem>(Skin()); }
    void Own(int id) { user->AddItem(*FindItemDescription(id), 1); }

    // The item's look before the menu opens: segments from the head, each "id/colour".
    void Wear(int head, int tail, std::vector<SnakeSkinSegment> segments) {
        // Writes straight to the item without the validation service, so nothing is recorded as a
        // save and even an id with no description, such as 99999, can be worn.
        Item().headColorId = head;
        Item().tailColorId = tail;
        Item().segments = std::move(segments);
    }

    void Open() {
        menu = SnakeCustomizeMenu::Create(Skin(), nullptr);
        // A fatal assertion leaves only this helper, not the test that called it. That is why
        // callers wrap Open in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(menu, nullptr);
        // Set before the first frame, so that layout and touch positions do not depend on the
        // machine's window.
        menu->gameObject().GetComponent<engine::Canvas>()->screenSizeOverride = {1280, 720};
        Frame();
        Frame();
    }
    void Frame() {
        // Layout follows the step, so rectangles read after a Frame already include what the step
        // changed.
        engine.Step(1.0f / 30.0f);
        engine::EventSystem::LayoutCanvases();
    }

    // The strip as "T W H" / "T g S10421 g H": tail, wide and narrow gaps, segments, head.
    std::string Strip() const {
        // The type decides first: segment, then gap, whose width is read from its object name.
        // What remains is an end piece, the tail if it is the first entry and the head otherwise.
        std::string out;
        for (SnakeCustomizeEditEntry* e : menu->EditEntries()) {
            std::string part = "?";
            if (auto* s = dynamic_cast<SnakeCustomizeSegmentEditEntry*>(e))
                part = "S" + std::to_string(s->segmentDescription->id);
            else if (dynamic_cast<SnakeCustomizeEmptyEditEntry*>(e))
                part = e->gameObject().name().find("Big") != std::string::npos ? "W" : "g";
            else if (e == menu->EditEntries().front())
                part = "T";
            else
                part = "H";
            out += (out.empty() ? "" : " ") + part;
        }
        return out;
    }
    // Colour ids of tail, segments and head, in strip order.
    std::vector<int> Colours() const {
        // Gaps carry no colour and are skipped, so positions here differ from strip positions. In
        // "T g S g S g H" the first segment is entry 2 of the strip but element 1 of this list.
        std::vector<int> out;
        for (SnakeCustomizeEditEntry* e : menu->EditEntries())
            if (dynamic_cast<SnakeCustomizeEmptyEditEntry*>(e) == nullptr) out.push_back(menu->GetEditEntryColorId(*e));
        return out;
    }

    // Reads the rectangle of the last layout, so a change to the strip needs a Frame before this
    // is right.
    static glm::vec2 Centre(engine::Component* c) { return engine::RectOf(c->gameObject()).screenRect().center(); }
    // The index counts gaps too: 0 is the tail, 1 the gap next to it, 2 the first segment. Past
    // the end, at() throws, which fails the test.
    SnakeCustomizeEditEntry* At(std::size_t index) const { return menu->EditEntries().at(index); }

    // Inactive children are searched as well, so a control can be found while its panel is hidden.
    // The first match wins, and an unknown name gives null.
    engine::GameObject* Find(const std::string& name) const {
        for (engine::RectTransform* r : menu->gameObject().GetComponentsInChildren<engine::RectTransform>(true))
            if (r->gameObject().name() == name) return &r->gameObject();
        return nullptr;
    }
    void ShowColours() {
        // Switches the tab through its toggle, then runs two frames so that entries can be located
        // and touched.
        Find("ColorsTab")->GetComponent<engine::Toggle>()->SetIsOn(true);
        Frame();
        Frame();
    }
    template <class Panel>
    Panel* List() const {
        return menu->gameObject().GetComponentInChildren<Panel>();
    }
    // Null when no panel found lists the part, which DragPart reports as a failure before it would
    // be used.
    SnakeCustomizeShopEntry* ShopEntry(int partId) const {
        for (SnakeCustomizeShopPanel* panel : menu->gameObject().GetComponentsInChildren<SnakeCustomizeShopPanel>())
            for (SnakeCustomizeShopEntry* e : panel->Entries())
                if (e->part->id == partId) return e;
        return nullptr;
    }

    // A touch pressed at `from`, lifted 60 upwards (a lift), then moved to where `to` says once
    // the strip has settled, and let go there.
    void Drag(glm::vec2 from, const std::function<glm::vec2()>& to) {
        events->PointerDown(0, from);
        // The upward movement is what counts as a lift. The same distance sideways would scroll
        // instead.
        events->PointerMove(0, from + glm::vec2{0.0f, 30.0f});
        events->PointerMove(0, from + glm::vec2{0.0f, 60.0f});
        Frame();
        Frame();
        // Asked for only now because picking up a segment changes the strip: entries shift and the
        // remove area appears. A position taken before the touch could belong to another entry.
        const glm::vec2 target = to();
        events->PointerMove(0, target);
        events->PointerUp(0, target);
        Frame();
        Frame();
    }
    void DragPart(int partId, const std::function<glm::vec2()>& to) {
        // The entry has to be in a list that is showing, so colours need ShowColours first.
        SnakeCustomizeShopEntry* entry = ShopEntry(partId);
        ASSERT_NE(entry, nullptr) << partId;
        Drag(Centre(entry), to);
    }
    std::function<glm::vec2()> Entry(std::size_t index) {
        // The index is resolved when Drag calls this, so it refers to the strip as it stands with
        // the segment already lifted out.
        return [this, index] { return Centre(At(index)); };
    }
    std::function<glm::vec2()> RemoveArea() {
        // The panel is inactive outside a drag, hence its centre is read during one.
        return [this] { return Centre(menu->removePanel); };
    }
    std::function<glm::vec2()> Nowhere() {
        // Near a corner of the 1280 x 720 screen set in Open, away from the strip and the remove
        // area.
        return [] { return glm::vec2{1270.0f, 700.0f}; };
    }
};

// The item lists segments from the head, the strip from the tail. In the second case Spike is
// first in the item and so stands next to the head, with Fin beside the tail. The tail id 99999
// has no description and comes out as white.
TEST_F(SnakeCustomizeMenuTest, TheStripIsBuiltFromTheItemTailFirstWithUnknownColoursInTheDefault) {
    struct Case {
        std::vector<SnakeSkinSegment> segments;
        int head, tail;
        std::string strip;
        std::vector<int> colours;
    } cases[] = {
        {{}, GREEN, BLUE, "T W H", {BLUE, GREEN}},
        {{{GOLD, SPIKE}, {GREEN, FIN}}, WHITE, 99999, "T g S10422 g S10421 g H", {WHITE, GREEN, GOLD, WHITE}},
    };
    for (const Case& c : cases) {
        Wear(c.head, c.tail, c.segments);
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(Strip(), c.strip);
        EXPECT_EQ(Colours(), c.colours);
        // The strip is built when a menu opens, so each case needs a new menu to see the newly
        // worn look.
        engine::DestroyImmediate(&menu->gameObject());
    }
}

// The saved text reads the strip from right to left. When Spike moves beside the tail, the strip
// is Spike, Fin, Plain and the save lists Plain, Fin, Spike, each with the colour it had before. A
// segment from the shop arrives in white.
TEST_F(SnakeCustomizeMenuTest, StripEditsByTouchEndInTheirStripAndSaveHeadFirst) {
    struct Case {
        const char* name;
        std::vector<SnakeSkinSegment> segments;
        // Gets the fixture as an argument, since the table is built before the menu is open and
        // the positions can only be read afterwards.
        std::function<void(SnakeCustomizeMenuTest&)> edit;
        std::string strip;
        std::string saved;
    } cases[] = {
        {"a shop segment dropped on the wide gap",
         {},
         [](SnakeCustomizeMenuTest& t) { t.DragPart(PLAIN, t.Entry(1)); },
         "T g S10420 g H",
         "head=10410 tail=10410 10420/10410"},
        {"a shop segment dropped nowhere",
         {},
         [](SnakeCustomizeMenuTest& t) { t.DragPart(PLAIN, t.Nowhere()); },
         "T W H",
         "head=10410 tail=10410"},
        {"the second of three moved next to the tail",
         {{WHITE, PLAIN}, {GREEN, SPIKE}, {BLUE, FIN}},
         // Strip: T g FIN g SPIKE g PLAIN g H; SPIKE is at 4. Once picked up, its wide gap
         // stands at 3 and the gap next to the tail is still at 1.
         [](SnakeCustomizeMenuTest& t) { t.Drag(Centre(t.At(4)), t.Entry(1)); },
         "T g S10421 g S10422 g S10420 g H",
         "head=10410 tail=10410 10420/10410 10422/10412 10421/10411"},
        {"the only segment dropped on the remove area",
         {{GREEN, SPIKE}},
         [](SnakeCustomizeMenuTest& t) { t.Drag(Centre(t.At(2)), t.RemoveArea()); },
         "T W H",
         "head=10410 tail=10410"},
        {"one of two removed",
         {{GREEN, SPIKE}, {BLUE, FIN}},
         [](SnakeCustomizeMenuTest& t) { t.Drag(Centre(t.At(2)), t.RemoveArea()); },
         "T g S10421 g H",
         "head=10410 tail=10410 10421/10411"},
        {"a picked segment let go nowhere goes back",
         {{GREEN, SPIKE}, {BLUE, FIN}},
         [](SnakeCustomizeMenuTest& t) { t.Drag(Centre(t.At(2)), t.Nowhere()); },
         "T g S10422 g S10421 g H",
         "head=10410 tail=10410 10421/10411 10422/10412"},
        {"a picked segment dropped on its own place goes back",
         {{GREEN, SPIKE}, {BLUE, FIN}},
         [](SnakeCustomizeMenuTest& t) { t.Drag(Centre(t.At(2)), t.Entry(1)); },
         "T g S10422 g S10421 g H",
         "head=10410 tail=10410 10421/10411 10422/10412"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wear(WHITE, WHITE, c.segments);
        ASSERT_NO_FATAL_FAILURE(Open());
        c.edit(*this);
        EXPECT_EQ(Strip(), c.strip);
        // Holds however the drag ended, be it a drop, a removal or a return to the old place. A
        // leftover entry or a visible remove area would disturb the next touch.
        EXPECT_EQ(menu->draggingEntry, nullptr);
        EXPECT_FALSE(menu->removePanel->gameObject().activeSelf());
        // Leaves just the save made by Done to compare, also for edits that changed nothing.
        validation.saves.clear();
        menu->OnDoneClick();
        Frame();
        EXPECT_EQ(validation.saves, std::vector<std::string>{c.saved});
        // Done closes the menu without a question, which also leaves no open menu behind for the
        // next case.
        EXPECT_EQ(MenuBase::OpenMenus().size(), 0u);
    }
}

TEST_F(SnakeCustomizeMenuTest, ADropAtTheSegmentLimitIsTakenAndTheNoticeFollowsTheStrip) {
    // Changes the loaded description itself. This stays within the test because the fixture loads
    // the database anew each time.
    auto& skin = const_cast<SnakeSkinItemDescription&>(Skin());
    skin.maxSegmentCount = 2;
    Wear(WHITE, WHITE, {{WHITE, PLAIN}});
    ASSERT_NO_FATAL_FAILURE(Open());
    auto* segments = List<SnakeCustomizeSegmentPanel>();
    ASSERT_NE(segments, nullptr);
    EXPECT_FALSE(segments->maxPartsPanel->activeSelf());
    // The second segment brings the count to the limit of 2. The notice already shows at the
    // limit, not only above it.
    DragPart(PLAIN, Entry(1));
    EXPECT_EQ(Strip(), "T g S10420 g S10420 g H");
    EXPECT_TRUE(segments->maxPartsPanel->activeSelf());
    // Nothing refuses a segment beyond the limit.
    DragPart(PLAIN, Entry(1));
    EXPECT_EQ(menu->SegmentEntryCount(), 3);
    // Entry 2 is the segment nearest the tail each time, as the strip closes up after a removal.
    // The count goes 3, 2, 1, and at 1 it is below the limit, so the notice goes.
    Drag(Centre(At(2)), RemoveArea());
    Drag(Centre(At(2)), RemoveArea());
    EXPECT_EQ(menu->SegmentEntryCount(), 1);
    EXPECT_FALSE(segments->maxPartsPanel->activeSelf());
}

// The first movement decides between scrolling and lifting. Once the touch has gone 60 sideways,
// moving 80 up no longer picks up the segment, although 60 straight up would have.
TEST_F(SnakeCustomizeMenuTest, ASidewaysDragScrollsTheStripAndNeverPicksTheSegmentUp) {
    Wear(WHITE, WHITE, {{GREEN, SPIKE}});
    ASSERT_NO_FATAL_FAILURE(Open());
    const glm::vec2 from = Centre(At(2));
    events->PointerDown(0, from);
    events->PointerMove(0, from + glm::vec2{60.0f, 0.0f});
    events->PointerMove(0, from + glm::vec2{110.0f, 0.0f});
    events->PointerMove(0, from + glm::vec2{110.0f, 80.0f});
    // Checked before the touch is released, because letting go ends a drag and would hide a
    // segment picked up by mistake.
    EXPECT_EQ(menu->draggingEntry, nullptr);
    events->PointerUp(0, from + glm::vec2{110.0f, 80.0f});
    Frame();
    EXPECT_EQ(Strip(), "T g S10421 g H");
}

TEST_F(SnakeCustomizeMenuTest, ColoursGoOnTheEntryDroppedOnOrEverywhereWithColourAll) {
    // Blue and gold must be owned to be lifted from the list at all. Green is free and needs no
    // such step.
    Own(BLUE);
    Own(GOLD);
    Wear(WHITE, WHITE, {{WHITE, PLAIN}, {WHITE, SPIKE}});
    ASSERT_NO_FATAL_FAILURE(Open());
    ShowColours();
    // While the colours list is shown every gap has the empty look.
    for (SnakeCustomizeEmptyEditEntry* gap : menu->EmptyEditEntries())
        EXPECT_EQ(gap->look(), SnakeCustomizeEmptyEditEntry::Look::Empty);
    // Entry 2 is Spike, the segment beside the tail, so the second colour in strip order changes
    // and the other three stay white.
    DragPart(GREEN, Entry(2));
    EXPECT_EQ(Colours(), (std::vector<int>{WHITE, GREEN, WHITE, WHITE}));
    // A colour cannot land on a gap: the drop falls through and nothing changes.
    DragPart(BLUE, Entry(1));
    EXPECT_EQ(Colours(), (std::vector<int>{WHITE, GREEN, WHITE, WHITE}));
    Prefs::Set(PrefName::CustomizeSnakeColorAll, true);
    // Dropped on Plain alone, yet the tail, both segments and the head all turn gold. The setting
    // was changed with the menu open, so it takes effect without reopening.
    DragPart(GOLD, Entry(4));
    EXPECT_EQ(Colours(), (std::vector<int>{GOLD, GOLD, GOLD, GOLD}));
    EXPECT_EQ(Strip(), "T g S10421 g S10420 g H");
}

// Free parts do not count as owned here: Plain and green can be used by hand, but the draw ignores
// them.
TEST_F(SnakeCustomizeMenuTest, RandomisingDrawsOnlyFromOwnedPartsAndDoesNothingWithNone) {
    Wear(GREEN, GREEN, {{GREEN, PLAIN}});
    ASSERT_NO_FATAL_FAILURE(Open());
    // Nothing owned: neither list changes anything, nor counts.
    menu->RandomizeSegments();
    menu->RandomizeColors();
    EXPECT_EQ(Strip(), "T g S10420 g H");
    EXPECT_EQ(Colours(), (std::vector<int>{GREEN, GREEN, GREEN}));
    EXPECT_EQ(menu->randomizedSegments, 0);
    EXPECT_EQ(menu->randomizedColors, 0);
    EXPECT_FALSE(menu->IsModified());

    // With one owned part of each kind the draw has a single candidate, so the result is certain
    // and only the number of segments is left to chance.
    Own(FIN);
    Own(BLUE);
    // Several rounds, because the count is random and a single draw would say little about its
    // range of 1 to 7.
    for (int round = 0; round < 8; ++round) {
        menu->OnRandomizeClick();  // the segments tab is on
        Frame();
        const int count = menu->SegmentEntryCount();
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 7);
        for (SnakeCustomizeEditEntry* e : menu->EditEntries()) {
            if (auto* s = dynamic_cast<SnakeCustomizeSegmentEditEntry*>(e)) {
                EXPECT_EQ(s->segmentDescription->id, FIN);
            }
        }
        // Randomising segments also puts the colours back to white, on the head and tail too,
        // which were green until the first round.
        for (int colour : Colours()) EXPECT_EQ(colour, WHITE);
    }
    // Exactly the eight clicks: the two calls made while nothing was owned are not in the count.
    EXPECT_EQ(menu->randomizedSegments, 8);
    ShowColours();
    // The same button now draws colours, because the tab that is on chooses what it randomises.
    menu->OnRandomizeClick();
    for (int colour : Colours()) EXPECT_EQ(colour, BLUE);
    EXPECT_EQ(menu->randomizedColors, 1);
}

TEST_F(SnakeCustomizeMenuTest, ResetLeavesTheBareSnakeAndReAddingTheSavedLookIsUnchanged) {
    // Spike has a price, so without owning it the drag at the end could not lift it.
    Own(SPIKE);
    Wear(WHITE, WHITE, {{WHITE, SPIKE}});
    ASSERT_NO_FATAL_FAILURE(Open());
    int resets = 0;
    auto heard = menu->ResetSnakeEvent.Subscribe([&] { ++resets; });
    menu->OnResetClick();
    // OnResetClick hands nothing back, so the question it opens is found among the open menus.
    ConfirmMenu* confirm = nullptr;
    for (MenuBase* open : MenuBase::OpenMenus())
        if (auto* c = open->gameObject().GetComponent<ConfirmMenu>()) confirm = c;
    ASSERT_NE(confirm, nullptr);
    // The customise menu stays visible behind the question.
    EXPECT_FALSE(menu->gameObject().GetComponent<MenuBase>()->hidden());
    confirm->OnConfirmClick();
    Frame();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Strip(), "T W H");
    EXPECT_EQ(Colours(), (std::vector<int>{WHITE, WHITE}));
    EXPECT_TRUE(menu->IsModified());
    // The dropped Spike comes in white, which matches the worn look exactly. IsModified therefore
    // compares looks and does not remember that edits were made.
    DragPart(SPIKE, Entry(1));
    EXPECT_FALSE(menu->IsModified());
    // Neither the reset nor the new segment reaches the validation service before the player is
    // done.
    EXPECT_TRUE(validation.saves.empty());
}

// Back closes at once when nothing changed and otherwise asks first. Confirm saves and leaves,
// cancel leaves without saving, and in both cases no menu stays open.
TEST_F(SnakeCustomizeMenuTest, LeavingAsksOnlyAfterChangesAndEachAnswerDoesWhatItSays) {
    Own(BLUE);
    struct Case {
        const char* name;
        bool change;
        int answer;  // 0 none, 1 confirm, 2 cancel
        std::size_t saves;
    } cases[] = {
        {"unchanged", false, 0, 0},
        {"changed then saved", true, 1, 1},
        {"changed then discarded", true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Worn again for each case, since the saved case leaves the item blue.
        Wear(WHITE, WHITE, {{WHITE, SPIKE}});
        validation.saves.clear();
        ASSERT_NO_FATAL_FAILURE(Open());
        if (c.change) {
            ShowColours();
            // Blue is the only owned colour, so this is sure to turn the white snake blue and
            // count as a change.
            menu->OnRandomizeClick();
        }
        menu->OnBackClick();
        Frame();
        ConfirmMenu* confirm = nullptr;
        for (MenuBase* open : MenuBase::OpenMenus())
            if (auto* found = open->gameObject().GetComponent<ConfirmMenu>()) confirm = found;
        EXPECT_EQ(confirm != nullptr, c.answer != 0);
        if (confirm != nullptr) (c.answer == 1 ? confirm->OnConfirmClick() : confirm->OnCancelClick());
        Frame();
        EXPECT_EQ(validation.saves.size(), c.saves);
        EXPECT_EQ(MenuBase::OpenMenus().size(), 0u);
        // The validation fake only records, so a blue head here means that the menu wrote the item
        // itself. After a discard the item is still white, which shows that edits stay in the menu
        // until they are saved.
        EXPECT_EQ(Item().headColorId, c.saves == 1 ? BLUE : WHITE);
    }
}

// Unlike Back, Done saves even when nothing was changed.
TEST_F(SnakeCustomizeMenuTest, DoneAlwaysSavesOnceAndReportsAtMostTwentySegments) {
    std::vector<SnakeSkinSegment> many(22, SnakeSkinSegment{GREEN, SPIKE});
    // The segment next to the head differs from the rest, so the report shows from which end it
    // numbers: snake1 is the one at the head.
    many[0] = {BLUE, FIN};
    Wear(GOLD, WHITE, many);
    ASSERT_NO_FATAL_FAILURE(Open());
    menu->OnDoneClick();
    Frame();
    ASSERT_EQ(validation.saves.size(), 1u);
    const SentAnalyticsEvent* exit = nullptr;
    for (const SentAnalyticsEvent& e : AnalyticsUtils::sentEvents())
        if (e.name == "customiseSnakeExit") exit = &e;
    ASSERT_NE(exit, nullptr);
    const auto& p = exit->parameters;
    EXPECT_EQ(p.at("snakeType"), "Classic");
    EXPECT_EQ(p.at("snakeHeadColour"), "Gold");
    EXPECT_EQ(p.at("snakeTailColour"), "White");
    EXPECT_EQ(p.at("snake1Type"), "Fin");
    EXPECT_EQ(p.at("snake1Colour"), "Blue");
    EXPECT_EQ(p.at("snake20Type"), "Spike");
    // Only the report is cut at twenty. The item keeps its 22 segments, as the last check shows.
    EXPECT_EQ(p.count("snake21Type"), 0u);
    EXPECT_EQ(p.at("randomiseUsed"), "0");
    EXPECT_EQ(p.at("colourAllUsed"), "0");
    EXPECT_EQ(Item().segments.size(), 22u);
}

// The exit report is a product event whose counts are numbers, its parameters in the order
// the menu names them.
TEST_F(SnakeCustomizeMenuTest, TheExitReportIsAProductEventWithTheRandomiseCountsAsIntegers) {
    // Has no platforms, so the event passes through the suite and its sending hook without being
    // delivered anywhere.
    AnalyticsSuite suite(std::vector<std::unique_ptr<IAnalyticsPlatform>>(), "1.0");
    bool product = false;
    std::vector<std::string> keys;
    AnalyticsEvent::Value randomise, colourAll;
    // The event is only borrowed for the call, so its kind, keys and values are copied out here
    // and checked once the menu is done.
    engine::Subscription sending = AnalyticsSuite::AnalyticsEventSendingEvent.Subscribe([&](AnalyticsEvent& e) {
        if (e.eventName != AnalyticsEventName::customiseSnakeExit) return;
        product = dynamic_cast<DeltaDnaAnalyticsEvent*>(&e) != nullptr;
        for (const auto& [key, value] : e.parameters()) keys.emplace_back(engine::EnumName(key));
        randomise = e.GetParam(AnalyticsEventParameter::randomiseUsed);
        colourAll = e.GetParam(AnalyticsEventParameter::colourAllUsed);
    });
    // One owned part of each kind is needed, as randomising with none is not counted.
    Own(FIN);
    Own(BLUE);
    Wear(GOLD, WHITE, {{GREEN, PLAIN}});
    ASSERT_NO_FATAL_FAILURE(Open());
    menu->OnRandomizeClick();  // the segments tab is on
    menu->OnRandomizeClick();
    ShowColours();
    menu->OnRandomizeClick();
    menu->OnDoneClick();
    Frame();
    EXPECT_TRUE(product);
    // Three keys for the snake, two for each segment and three at the end make 8 with a single
    // segment. The random strip may hold more, so only the first five and last three are compared.
    ASSERT_GE(keys.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 5),
              (std::vector<std::string>{"snakeType", "snakeHeadColour", "snakeTailColour", "snake1Type", "snake1Colour"}));
    EXPECT_EQ(std::vector<std::string>(keys.end() - 3, keys.end()),
              (std::vector<std::string>{"randomiseUsed", "colourAllUsed", "clientVersion"}));
    ASSERT_TRUE(randomise.IsInt() && colourAll.IsInt());
    // randomiseUsed holds the two segment draws and colourAllUsed the one colour draw, so the
    // latter does not tell whether the colour-all setting was on.
    EXPECT_EQ(randomise.AsInt(), 2);
    EXPECT_EQ(colourAll.AsInt(), 1);
}

TEST_F(SnakeCustomizeMenuTest, ListsPutOwnedPartsFirstAndPricedOnesOpenTheBuyMenu) {
    Own(FIN);
    std::vector<int> asked;
    // Stands in for the buy menu by noting the part asked for. Returning without calling the
    // callback leaves the part unowned.
    SnakeCustomizeServices::Get().openBuyMenu = [&](const SnakeCustomizablePartDescription& part, MenuBase*,
                                                   std::function<void()>) {
        asked.push_back(part.id);
        return true;
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    auto* segments = List<SnakeCustomizeSegmentPanel>();
    ASSERT_TRUE(segments->entriesBuilt());
    std::vector<int> order;
    for (SnakeCustomizeShopEntry* e : segments->Entries()) order.push_back(e->part->id);
    // Plain is free, Fin owned, Spike priced.
    EXPECT_EQ(order, (std::vector<int>{PLAIN, FIN, SPIKE}));
    SnakeCustomizeShopEntry* spike = ShopEntry(SPIKE);
    EXPECT_TRUE(spike->purchasePanel->activeSelf());
    // A priced part cannot be lifted: the touch scrolls the list.
    DragPart(SPIKE, Entry(1));
    EXPECT_EQ(Strip(), "T W H");
    // A click, unlike a drag, asks to buy the part, and it does so once.
    events->Click(Centre(spike));
    EXPECT_EQ(asked, std::vector<int>{SPIKE});
    // Owned: its tooltip, one at a time, each for two seconds.
    events->Click(Centre(ShopEntry(FIN)));
    EXPECT_TRUE(ShopEntry(FIN)->toolTip->shown());
    events->Click(Centre(ShopEntry(PLAIN)));
    EXPECT_FALSE(ShopEntry(FIN)->toolTip->shown());
    EXPECT_TRUE(ShopEntry(PLAIN)->toolTip->shown());
    // 70 frames of 1/30 s are about 2.3 s, just past the two seconds a tooltip stays.
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_FALSE(ShopEntry(PLAIN)->toolTip->shown());
    // Bought: the price goes and the entry joins the unlocked ones, in card order.
    Own(SPIKE);
    // No Frame runs after the purchase, so the open list must react to the new item directly. The
    // entry pointer taken earlier is still used: the entry is moved, not built again.
    EXPECT_FALSE(spike->purchasePanel->activeSelf());
    order.clear();
    for (SnakeCustomizeShopEntry* e : segments->Entries()) order.push_back(e->part->id);
    EXPECT_EQ(order, (std::vector<int>{PLAIN, SPIKE, FIN}));
}

TEST_F(SnakeCustomizeMenuTest, PartsOfALaterSeasonAreListedOnlyWhenFreeOrOwned) {
    // Every colour but white and green (free) belongs to a season not yet begun; gold is owned.
    SnakeCustomizeServices::Get().isCurrentOrPastSeason = [](const SnakeCustomizablePartDescription&) { return false; };
    Own(GOLD);
    ASSERT_NO_FATAL_FAILURE(Open());
    ShowColours();
    std::vector<int> listed;
    for (SnakeCustomizeShopEntry* e : List<SnakeCustomizeColorPanel>()->Entries()) listed.push_back(e->part->id);
    EXPECT_EQ(listed, (std::vector<int>{WHITE, GREEN, GOLD}));
}

}  // namespace
}  // namespace snake_customize_menu_test
}  // namespace brenmoor
