// The meta-game rows of the debug menu's template, and the add-chest-from-bucket menu's template.
#include <string>

#include "backend/services/IDebugService.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/items/BucketRewards.h"
#include "data/items/ItemDescription.h"
#include "devtools/DebugMenu.h"
#include "devtools/MetaGameDebugEntries.h"
#include "devtools/MetaGameDebugInertEntries.h"
#include "devtools/MetaGameDebugScreens.h"
#include "devtools/MetaGameDebugServices.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "offline/backend/OfflineDebugService.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace meta_game_debug_templates {

// The add-coins and set-coins rows both look up this id, so they work on the same item; changing
// it moves both rows together.
constexpr int kCoinsId = 10031;
constexpr int kPromoGemsId = 10030;

// Gives null when no description database exists, so the rows can still be built without one. The
// entries that store the result then hold a null itemDescription.
const ItemDescription* Item(int id) { return DescriptionDatabase::HasInstance() ? FindItemDescription(id) : nullptr; }

// Builds the captioned row and puts the entry component T on that same object. The returned
// pointer is what callers use to fill the entry's fields and what the button handlers capture.
template <class T>
T* Row(engine::GameObject& column, const std::string& name, const std::string& caption) {
    return debug_rows::Row(column, name, caption)->AddComponent<T>();
}

// Goes back from an entry to the object it sits on, so that dropdowns, inputs and buttons made
// afterwards land in the entry's own row.
engine::GameObject& RowOf(engine::Component& row) { return row.gameObject(); }

// The handlers capture the entry pointer by value. They run on a click, long after this function
// has returned, so a capture by reference would point at a local variable that no longer exists.
void ChestAndItemRows(engine::GameObject& column) {
    auto* chest = Row<AddChestDebugEntry>(column, "AddChest", "Add chest");
    chest->chestDropdown = debug_rows::Dropdown(RowOf(*chest), "Chests");
    debug_rows::Button(RowOf(*chest), "Add", "Add", [chest] { chest->OnAddClick(); });

    auto* powerup = Row<AddPowerupDebugEntry>(column, "AddPowerup", "Add power-up");
    powerup->itemDropdown = debug_rows::Dropdown(RowOf(*powerup), "Powerups");
    debug_rows::Button(RowOf(*powerup), "Add", "Add", [powerup] { powerup->OnAddClick(); });

    auto* bucket = Row<AddChestFromBucketEntry>(column, "AddChestFromBucket", "Add chest from bucket");
    if (DescriptionDatabase::HasInstance()) {
        // The predicate skips game modes without bucket rewards, so a mode that is found has a
        // usable chestBucketRewards. With no such mode, the entry's description is set to null
        // instead.
        const auto* mode = DescriptionDatabase::instance().FindDescription<GameModeDescription>(
            [](const GameModeDescription& d) { return d.chestBucketRewards != nullptr; });
        bucket->bucketRewardsItemDescription = mode != nullptr ? mode->chestBucketRewards : nullptr;
    }
    debug_rows::Button(RowOf(*bucket), "Open", "Open", [bucket] { bucket->OnClick(); });

    // Two rows come from one entry type: the first pass, with false, makes AddAllCards, and the
    // second makes AddAllCardsWithInvalidSeason. The flag picks the name and caption and is also
    // stored in the entry, so label and behaviour stay paired.
    for (bool invalid : {false, true}) {
        auto* cards = Row<AddCustomizationItemsDebugEntry>(
            column, invalid ? "AddAllCardsWithInvalidSeason" : "AddAllCards",
            invalid ? "Add every card, placeholder season too" : "Add every card");
        cards->includeInvalidSeason = invalid;
        debug_rows::Button(RowOf(*cards), "Add", "Add", [cards] { cards->OnClick(); });
    }

    // One line of the table below: object name, caption, item id and the amount for one press. The
    // amount also appears as words inside the caption, so a change to count needs the same change
    // in the caption.
    struct Counted {
        const char* name;
        const char* caption;
        int id;
        int count;
    };
    for (const Counted& c : {Counted{"AddCoins", "Add 1000 coins", kCoinsId, 1000},
                             Counted{"AddGems", "Add 100 gems", kPromoGemsId, 100}}) {
        auto* add = Row<AddItemCountDebugEntry>(column, c.name, c.caption);
        // The lookup happens once, while the row is built. A database created later does not fill
        // in a description that came back null here.
        add->itemDescription = Item(c.id);
        add->count = c.count;
        add->currentCountText = debug_rows::Text(RowOf(*add), "Count", "", 120.0f);
        debug_rows::Button(RowOf(*add), "Add", "Add", [add] { add->OnClick(); });
    }

    auto* set = Row<SetItemCountDebugEntry>(column, "SetCoins", "Set coins");
    set->itemDescription = Item(kCoinsId);
    set->currentCountText = debug_rows::Text(RowOf(*set), "Count", "", 120.0f);
    // The field pointer is stored in the entry because OnSetClick takes no argument; the typed
    // value has to be read through the entry.
    set->inputField = debug_rows::Input(RowOf(*set), "Value");
    set->inputField->contentType = engine::InputField::ContentType::IntegerNumber;
    debug_rows::Button(RowOf(*set), "Set", "Set", [set] { set->OnSetClick(); });

    auto* reset = Row<ResetCurrenciesDebugEntry>(column, "ResetCurrencies", "Reset currencies");
    debug_rows::Button(RowOf(*reset), "Reset", "Reset", [reset] { reset->OnClick(); });

    auto* predefined = Row<EmptyPredefinedRewardsBucketDebugEntry>(column, "EmptyPredefinedRewards", "");
    // The label is made as a Text of its own so that the entry holds a pointer to it. No button is
    // created for this row here.
    predefined->text = debug_rows::Text(RowOf(*predefined), "Label", "Empty predefined rewards", 480.0f);
}

void ProgressRows(engine::GameObject& column) {
    auto* mastery = Row<AddSnakeMasteryExpDebugButtonEntry>(column, "AddMasteryExp", "Add 100 mastery experience");
    // Must agree with the 100 in the caption, which is fixed text and not built from this value.
    // This row, too, gets its amount but no button here.
    mastery->exp = 100;
    auto* masteryInput = Row<AddSnakeMasteryExpDebugFromInputEntry>(column, "AddMasteryExpFromInput",
                                                                    "Add mastery experience");
    engine::InputField* amount = debug_rows::Input(RowOf(*masteryInput), "Amount");
    amount->contentType = engine::InputField::ContentType::IntegerNumber;
    // The entry receives the field's text component and not the field itself, so the field has to
    // be created first. The integer content type is set on the field because the entry has no
    // pointer to it.
    masteryInput->countText = amount->textComponent;

    auto* level = Row<SkipToLevelDebugEntry>(column, "SkipToLevel", "Skip to level");
    level->levelInputField = debug_rows::Input(RowOf(*level), "Level");
    // The button is kept in the entry as well as wired to it, which lets the entry reach its own
    // button later. Rows that drop the return value of Button give their entry no such access.
    level->skipButton = debug_rows::Button(RowOf(*level), "Skip", "Skip", [level] { level->OnSkipClick(); });

    auto* pass = Row<BattlePassExperienceDebugEntry>(column, "BattlePassExperience", "Battle pass experience");
    pass->amountInputField = debug_rows::Input(RowOf(*pass), "Amount");
    pass->skipButton = debug_rows::Button(RowOf(*pass), "Add", "Add", [pass] { pass->OnButtonClick(); });

    auto* task = Row<ProgressTaskDebugEntry>(column, "ProgressTask", "Progress task");
    task->slotDropdown = debug_rows::Dropdown(RowOf(*task), "Slots", 200.0f);
    debug_rows::Button(RowOf(*task), "Progress", "Progress", [task] { task->OnProgressClick(); });

    auto* weekly = Row<WeeklyChallengeAddPointsDebugEntry>(column, "WeeklyChallengePoints", "Add 100 challenge points");
    // The same pairing as for mastery: the 100 points are stated here and again in the caption.
    weekly->points = 100;
    debug_rows::Button(RowOf(*weekly), "Add", "Add", [weekly] { weekly->OnClick(); });

    auto* modes = Row<UnlockAllGameModesDebugEntry>(column, "UnlockAllGameModes", "Unlock every game mode");
    debug_rows::Button(RowOf(*modes), "Unlock", "Unlock", [modes] { modes->OnClick(); });

    // The three achievement rows have the same shape and each has its own dropdown, so a group
    // chosen in one does not carry over to the others. All three buttons call a method named
    // OnCompleteClick; what differs is the entry type behind it.
    auto* complete = Row<CompleteAchievementDebugEntry>(column, "CompleteAchievement", "Complete achievement");
    complete->achievementGroupDropdown = debug_rows::Dropdown(RowOf(*complete), "Groups");
    debug_rows::Button(RowOf(*complete), "Complete", "Complete", [complete] { complete->OnCompleteClick(); });
    auto* progress = Row<ProgressAchievementDebugEntry>(column, "ProgressAchievement", "Progress achievement");
    progress->achievementGroupDropdown = debug_rows::Dropdown(RowOf(*progress), "Groups");
    debug_rows::Button(RowOf(*progress), "Progress", "Progress", [progress] { progress->OnCompleteClick(); });
    auto* resetAchievement = Row<ResetAchievementDebugEntry>(column, "ResetAchievement", "Reset achievement");
    resetAchievement->achievementGroupDropdown = debug_rows::Dropdown(RowOf(*resetAchievement), "Groups");
    debug_rows::Button(RowOf(*resetAchievement), "Reset", "Reset",
                       [resetAchievement] { resetAchievement->OnCompleteClick(); });
}

void CounterRows(engine::GameObject& column) {
    // Ties a row's object name and label to the game mode it counts for. A further mode needs one
    // more line in the list below and no other code.
    struct ModeRow {
        const char* name;
        const char* label;
        GameMode mode;
    };
    for (const ModeRow& m : {ModeRow{"GamesPlayedEndless", "Endless matches played", GameMode::EndlessMode},
                          ModeRow{"GamesPlayedDeathMatch", "DeathMatch matches played", GameMode::DeathMatch},
                          ModeRow{"GamesPlayedDaruzIdezaz", "DaruzIdezaz matches played", GameMode::DaruzIdezaz}}) {
        auto* played = Row<GamesPlayedDebugEntry>(column, m.name, "");
        played->gameMode = m.mode;
        // One match for each press, as the button's "Add 1" says; the two have to be changed
        // together.
        played->count = 1;
        played->text = debug_rows::Text(RowOf(*played), "Label", m.label, 480.0f);
        debug_rows::Button(RowOf(*played), "Add", "Add 1", [played] { played->OnClick(); });
    }

    auto* today = Row<GamesPlayedTodayDebugEntry>(column, "GamesPlayedToday", "");
    // The label states this amount as well. The row has no button of its own here, and its label
    // tells the user to press it.
    today->count = 1;
    today->text = debug_rows::Text(RowOf(*today), "Label", "Matches played today (press to add 1)", 560.0f);
    // The returned entry is dropped because nothing has to be filled in or wired for it here.
    Row<ResetGamesPlayedTodayDebugEntry>(column, "ResetGamesPlayedToday", "Reset matches played today (press)");

    auto* offset = Row<OffsetGameTimeDebugEntry>(column, "OffsetGameTime", "Game time +1 hour");
    // The offset is in seconds: 3600 is the one hour named in the caption.
    offset->secondsTimeOffset = 3600.0f;
    debug_rows::Button(RowOf(*offset), "Offset", "Offset", [offset] { offset->OnClick(); });
    auto* resetOffset = Row<ResetGameTimeOffsetDebugEntry>(column, "ResetGameTimeOffset", "Reset game time");
    debug_rows::Button(RowOf(*resetOffset), "Reset", "Reset", [resetOffset] { resetOffset->OnClick(); });
}

void ShopRows(engine::GameObject& column) {
    auto* offer = Row<ForceTargetedOfferDebugEntry>(column, "ForceTargetedOffer", "Targeted offer id");
    offer->shopOfferInputField = debug_rows::Input(RowOf(*offer), "OfferId");
    offer->skipButton = debug_rows::Button(RowOf(*offer), "Start", "Start", [offer] { offer->OnSkipClick(); });
    // The text is assigned after the button has been wired. That order works because the handler
    // goes through the entry pointer when it is clicked, and by then this field is set.
    offer->feedbackText = debug_rows::Text(RowOf(*offer), "Feedback", "", 300.0f);

    auto* clear = Row<ClearTargetedOfferDebugEntry>(column, "ClearTargetedOffer", "Clear targeted offer");
    debug_rows::Button(RowOf(*clear), "Clear", "Clear", [clear] { clear->OnClick(); });
    clear->feedbackText = debug_rows::Text(RowOf(*clear), "Feedback", "", 300.0f);

    auto* gift = Row<PromoGiftDebugEntry>(column, "PromoGift", "Promo gift");
    gift->promoGiftsDropdown = debug_rows::Dropdown(RowOf(*gift), "PromoGifts");
    debug_rows::Button(RowOf(*gift), "Give", "Give", [gift] { gift->OnCompleteClick(); });

    auto* vip = Row<ShowVipGiftDebugEntry>(column, "ShowVipGift", "VIP gift");
    debug_rows::Button(RowOf(*vip), "Show", "Show", [vip] { vip->OnClick(); });

    auto* fan = Row<MarkFanVipDebugEntry>(column, "MarkFanVip", "Fan VIP");
    // The row has two halves, one for marking and one for removing, each under its own container
    // that the entry can reach. Widgets have to be put in the matching container and not in the
    // row, or they would not belong to either half.
    fan->markContainer = dialog_look::Child(RowOf(*fan), "Mark");
    // This container holds two widgets, the dropdown and the button, so it gets a layout to set
    // them side by side. The other container holds a single button and needs none.
    fan->markContainer->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 10.0f;
    fan->tierDropdown = debug_rows::Dropdown(*fan->markContainer, "Tiers", 200.0f);
    debug_rows::Button(*fan->markContainer, "Mark", "Mark", [fan] { fan->OnCompleteClick(); });
    fan->removeContainer = dialog_look::Child(RowOf(*fan), "Remove");
    // Both buttons call the same method without an argument, so the click itself does not tell
    // marking from removing. The entry has to work that out from its own state.
    debug_rows::Button(*fan->removeContainer, "Remove", "Remove", [fan] { fan->OnCompleteClick(); });

    auto* piggy = Row<SimulateResetPiggyBankDebugEntry>(column, "ResetPiggyBank", "Piggy bank period");
    debug_rows::Button(RowOf(*piggy), "Reset", "Reset", [piggy] { piggy->OnClick(); });

    auto* tapjoy = Row<GrantTapJoyRewardDebugEntry>(column, "GrantOfferwallReward", "Offerwall reward");
    tapjoy->inputField = debug_rows::Input(RowOf(*tapjoy), "Amount");
    debug_rows::Button(RowOf(*tapjoy), "Grant", "Grant", [tapjoy] { tapjoy->OnClick(); });

    auto* message = Row<SendGiftMessageDebugEntry>(column, "SendGiftMessage", "Gift message");
    message->message = debug_rows::Input(RowOf(*message), "Message", 300.0f);
    debug_rows::Button(RowOf(*message), "Send", "Send", [message] { message->OnSendClick(); });

    auto* interstitials = Row<ToggleForceInterstitialsDebugEntry>(column, "ForceInterstitials", "Force interstitials");
    // No callback is passed here; the entry gets the toggle and has to read or watch it itself.
    interstitials->toggle = debug_rows::Toggle(RowOf(*interstitials), "Toggle");
    auto* rate = Row<ShowRateAppDebugEntry>(column, "ShowRateApp", "Rate the app");
    debug_rows::Button(RowOf(*rate), "Show", "Show", [rate] { rate->OnClick(); });
    auto* news = Row<AddNewWithYoutubeVideoDebugEntry>(column, "AddNewsWithVideo", "News with a video");
    debug_rows::Button(RowOf(*news), "Add", "Add", [news] { news->OnClick(); });
}

// Short form for entries that need one button and no fields. T must have an OnClick that can be
// called without arguments, or the instantiation fails to compile. The entry is not returned, so
// rows with inputs, feedback texts or a differently named handler are written out by hand.
template <class T>
void ClickRow(engine::GameObject& column, const std::string& name, const std::string& caption) {
    auto* row = Row<T>(column, name, caption);
    debug_rows::Button(RowOf(*row), "Go", "Go", [row] { row->OnClick(); });
}

void ToolRows(engine::GameObject& column) {
    ClickRow<ShowServerErrorReloadMenuDebugEntry>(column, "ShowServerErrorReloadMenu", "Server error dialog");
    ClickRow<ShowServerMaintenanceMenuDebugEntry>(column, "ShowServerMaintenanceMenu", "Maintenance dialog");
    ClickRow<ShowSessionInvalidMenuDebugEntry>(column, "ShowSessionInvalidMenu", "Session invalid dialog");
    ClickRow<ShowSaveDataCorruptionMenuDebugEntry>(column, "ShowSaveDataCorruptionMenu", "Damaged save dialog");
    auto* update = Row<ShowUpdateGameMenuDebugEntry>(column, "ShowUpdateGameMenu", "Update dialog");
    debug_rows::Button(RowOf(*update), "Show", "Show", [update] { update->OnShowMenuClick(); });
    auto* version = Row<SetRecommendedClientVersionDebugEntry>(column, "SetRecommendedVersion", "Recommended version");
    version->versionInput = debug_rows::Input(RowOf(*version), "Version");
    // Two buttons share this row with an input, so each is given an explicit width of 100 and not
    // the default.
    debug_rows::Button(RowOf(*version), "Set", "Set", [version] { version->OnSetClick(); }, 100.0f);
    debug_rows::Button(RowOf(*version), "Reset", "Reset", [version] { version->OnResetClick(); }, 100.0f);

    ClickRow<AdProvidersInfoDebugEntry>(column, "AdProvidersInfo", "Ad providers");
    auto* privacy = Row<AdPrivacyInfoDebugEntry>(column, "AdPrivacyInfo", "Ad privacy");
    debug_rows::Button(RowOf(*privacy), "Show", "Show", [privacy] { privacy->OnClick(); });
    // The feedback texts are the reason this row does not use ClickRow: the entry needs pointers
    // to both of them.
    privacy->feedback1 = debug_rows::Text(RowOf(*privacy), "Feedback1", "", 200.0f);
    privacy->feedback2 = debug_rows::Text(RowOf(*privacy), "Feedback2", "", 200.0f);
    auto* idfa = Row<RequestIdfaDebugEntry>(column, "RequestIdfa", "Advertising id");
    debug_rows::Button(RowOf(*idfa), "Request", "Request", [idfa] { idfa->OnClick(); });
    idfa->feedback = debug_rows::Text(RowOf(*idfa), "Feedback", "", 300.0f);
    ClickRow<GetUserIdInfoDebugEntry>(column, "GetUserIdInfo", "User id");
    ClickRow<GenerateTestCrashDebugEntry>(column, "GenerateTestCrash", "Test crash");
    // The entry type depends on a value known at run time, so Row<T> cannot be used with a single
    // variable. The row and its input are made first, since they are alike, and each branch then
    // adds its own component. The first pass makes ThrowException, the second
    // ThrowLongStacktraceException.
    for (bool longTrace : {false, true}) {
        engine::GameObject* row = debug_rows::Row(column, longTrace ? "ThrowLongStacktraceException" : "ThrowException",
                                                  longTrace ? "Throw (long trace)" : "Throw");
        engine::InputField* input = debug_rows::Input(*row, "Message", 300.0f);
        if (longTrace) {
            auto* entry = row->AddComponent<ThrowLongStacktraceExceptionDebugEntry>();
            entry->messageInputField = input;
            debug_rows::Button(*row, "Throw", "Throw", [entry] { entry->OnClick(); });
        } else {
            auto* entry = row->AddComponent<ThrowExceptionDebugEntry>();
            entry->messageInputField = input;
            debug_rows::Button(*row, "Throw", "Throw", [entry] { entry->OnClick(); });
        }
    }
    ClickRow<DeleteAllPreferencesDebugEntry>(column, "DeleteAllPreferences", "Delete every preference");
    ClickRow<FakeAssetDownloadDebugEntry>(column, "FakeAssetDownload", "Fake asset download");
    ClickRow<SoftRestartDebugEntry>(column, "SoftRestart", "Soft restart");
    ClickRow<ResetGameDebugEntry>(column, "ResetGame", "Reset game");
}

// Registers one builder for a text cell and one for the whole menu, under the keys that
// AddChestFromBucketMenu defines. The builders receive the root object and capture nothing, so
// they can be kept after this function returns.
void RegisterAddChestFromBucketTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(AddChestFromBucketMenu::CELL_PREFAB, [](engine::GameObject& root) {
        engine::Text* text = dialog_look::Style(root.AddComponent<engine::Text>(), 22.0f, dialog_look::kTextColor,
                                                engine::TextAnchor::MiddleCenter);
        // Cells are plain labels. With this off, the text does not take part in pointer hit tests
        // and cannot catch clicks meant for something else.
        text->raycastTarget = false;
    });
    templates.Register(AddChestFromBucketMenu::PREFAB, [](engine::GameObject& root) {
        // Positions and sizes below are derived from this card size. At 620 high, the title sits
        // at y 270, the grid is 420 high around y -10, and both buttons sit at y -265. Changing
        // the height moves these parts along with the card's edges.
        constexpr glm::vec2 card{900.0f, 620.0f};
        // Has to sit on the same object as the menu component, because the close button looks it
        // up there.
        root.AddComponent<MenuBase>();
        auto* menu = root.AddComponent<AddChestFromBucketMenu>();
        dialog_look::ScaledCanvas(root);
        dialog_look::Card(root, card);
        dialog_look::Label(root, "Title", "", {0.0f, card.y * 0.5f - 40.0f}, {card.x - 80.0f, 50.0f}, 32.0f,
                           dialog_look::kTitleColor)
            ->text = "Chest bucket";
        engine::GameObject* grid = dialog_look::Child(root, "Grid");
        dialog_look::Place(grid, {0.0f, -10.0f}, {card.x - 80.0f, card.y - 200.0f});
        auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
        // Three columns take 800 of the grid's 820 units: (900 - 100) / 3 is about 266.7 for each
        // cell. The 3 here and constraintCount have to match, or the cells no longer fit the
        // width.
        layout->cellSize = {(card.x - 100.0f) / 3.0f, 36.0f};
        layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        layout->constraintCount = 3;
        menu->grid = &grid->transform();
        // The object that comes back has to carry both a Text and a Button: the caption is written
        // through the first, and the second is stored for the menu to use.
        engine::GameObject* add = dialog_look::Button(root, "AddChestsButton", "", [menu] { menu->OnAddChestsClick(); }, true);
        add->GetComponent<engine::Text>()->text = "Add chests";
        menu->addChestsButton = add->GetComponent<engine::Button>();
        // Centred at x -150 and 240 wide, this button ends at -30, while the close button at 150
        // with width 200 begins at 50. That leaves a gap of 80 between them.
        dialog_look::Place(add, {-150.0f, -card.y * 0.5f + 45.0f}, {240.0f, 60.0f});
        engine::GameObject* close = dialog_look::Button(root, "CloseButton", "", [menu] {
            // The MenuBase is looked up when the button is clicked, not when the template is
            // built. If it is missing, the click does nothing.
            if (auto* base = menu->gameObject().GetComponent<MenuBase>()) base->OnBackClick();
        }, false);
        close->GetComponent<engine::Text>()->text = "Close";
        dialog_look::Place(close, {150.0f, -card.y * 0.5f + 45.0f}, {200.0f, 60.0f});
    });
}

}  // namespace meta_game_debug_templates

// The object is created on the first call and lives until the program ends, so references to it
// can be kept.
MetaGameDebugServices& MetaGameDebugServices::Get() {
    static MetaGameDebugServices services;
    return services;
}

// Asks DebugMenuServices again on each call and stores nothing, so the result follows whatever
// service is set there at that moment.
IDebugService* MetaGameDebugServices::DebugService() { return DebugMenuServices::Get().OfflineDebug(); }

// Hands over the builder functions, not finished rows; each one fills the column it is given when
// it is called. A new group needs a builder of the same signature and a line here.
void AddMetaGameDebugRows() {
    using namespace meta_game_debug_templates;
    AddDebugRowGroup("Inventory", ChestAndItemRows);
    AddDebugRowGroup("Progress", ProgressRows);
    AddDebugRowGroup("Counters", CounterRows);
    AddDebugRowGroup("Shop and VIP", ShopRows);
    AddDebugRowGroup("Dialogs and tools", ToolRows);
    // The row groups are added with or without an engine, but the menu's templates are registered
    // only when there is a current one. Called before the engine exists, this function leaves them
    // out.
    if (engine::Engine::HasCurrent()) RegisterAddChestFromBucketTemplates();
}

}  // namespace brenmoor
