// Every object template the shipped database names exists once the application has started,
// and each is the kind of object its record asks for, with something to draw.
#include <set>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "data/saves/Json.h"
#include "engine/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "offline/tutorial/ITutorialScript.h"
#include "presentation/snake/SnakeBodySegment.h"
#include "presentation/snake/SnakeEgg.h"
#include "presentation/snake/SnakeTrailSegment.h"
#include "presentation/snake/SnakeView.h"
#include "presentation/views/FireBallView.h"
#include "presentation/views/KillCoinView.h"
#include "presentation/views/PelletView.h"
#include "presentation/views/PowerUpCritterView.h"

namespace brenmoor::testing {
namespace {

// Walks the shipped database's JSON for strings that begin with "Prefabs/", instantiates the
// template registered under each, and checks the instance by rules chosen from the address's
// prefix. The addresses go into a set, so one that several records name is tested once. Misfit
// answers with a reason as text, or an empty string for a fit, so the test compares with "" and a
// failure prints the reason. Templates are looked up after the main menu is reached, when start-up
// has registered them.
void CollectAddresses(const JsonValue& value, std::set<std::string>& out) {
    if (value.IsString()) {
        // A search that may match at position 0 and nowhere later, so it tests the beginning:
        // "Prefabs/KillCoin" is taken, "Old/Prefabs/KillCoin" is not.
        if (value.AsString().rfind("Prefabs/", 0) == 0) out.insert(value.AsString());
    } else if (value.IsObject()) {
        // Member values are searched and keys are not, so an address used as a record's key is not
        // collected.
        for (const auto& [key, member] : value.AsObject()) CollectAddresses(member, out);
    } else if (value.IsArray()) {
        for (const JsonValue& element : value.AsArray()) CollectAddresses(element, out);
    }
}

// Works on the JSON text rather than on parsed descriptions, so an address counts whichever field
// of whichever record holds it.
std::set<std::string> ShippedAddresses() {
    std::set<std::string> addresses;
    CollectAddresses(Json::Deserialize(ReadSourceFile("assets/BalanceData/DescriptionDatabase.json")), addresses);
    return addresses;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// One renderer, particle system or graphic on the object or beneath it is enough.
bool Draws(engine::GameObject& object) {
    return !object.GetComponentsInChildren<engine::Renderer>(true).empty() ||
           !object.GetComponentsInChildren<engine::ParticleSystem>(true).empty() ||
           !object.GetComponentsInChildren<engine::Graphic>(true).empty();
}

// What the record that names an address expects to find on the instance; empty when it fits.
std::string Misfit(const std::string& address, engine::GameObject& object) {
    if (StartsWith(address, "Prefabs/Tutorial/"))
        return object.GetComponent<ITutorialScript>() != nullptr ? "" : "no tutorial script";
    if (StartsWith(address, "Prefabs/Skins/")) {
        auto* view = object.GetComponent<SnakeView>();
        if (view == nullptr) return "no snake view";
        // Tested before the head is used below, since that check goes through headTransform.
        if (view->headTransform == nullptr || view->headBone == nullptr || view->pelletAnchor == nullptr ||
            view->speedUpTrailContainer == nullptr)
            return "a snake view without head, head bone, mouth or trail container";
        // Searched from the head down, so meshes elsewhere on the skin do not make up for an empty
        // head.
        if (view->headTransform->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true).empty())
            return "a head that draws nothing";
        return "";
    }
    if (StartsWith(address, "Prefabs/Segments/")) {
        auto* segment = object.GetComponent<SnakeBodySegment>();
        if (segment == nullptr) return "no body segment";
        // An empty bone list has to be turned away here, because the loop below would pass it
        // without looking at anything.
        if (segment->bones().empty()) return "a segment without bones";
        for (engine::Transform* bone : segment->bones())
            if (bone->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true).empty())
                return "a bone that draws nothing";
        return "";
    }
    if (StartsWith(address, "Prefabs/Eggs/")) {
        auto* egg = object.GetComponent<SnakeEgg>();
        if (egg == nullptr) return "no egg";
        if (egg->appearAnimations.empty() || egg->idleAnimations.empty() || egg->hatchAnimations.empty())
            return "an egg without its clips";
        return Draws(object) ? "" : "an egg that draws nothing";
    }
    // A speed-up effect's trail; its head effect ("...Head") only has to draw.
    if (StartsWith(address, "Prefabs/SpeedUp/") && address.find("Head") == std::string::npos)
        return object.GetComponent<SnakeTrailSegment>() != nullptr ? "" : "no trail segment";
    if (StartsWith(address, "Prefabs/Pellets/") || StartsWith(address, "Prefabs/DeathPellets/"))
        return object.GetComponent<PelletView>() != nullptr && Draws(object) ? "" : "no drawn pellet view";
    if (StartsWith(address, "Prefabs/Critters/"))
        return object.GetComponent<PowerUpCritterView>() != nullptr && Draws(object) ? "" : "no drawn critter view";
    if (address == "Prefabs/FireBall")
        return object.GetComponent<FireBallView>() != nullptr && Draws(object) ? "" : "no drawn fire ball view";
    if (address == "Prefabs/KillCoin")
        return object.GetComponent<KillCoinView>() != nullptr && Draws(object) ? "" : "no drawn kill coin view";
    // The held power-ups' views draw through the effects they load; the rest are effects.
    if (StartsWith(address, "Prefabs/PowerUps/") && address.find("Disappear") == std::string::npos &&
        address.find("Fired") == std::string::npos && address.find("Field") == std::string::npos &&
        address.find("Figure") == std::string::npos)
        return "";
    // Excused from drawing: for this address it is enough that the template exists and
    // instantiates.
    if (address == "Prefabs/DeathCoins") return "";
    // Addresses that no branch above answered end here, such as a speed-up "Head" effect or a
    // power-up whose name contains "Fired".
    return Draws(object) ? "" : "draws nothing";
}

}  // namespace

TEST_F(Startup, EveryTemplateTheShippedDatabaseNamesIsRegisteredAndFitsItsRecord) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    const std::set<std::string> addresses = ShippedAddresses();
    // Skins, segments, eggs, pellets, critters, power-ups, fire balls, coins and tutorials.
    ASSERT_GE(addresses.size(), 30u);
    engine::Templates& templates = engine::Templates::Get();
    for (const std::string& address : addresses) {
        // The misfit text does not say which template it is about; the trace adds the address to
        // failures in this round.
        SCOPED_TRACE(address);
        // A missing template ends the test, since there is nothing to instantiate, while a misfit
        // below is noted and the loop goes on to the next address.
        ASSERT_TRUE(templates.Contains(address)) << "no template for " << address;
        engine::GameObject* object = templates.TryInstantiate(address);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(Misfit(address, *object), "");
        // No frame runs inside the loop, so the instance is destroyed on the spot rather than left
        // for a later frame.
        engine::DestroyImmediate(object);
    }
}

}  // namespace brenmoor::testing
