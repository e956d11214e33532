#pragma once
// The account decisions in front of the player: the switch offer (with its confirmation when
// the current account would be lost, and the cancel confirmation that keeps it), the new-game
// offer, and the two-step account deletion. Each offer menu ends its game action once the
// player has decided, and also when it is closed any other way, so that the game-action queue
// never stays blocked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/LoginNodes.h"
#include "backend/nodes/UserResultNode.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::engine {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace brenmoor::engine

namespace brenmoor {

class AccountGameAction;
class IAccountManager;
class ILoadingScreen;
class NewGameMenuGameAction;
class SwitchAccountGameAction;

// What the account menus reach of the running application (the root installs it).
struct AccountMenuServices {
    std::function<IAccountManager*()> accountManager;
    std::function<ILoadingScreen*()> loadingScreen;
    static AccountMenuServices& Get();
};

// One other account: its name, coins, cash and how long ago it was played.
class AccountEntry final : public engine::Component {
public:
    engine::Text* nameLabel = nullptr;
    engine::Text* coinsLabel = nullptr;
    engine::Text* cashLabel = nullptr;
    engine::Text* updateTimeLabel = nullptr;
    void SetContent(const OtherAccountResultNode& account);
};

// Marks an icon template with the platform it stands for.
class SocialPlatformIcon final : public engine::Component {
public:
    SocialPlatform socialPlatform = SocialPlatform::Null;
};

// A platform identity: the platform's icon and the player's name on it.
class SocialPlatformEntry final : public engine::Component {
public:
    // An icon template by address, with the platform its SocialPlatformIcon stands for.
    struct IconPrefab {
        SocialPlatform socialPlatform = SocialPlatform::Null;
        std::string address;
    };
    std::vector<IconPrefab> iconPrefabs;
    engine::Text* playerName = nullptr;
    engine::GameObject* iconContainer = nullptr;
    // Without a name the entry is hidden.
    void SetSocialPlatform(SocialPlatform platform, const std::string& name);
};

// Ends an offer's action exactly once: on the decision, or when the menu goes without one.
class AccountOfferMenu : public engine::Component {
public:
    void OnEnable() override;
    void OnDestroy() override;
    IAccountManager* accountManager = nullptr;

protected:
    void Bind(std::shared_ptr<AccountGameAction> action) { action_ = std::move(action); }
    void EndAction();
    // The action goes on to another menu, or a decision ends it later: closing this menu
    // must not end it.
    void Release() { action_.reset(); }
    void Close();
    // Declining a switch to the other account (once per offer): drops the offer, closes this
    // menu, keeps the current account's sign-in and logs out of the other, and ends the action.
    void KeepCurrentAccount(std::shared_ptr<SwitchAccountGameAction>& offer);

private:
    std::shared_ptr<AccountGameAction> action_;
};

class SwitchAccountMenu final : public AccountOfferMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/SwitchAccountMenu";
    engine::Text* subTitle = nullptr;
    SocialPlatformEntry* socialPlatformEntry = nullptr;
    AccountEntry* otherAccountEntry = nullptr;
    std::shared_ptr<SwitchAccountGameAction> switchAccountGameAction;

    static SwitchAccountMenu* Create(std::shared_ptr<SwitchAccountGameAction> action);
    void Show(std::shared_ptr<SwitchAccountGameAction> action);
    void OnYes();
    void OnCancel();
};

class SwitchAccountConfirmMenu final : public AccountOfferMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/SwitchAccountConfirmMenu";
    static constexpr const char* FAILURE_DIALOG = "SwitchAccountFailureDialog";
    engine::Button* confirmButton = nullptr;
    engine::Toggle* warningToggle = nullptr;
    engine::Text* warningLabel = nullptr;
    engine::Text* accountLabel = nullptr;
    OtherAccountResultNode accountNode;
    std::shared_ptr<SwitchAccountGameAction> switchAccountGameAction;
    ILoadingScreen* loadingScreen = nullptr;

    static SwitchAccountConfirmMenu* Create(std::shared_ptr<SwitchAccountGameAction> action);
    void Show(std::shared_ptr<SwitchAccountGameAction> action);
    void OnToggleWarningRead(bool on);
    void OnConfirmButtonClick();
    void OnCancelButtonClick();
};

class SwitchAccountCancelMenu final : public AccountOfferMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/SwitchAccountCancelMenu";
    std::shared_ptr<SwitchAccountGameAction> switchAccountGameAction;

    static SwitchAccountCancelMenu* Create(std::shared_ptr<SwitchAccountGameAction> action);
    void Show(std::shared_ptr<SwitchAccountGameAction> action);
    // Keeps the current account.
    void OnConfirmButtonClick();
};

class NewGameMenu final : public AccountOfferMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/NewGameMenu";
    engine::Text* title = nullptr;
    engine::Text* label = nullptr;
    SocialPlatformEntry* socialPlatformEntry = nullptr;
    std::shared_ptr<NewGameMenuGameAction> newGameMenuGameAction;

    static NewGameMenu* Create(std::shared_ptr<NewGameMenuGameAction> action);
    void Show(std::shared_ptr<NewGameMenuGameAction> action);
    void OnStartNewGame();
    void OnCancel();
};

// A confirmation whose confirm button follows its warning toggle.
class DeleteAccountConfirmation : public engine::Component {
public:
    engine::Button* confirmButton = nullptr;
    engine::Toggle* warningToggle = nullptr;
    void Start() override;
    void OnToggleWarningRead(bool on);
    void OnCancelButtonClick();
    virtual void OnConfirmButtonClick() = 0;

private:
    engine::Subscription toggleChanged_;
};

class DeleteAccountBeginMenu final : public DeleteAccountConfirmation {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/DeleteAccountBeginMenu";
    static DeleteAccountBeginMenu* Create(MenuBase* prevMenu);
    void OnConfirmButtonClick() override;
};

class DeleteAccountMenu final : public DeleteAccountConfirmation {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/DeleteAccountMenu";
    static DeleteAccountMenu* Create(MenuBase* prevMenu);
    // Deactivates the account; the restart follows on success, and on failure the menu stays
    // with its confirm button disabled.
    void OnConfirmButtonClick() override;
};

// The delete entry placed on another menu. It removes its parent object when created, so the
// entry does not stay on screen; a press opens the first deletion step.
class DeleteAccountBeginButton final : public engine::Component {
public:
    void Awake() override;
    void OnButtonClicked();
};

// The offer and deletion templates, drawn with the UI widgets.
void RegisterAccountMenuTemplates();

}  // namespace brenmoor
