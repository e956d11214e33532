/*
 * Supplies the create, activate, deactivate and destroy steps that the ObjectPool base asks of
 * each pool. For the pools whose views own a model, creation follows one path: build the model,
 * instantiate the template, find or add the view, place the object where the model is, then move
 * the model into the view. Deactivation resets the state of the last use and switches the object
 * off, so activation has nothing to do but switch it on. Coins of a burst have no model and are
 * handled by transform, and the pool of bursts also builds and owns the pools that its bursts draw
 * from.
 */
#include "presentation/views/EntityPools.h"

#include <glm/gtc/quaternion.hpp>

#include "core/app/GameConstants.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/preload/EntityPreloaders.h"
#include "presentation/preload/PowerUpPreloaders.h"
#include "presentation/views/DeathCoins.h"
#include "presentation/views/FireBallView.h"
#include "presentation/views/KillCoinView.h"
#include "presentation/views/ParticleSystemPool.h"
#include "presentation/views/PelletView.h"
#include "presentation/views/PowerUpCritterView.h"
#include "simulation/critters/PowerUpCritterModel.h"
#include "simulation/fireballs/FireBallModel.h"
#include "simulation/models/KillCoinModel.h"
#include "simulation/models/PelletModel.h"

namespace brenmoor {

namespace {
const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// Place where objects are kept while nobody uses them; new pellet and kill-coin models start there
// too.
glm::vec3 Parking() { return GameConstants::GetGameObjectDeactivatedPosition(); }

// Destroys the view's whole game object, not just the component, and nulls the caller's pointer so
// that it can't be used again.
template <typename T>
void DestroyView(T*& view) {
    if (view != nullptr) engine::Destroy(&view->gameObject());
    view = nullptr;
}

// Adds the component when the instantiated template doesn't carry it, so a template of visuals
// alone works too. A null object gives a null view.
template <typename T>
T* ViewOf(engine::GameObject* object) {
    if (object == nullptr) return nullptr;
    T* view = object->GetComponent<T>();
    if (view == nullptr) view = object->AddComponent<T>();
    return view;
}
}  // namespace

// ---- pellets

PelletPool::PelletPool(const PelletDescription& description, const ObjectTemplate* prefab,
                       Grid2DMaxRadiusReference* gridReference, bool online)
    : description_(&description),
      prefab_(prefab != nullptr ? std::optional<ObjectTemplate>(*prefab) : std::nullopt),
      prefabName_(prefab != nullptr ? prefab->name() : std::string()),
      gridReference_(gridReference),
      online_(online) {}

// Dispose is called in each pool's own destructor, because once the base destructor runs, virtual
// calls no longer reach the overrides of the derived class.
PelletPool::~PelletPool() { Dispose(); }

// Returns null without a template. If no view can be had, the unique_ptr frees the model on the
// way out.
PelletView* PelletPool::CreateNewObject() {
    if (!prefab_) return nullptr;
    auto model = std::make_unique<PelletModel>(*description_, Parking(), prefabName_, gridReference_, online_);
    engine::GameObject* object = prefab_->Instantiate(nullptr);
    auto* view = ViewOf<PelletView>(object);
    if (view == nullptr) return nullptr;
    // The position is read before the next statement moves the model away and leaves the local
    // pointer null.
    object->transform().SetPositionAndRotation(model->position(), kNoRotation);
    view->SetOwnedModel(std::move(model));
    return view;
}

void PelletPool::DestroyObject(PelletView*& obj) { DestroyView(obj); }

void PelletPool::ActivateObject(PelletView*& obj) {
    if (obj != nullptr) obj->gameObject().SetActive(true);
}

// Besides the reset, the pellet is detached from whatever parent it was given during use and its
// rotation is cleared, so the next borrower finds it at the root and unturned.
void PelletPool::DeactivateObject(PelletView*& obj) {
    if (obj == nullptr) return;
    obj->Reset();
    obj->gameObject().SetActive(false);
    obj->transform().SetParent(nullptr, false);
    obj->transform().SetRotation(kNoRotation);
}

// ---- kill coins

KillCoinPool::KillCoinPool(const KillCoinDescription& description, Grid2DMaxRadiusReference* gridReference,
                           engine::Transform* parent, const KillCoinPreloader* preloader)
    : description_(&description),
      gridReference_(gridReference),
      parent_(parent),
      preloader_(preloader),
      collectedEffectPool_(
          std::make_unique<ParticleSystemPool>(preloader != nullptr ? preloader->collectPrefab() : nullptr, parent)) {}

// Dispose runs before the members are destroyed, so collectedEffectPool_ still exists while the
// coin views, which were handed a pointer to it, are being disposed of.
KillCoinPool::~KillCoinPool() { Dispose(); }

KillCoinView* KillCoinPool::CreateNewObject() {
    // The template is asked of the preloader at each creation rather than copied, so the preloader
    // has to stay alive as long as the pool may create views.
    const ObjectTemplate* prefab = preloader_ != nullptr ? preloader_->prefab() : nullptr;
    if (prefab == nullptr) return nullptr;
    auto model = std::make_unique<KillCoinModel>(*description_, 0, 0, Parking(), gridReference_);
    engine::GameObject* object = prefab->Instantiate(parent_);
    auto* view = ViewOf<KillCoinView>(object);
    if (view == nullptr) return nullptr;
    object->transform().SetPositionAndRotation(model->position(), kNoRotation);
    // The view takes over the model but merely borrows the effect pool, which all coins of this
    // pool share.
    view->SetOwnedModel(std::move(model), collectedEffectPool_.get());
    return view;
}

void KillCoinPool::DestroyObject(KillCoinView*& obj) { DestroyView(obj); }

void KillCoinPool::ActivateObject(KillCoinView*& obj) {
    if (obj != nullptr) obj->gameObject().SetActive(true);
}

// The coin stays under parent_, where it was created; resetting and switching it off is enough.
void KillCoinPool::DeactivateObject(KillCoinView*& obj) {
    if (obj == nullptr) return;
    obj->Reset();
    obj->gameObject().SetActive(false);
}

// ---- critters

PowerUpCritterPool::PowerUpCritterPool(const PowerUpCritterDescription& description, engine::Transform* container,
                                       const GroundMapBuffers* groundMapBuffers,
                                       Grid2DMaxRadiusReference* gridReference, const INetworkTime& networkTime,
                                       const PowerUpCritterPreloader* preloader)
    : description_(&description),
      container_(container),
      groundMapBuffers_(groundMapBuffers),
      gridReference_(gridReference),
      networkTime_(&networkTime),
      preloader_(preloader) {}

PowerUpCritterPool::~PowerUpCritterPool() { Dispose(); }

PowerUpCritterView* PowerUpCritterPool::CreateNewObject() {
    const ObjectTemplate* prefab = preloader_ != nullptr ? preloader_->prefab() : nullptr;
    if (prefab == nullptr) return nullptr;
    // Every critter gets a model of its own, while the ground map buffers, grid reference and
    // network time are shared by all of them.
    auto model = std::make_unique<PowerUpCritterModel>(*description_, groundMapBuffers_, gridReference_, *networkTime_);
    engine::GameObject* object = prefab->Instantiate(container_);
    auto* view = ViewOf<PowerUpCritterView>(object);
    if (view == nullptr) return nullptr;
    // Sets the position alone, so the critter keeps the rotation that its template gives it,
    // unlike the other views here.
    object->transform().SetPosition(model->position());
    view->SetOwnedModel(std::move(model), prefab->name());
    return view;
}

void PowerUpCritterPool::DestroyObject(PowerUpCritterView*& obj) { DestroyView(obj); }

void PowerUpCritterPool::ActivateObject(PowerUpCritterView*& obj) {
    if (obj != nullptr) obj->gameObject().SetActive(true);
}

void PowerUpCritterPool::DeactivateObject(PowerUpCritterView*& obj) {
    if (obj == nullptr) return;
    obj->Reset();
    obj->gameObject().SetActive(false);
}

// ---- fire balls

FireBallPool::FireBallPool(const FireBallDescription& description, engine::Transform* container,
                           const GroundMaps& groundMaps, Grid2DMaxRadiusReference* gridReference,
                           const INetworkTime& networkTime, VisibilityChecker* visibilityChecker,
                           FireBallPreloader* preloader)
    : description_(&description),
      container_(container),
      groundMaps_(groundMaps),
      gridReference_(gridReference),
      networkTime_(&networkTime),
      visibilityChecker_(visibilityChecker),
      preloader_(preloader) {}

FireBallPool::~FireBallPool() { Dispose(); }

FireBallView* FireBallPool::CreateNewObject() {
    const ObjectTemplate* prefab = preloader_ != nullptr ? preloader_->prefab() : nullptr;
    if (prefab == nullptr) return nullptr;
    auto model = std::make_unique<FireBallModel>(*description_, gridReference_, groundMaps_, *networkTime_);
    engine::GameObject* object = prefab->Instantiate(container_);
    auto* view = ViewOf<FireBallView>(object);
    if (view == nullptr) return nullptr;
    object->transform().SetPositionAndRotation(model->position(), kNoRotation);
    // Impacts go beside the container rather than into it, unless the view already names a parent
    // of its own. Without a container the field stays null.
    if (view->impactParent == nullptr && container_ != nullptr) view->impactParent = container_->parent();
    // Last, because the model is moved here and its position was needed above.
    view->SetOwnedModel(std::move(model), visibilityChecker_, preloader_);
    return view;
}

void FireBallPool::DestroyObject(FireBallView*& obj) { DestroyView(obj); }

void FireBallPool::ActivateObject(FireBallView*& obj) {
    if (obj != nullptr) obj->gameObject().SetActive(true);
}

// The reset goes to the model and not to the view, with a check because a view may hold none.
void FireBallPool::DeactivateObject(FireBallView*& obj) {
    if (obj == nullptr) return;
    if (obj->model() != nullptr) obj->model()->Reset();
    obj->gameObject().SetActive(false);
}

// ---- coins of a burst

DeathCoinPool::DeathCoinPool(const ObjectTemplate* prefab, engine::Transform* parent)
    : prefab_(prefab != nullptr ? std::optional<ObjectTemplate>(*prefab) : std::nullopt), parent_(parent) {}

DeathCoinPool::~DeathCoinPool() { Dispose(); }

// The coin is handed around as a bare transform and has no view or model. It starts at the parking
// place, and the burst moves it to the source after borrowing it.
engine::Transform* DeathCoinPool::CreateNewObject() {
    if (!prefab_) return nullptr;
    engine::GameObject* object = prefab_->Instantiate(parent_);
    if (object == nullptr) return nullptr;
    object->transform().SetPositionAndRotation(Parking(), kNoRotation);
    return &object->transform();
}

void DeathCoinPool::DestroyObject(engine::Transform*& obj) {
    if (obj != nullptr) engine::Destroy(&obj->gameObject());
    obj = nullptr;
}

void DeathCoinPool::ActivateObject(engine::Transform*& obj) {
    if (obj != nullptr) obj->gameObject().SetActive(true);
}

// Undoes what a burst did to the coin: Flight put it under the burst's target container, shrank it
// and switched its trail on. The parent is restored before position and rotation are set, so the
// change of parent can't shift the parked coin.
void DeathCoinPool::DeactivateObject(engine::Transform*& obj) {
    if (obj == nullptr) return;
    obj->SetParent(parent_, false);
    obj->SetPositionAndRotation(Parking(), kNoRotation);
    // The flight ends at endScaleToTarget, for instance 0.5; without this the next burst would
    // start with shrunken coins.
    obj->SetLocalScale(glm::vec3(1.0f));
    // Off until Flight enables it again, so a reused coin draws no trail on its way out to the
    // ring. The search includes inactive children.
    if (auto* trail = obj->gameObject().GetComponentInChildren<engine::TrailRenderer>(true)) trail->SetEnabled(false);
    obj->gameObject().SetActive(false);
}

// ---- bursts

DeathCoinsPool::DeathCoinsPool(const ObjectTemplate* prefab, engine::Transform* parent)
    : prefab_(prefab != nullptr ? std::optional<ObjectTemplate>(*prefab) : std::nullopt), parent_(parent) {
    // The addresses of the coin, kill-coin and effect templates are fields of the burst, so one
    // has to exist before the pools below can be made. If it can't be made, those pools stay null.
    DeathCoins* first = Instantiate();
    if (first == nullptr) return;
    // An empty address gives no template, and a coin pool built without one hands out null, which
    // a burst treats as a coin to skip.
    auto templateOf = [](const std::string& address) -> const ObjectTemplate* {
        return address.empty() ? nullptr : new ObjectTemplate(address);
    };
    coinTemplate_.reset(templateOf(first->coinPrefab));
    killCoinTemplate_.reset(templateOf(first->killCoinPrefab));
    particlesTemplate_.reset(templateOf(first->particlesPrefab));
    collectEffectPool_ = std::make_unique<ParticleSystemPool>(particlesTemplate_.get(), parent_);
    deathCoinPool_ = std::make_unique<DeathCoinPool>(coinTemplate_.get(), parent_);
    killCoinPool_ = std::make_unique<DeathCoinPool>(killCoinTemplate_.get(), parent_);
    // This burst came from Instantiate rather than CreateNewObject, so it gets its pools here.
    first->SetPools(this, collectEffectPool_.get(), deathCoinPool_.get(), killCoinPool_.get());
    // DeactivateObject takes the pointer by reference, hence the separate variable.
    DeathCoins* idle = first;
    DeactivateObject(idle);
    // Placed straight among the idle objects, so the sample burst is there to be lent out instead
    // of being wasted.
    pooledObjects.push_back(first);
}

DeathCoinsPool::~DeathCoinsPool() { Dispose(); }

DeathCoins* DeathCoinsPool::Instantiate() {
    if (!prefab_) return nullptr;
    engine::GameObject* object = prefab_->Instantiate(parent_);
    return ViewOf<DeathCoins>(object);
}

// All bursts receive the same three pools, so coins and effects given back by one burst can serve
// the next.
DeathCoins* DeathCoinsPool::CreateNewObject() {
    DeathCoins* burst = Instantiate();
    if (burst != nullptr) burst->SetPools(this, collectEffectPool_.get(), deathCoinPool_.get(), killCoinPool_.get());
    return burst;
}

void DeathCoinsPool::DestroyObject(DeathCoins*& obj) { DestroyView(obj); }

void DeathCoinsPool::ActivateObject(DeathCoins*& obj) {
    if (obj != nullptr) obj->gameObject().SetActive(true);
}

// Reset comes first, killing the tweens and forgetting the coins and the target before the object
// is switched off.
void DeathCoinsPool::DeactivateObject(DeathCoins*& obj) {
    if (obj == nullptr) return;
    obj->Reset();
    obj->gameObject().SetActive(false);
}

}  // namespace brenmoor
