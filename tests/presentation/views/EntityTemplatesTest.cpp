#include "presentation/views/EntityTemplates.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/obstacles/MaterialProperties.h"
#include "presentation/snake/ClipAnimation.h"
#include "presentation/snake/SnakeEgg.h"
#include "presentation/snake/SnakeView.h"
#include "presentation/views/DeathCoins.h"
#include "presentation/views/PelletView.h"
#include "support/EngineTestSupport.h"
#include "support/TestPaths.h"

namespace brenmoor {
namespace {

class EntityTemplatesTest : public engine::testing::EngineTest {
protected:
    EntityTemplatesTest() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
            testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json"), &engine.assets()));
    }
    ~EntityTemplatesTest() override { DescriptionDatabase::SetInstance(nullptr); }
};

// Renderers of one template share a material until one takes its own: recolouring that one
// leaves the other's as it was.
void ExpectOwnMaterialLeavesTheOtherAlone(engine::Renderer& mine, const engine::Renderer& other) {
    const glm::vec4 otherColor = other.material->color;
    std::shared_ptr<engine::Material> own = MaterialProperties::GetInstanceMaterial(mine);
    ASSERT_NE(own, nullptr);
    own->color = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_NE(own, other.material);
    EXPECT_EQ(other.material->color, otherColor);
}

TEST_F(EntityTemplatesTest, EveryEntityTemplateTheShippedModesNameIsRegisteredAndPelletIdsFitTheTable) {
    RegisterEntityTemplates();
    auto& templates = engine::Templates::Get();
    std::vector<std::string> addresses;
    for (GameModeDescription& modeRecord : DescriptionDatabase::instance().FindDescriptions<GameModeDescription>()) {
        const GameModeDescription* mode = &modeRecord;
        for (const PelletDescription* pellet : mode->GetPellets()) {
            ASSERT_NE(pellet, nullptr);
            EXPECT_GE(pellet->id, 0);
            EXPECT_LT(pellet->id, 6);
            addresses.insert(addresses.end(), pellet->prefabReferences.begin(), pellet->prefabReferences.end());
        }
        addresses.push_back(mode->snake->deathCoinsPrefabReference);
        for (const PowerUpCritterDescription* critter : mode->powerUpCritters) {
            addresses.push_back(critter->prefabReference);
            addresses.push_back(critter->powerUpDescription->prefabReference);
        }
    }
    for (const std::string& address : addresses) EXPECT_TRUE(templates.Contains(address)) << address;
    engine::GameObject* pellet = templates.Instantiate("Prefabs/Pellets/Pellet");
    EXPECT_NE(pellet->GetComponent<PelletView>(), nullptr);
    engine::GameObject* burst = templates.Instantiate("Prefabs/DeathCoins");
    ASSERT_NE(burst->GetComponent<DeathCoins>(), nullptr);
    EXPECT_TRUE(templates.Contains(burst->GetComponent<DeathCoins>()->coinPrefab));
}

// The pellet templates hand each pellet its parts: the same ones a search of its object would
// find, and one mesh, one material and one pair of clips for every pellet of a template (a
// pellet given a look of its own takes a copy, which leaves the others' as it was). Its audio
// player comes with its first sound, and that one stays its player.
TEST_F(EntityTemplatesTest, APelletFromItsTemplateHoldsItsOwnPartsAndSharesTheTemplatesClips) {
    RegisterEntityTemplates();
    auto& templates = engine::Templates::Get();
    std::vector<PelletView*> views;
    for (const char* address : {"Prefabs/Pellets/Pellet", "Prefabs/Pellets/Pellet", "Prefabs/DeathPellets/Orbs"}) {
        engine::GameObject* pellet = templates.Instantiate(address);
        auto* view = pellet->GetComponent<PelletView>();
        ASSERT_NE(view, nullptr) << address;
        EXPECT_EQ(view->animation, pellet->GetComponentInChildren<ClipAnimation>(true)) << address;
        EXPECT_EQ(view->audioPlayer, nullptr) << address;
        EXPECT_EQ(pellet->GetComponentInChildren<AudioPlayer>(true), nullptr) << address;
        EXPECT_EQ(view->renderers, pellet->GetComponentsInChildren<engine::Renderer>(true)) << address;
        ASSERT_NE(view->animation, nullptr);
        ASSERT_EQ(view->animation->clips.size(), 2u);
        EXPECT_EQ(view->animation->clips[0]->name(), view->appearAnimationName);
        EXPECT_EQ(view->animation->clips[1]->name(), view->defaultAnimationName);
        views.push_back(view);
    }
    EXPECT_EQ(views[0]->animation->clips, views[1]->animation->clips);
    engine::Renderer& firstLook = *views[0]->renderers[0];
    engine::Renderer& secondLook = *views[1]->renderers[0];
    EXPECT_NE(&firstLook, &secondLook);
    EXPECT_EQ(firstLook.material, secondLook.material);
    auto* firstMesh = dynamic_cast<engine::MeshRenderer*>(&firstLook);
    auto* secondMesh = dynamic_cast<engine::MeshRenderer*>(&secondLook);
    ASSERT_NE(firstMesh, nullptr);
    ASSERT_NE(secondMesh, nullptr);
    EXPECT_EQ(firstMesh->mesh, secondMesh->mesh);
    ExpectOwnMaterialLeavesTheOtherAlone(firstLook, secondLook);

    auto clip = std::make_shared<engine::AudioClip>("Appear", 1, 44100, std::vector<float>(441, 0.0f));
    PelletView& sounding = *views[2];
    sounding.PlaySound(clip.get());
    AudioPlayer* player = sounding.audioPlayer;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(&player->gameObject(), &sounding.gameObject());
    ASSERT_NE(player->audioSource(), nullptr);
    EXPECT_EQ(player->audioSource()->clip.get(), clip.get());
    EXPECT_TRUE(player->audioSource()->isPlaying());
    sounding.PlaySound(clip.get());
    EXPECT_EQ(sounding.audioPlayer, player);
    EXPECT_EQ(sounding.gameObject().GetComponents<AudioPlayer>().size(), 1u);
    // A pellet that may not sound (inactive) makes no player for it.
    views[0]->gameObject().SetActive(false);
    views[0]->PlaySound(clip.get());
    EXPECT_EQ(views[0]->audioPlayer, nullptr);
}

// Snakes made from one skin template share its meshes, materials and clips; what one snake
// changes (its head colour, its fade, its egg's shell) must stay its own, and each pick-up
// player must keep a source of its own.
TEST_F(EntityTemplatesTest, SnakesOfOneSkinKeepTheirOwnMaterialsAndPickUpSources) {
    RegisterEntityTemplates();
    auto& templates = engine::Templates::Get();
    SnakeView* first = templates.Instantiate("Prefabs/Skins/Classic")->GetComponent<SnakeView>();
    SnakeView* second = templates.Instantiate("Prefabs/Skins/Classic")->GetComponent<SnakeView>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A skin cloned on its own (the menu's preview) shows its head; one the view factory binds
    // at once is built with it hidden, its parts asleep until the snake is first shown.
    EXPECT_TRUE(first->headTransform->gameObject().activeInHierarchy());
    SnakeView::SetHeadBuiltHidden(true);
    SnakeView* bound = templates.Instantiate("Prefabs/Skins/Classic")->GetComponent<SnakeView>();
    SnakeView::SetHeadBuiltHidden(false);
    EXPECT_FALSE(bound->headTransform->gameObject().activeSelf());
    EXPECT_FALSE(bound->pelletAudioPlayers[0]->isActiveAndEnabled());
    bound->headTransform->gameObject().SetActive(true);
    EXPECT_TRUE(bound->pelletAudioPlayers[0]->isActiveAndEnabled());
    EXPECT_NE(bound->pelletAudioPlayers[0]->audioSource(), nullptr);

    ASSERT_EQ(first->pelletAudioPlayers.size(), static_cast<std::size_t>(SnakeView::PELLET_AUDIO_PLAYER_MAX_COUNT));
    std::vector<const engine::AudioSource*> sources;
    for (AudioPlayer* player : first->pelletAudioPlayers) {
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->audioSource(), nullptr);
        EXPECT_TRUE(player->IsFree());
        EXPECT_EQ(player->transform().parent(), first->headTransform);
        sources.push_back(player->audioSource());
    }
    std::sort(sources.begin(), sources.end());
    EXPECT_EQ(std::adjacent_find(sources.begin(), sources.end()), sources.end());

    ASSERT_EQ(first->fadingRenderersData.size(), 1u);
    ASSERT_EQ(second->fadingRenderersData.size(), 1u);
    engine::Renderer& firstSkull = *first->fadingRenderersData[0].renderer;
    engine::Renderer& secondSkull = *second->fadingRenderersData[0].renderer;
    ExpectOwnMaterialLeavesTheOtherAlone(firstSkull, secondSkull);

    SnakeEgg* egg = templates.Instantiate("Prefabs/Eggs/Classic")->GetComponent<SnakeEgg>();
    SnakeEgg* other = templates.Instantiate("Prefabs/Eggs/Classic")->GetComponent<SnakeEgg>();
    ASSERT_NE(egg, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(egg->materials().size(), 1u);
    ASSERT_EQ(other->materials().size(), 1u);
    EXPECT_NE(egg->materials()[0], other->materials()[0]);
    ASSERT_EQ(egg->appearAnimations.size(), 1u);
    EXPECT_EQ(egg->appearAnimations[0]->length(), 0.4f);
}

}  // namespace
}  // namespace brenmoor
