#include "match/MatchTemplates.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CameraShake.h"
#include "engine/physics/LayerNames.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/celebrations/CelebrationManager.h"
#include "match/modes/LeaderboardPanelTemplates.h"
#include "presentation/camera/CameraFollowTarget.h"
#include "presentation/camera/GameCameraConfiguration.h"
#include "presentation/level/EndlessLeaderCrown.h"
#include "presentation/snake/ScrollingCombatText.h"
#include "ui/controls/ControlTemplates.h"
#include "ui/controls/DefaultActionControls.h"
#include "ui/hud/IngameUIPanel.h"
#include "ui/match/BadgeTemplates.h"
#include "ui/match/GameNotificationContainer.h"
#include "ui/match/SnakeDeathTypeExplanation.h"
#include "ui/match/SnakeNameBadge.h"

namespace brenmoor {

namespace {

engine::CameraShake* Shake(engine::GameObject& object, glm::vec3 amplitude, float duration) {
    auto* shake = object.AddComponent<engine::CameraShake>();
    shake->amplitude = amplitude;
    shake->duration = duration;
    return shake;
}

}  // namespace

void RegisterMatchTemplates() {
    RegisterControlTemplates();
    auto& templates = engine::Templates::Get();
    templates.Register(MatchTemplates::GAME_CAMERA, [](engine::GameObject& root) {
        auto* follow = root.AddComponent<CameraFollowTarget>();
        AddCameraObstaclesTransparency(root);
        auto* configuration = root.AddComponent<GameCameraConfiguration>();
        // The shakes move the camera itself, under the followed placement.
        engine::GameObject* player = engine::GameObject::Create("PlayerCamera", &root.transform());
        configuration->gameCamera = player->AddComponent<engine::Camera>();
        follow->playerDeadCameraShake = Shake(*player, glm::vec3(0.6f, 0.6f, 0.0f), 0.5f);
        follow->playerKillCameraShake = Shake(*player, glm::vec3(0.3f, 0.3f, 0.0f), 0.25f);
        follow->snakeDeadCameraShake = Shake(*player, glm::vec3(0.2f, 0.2f, 0.0f), 0.3f);
        engine::GameObject* ui = engine::GameObject::Create("UICamera", &root.transform());
        configuration->uiCamera = ui->AddComponent<engine::Camera>();
        configuration->uiCamera->depth = 1.0f;
        configuration->uiCamera->clearFlags = engine::CameraClear::DepthOnly;
        // It draws what lies on the interface layer only: seeing everything, it drew the whole
        // arena a second time over the player's camera, from a place without its shakes.
        configuration->uiCamera->cullingMask = engine::LayerBit(engine::LayerNames::NameToLayer("UI"));
        engine::GameObject* canvas = engine::GameObject::Create("Canvas", &root.transform());
        configuration->canvas = canvas->AddComponent<engine::Canvas>();
        // The HUD's widgets are laid out in units of half the reference screen's: it scales
        // from half that screen, so it shows twice as large as its units, alike on every screen.
        configuration->canvas->referenceResolution = glm::vec2(engine::Screen::kReferenceSize) / 2.0f;
        // Name badges and kill emotes lie under every other widget of the player canvas.
        engine::GameObject* hud = engine::GameObject::Create("IngameUIPanel", &canvas->transform());
        engine::RectOf(*hud).StretchToParent();
        hud->AddComponent<IngameUIPanel>();
        engine::GameObject* playerUI = engine::GameObject::Create("PlayerUI", &canvas->transform());
        configuration->playerUI = &playerUI->transform();
        // Behind every widget: the free screen area the double-tap boost listens on. Then the
        // steering panel, which the controller finds in the player canvas.
        engine::GameObject* lastInput = engine::GameObject::Create("LastInputEventHandler", &playerUI->transform());
        lastInput->AddComponent<engine::RectTransform>()->StretchToParent();
        lastInput->AddComponent<engine::Image>()->color = glm::vec4(0.0f);
        lastInput->AddComponent<LastInputEventHandler>();
        engine::Templates::Get().Instantiate(ControlTemplates::CONTROL_PANEL, &playerUI->transform());
        // The banners' queue and the death explanation, above the steering panel.
        engine::GameObject::Create("GameNotificationContainer", &canvas->transform())
            ->AddComponent<GameNotificationContainer>();
        engine::GameObject* explanation = engine::GameObject::Create("SnakeDeathTypeExplanation", &canvas->transform());
        auto* deathExplanation = explanation->AddComponent<SnakeDeathTypeExplanation>();
        deathExplanation->content = engine::GameObject::Create("Content", &explanation->transform());
        deathExplanation->description =
            engine::GameObject::Create("Description", &deathExplanation->content->transform())->AddComponent<engine::Text>();
        deathExplanation->content->SetActive(false);
        // Pointer and key events reach the widgets through the one event system.
        if (engine::EventSystem::current() == nullptr) canvas->AddComponent<engine::EventSystem>();
    });
    templates.Register(MatchTemplates::LEADER_CROWN, [](engine::GameObject& root) {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddParameter(EndlessLeaderCrown::ACTIVE_ANIMATOR_PARAMETER, engine::AnimatorParameterType::Bool);
        auto* crown = root.AddComponent<EndlessLeaderCrown>();
        crown->animator = root.AddComponent<engine::Animator>(controller);
        // A gold band above the leader's head.
        engine::GameObject* band = engine::GameObject::Create("Crown", &root.transform());
        band->transform().SetLocalPosition(glm::vec3(0.0f, 0.9f, 0.0f));
        band->transform().SetLocalScale(glm::vec3(0.7f, 0.3f, 0.7f));
        auto* renderer = band->AddComponent<engine::MeshRenderer>();
        renderer->mesh = engine::Mesh::Cube(1.0f);
        renderer->material = engine::Material::Make(engine::ShaderKind::Unlit, glm::vec4(1.0f, 0.8f, 0.1f, 1.0f));
    });
    RegisterLeaderboardPanelTemplates();
    templates.Register(CelebrationManager::BADGE_PREFAB_NAME,
                       [](engine::GameObject& root) { root.AddComponent<CelebrationBadge>(); });
    templates.Register(ScrollingCombatTextPool::PREFAB_NAME,
                       [](engine::GameObject& root) { root.AddComponent<ScrollingCombatText>(); });
    RegisterBadgeTemplates();
    // The name badges mark the player who last killed the local player.
    SnakeNameBadge::SetRevengeCheckerResolver(
        [](const CelebrationManager* manager) -> const RevengeCelebrationConditionChecker* {
            return manager->GetCelebrationConditionChecker<RevengeCelebrationConditionChecker>();
        });
}

}  // namespace brenmoor
