#pragma once
// Shows one fixed menu as a step of the application flow: ends when the menu is destroyed.
#include <memory>
#include <string>

#include "core/app/IGameAction.h"

namespace brenmoor {

class ShowFixedMenuGameAction final : public IGameAction {
public:
    explicit ShowFixedMenuGameAction(std::string fixedMenuPrefab) : fixedMenuPrefab_(std::move(fixedMenuPrefab)) {}
    const std::string& fixedMenuPrefab() const { return fixedMenuPrefab_; }
    // Without a menu to show the action ends at once, so that the queue goes on.
    void Start() override;

private:
    std::string fixedMenuPrefab_;
    // The menu may outlive the action; its callback holds only this flag's weak side.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
