/*
 * Stands in for an ad network: a show waits some seconds, then either fails at random or puts a
 * template view on screen whose finish event answers the caller. The provider and its routine
 * share one record per show, and its answered flag allows a single result. Starting another show
 * stops the routine of the previous one.
 */
#include "services/ads/FakeAdProvider.h"

#include "core/app/CoroutineManager.h"
#include "core/utils/RandomUtils.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "services/ads/IFakeAdView.h"

namespace brenmoor {

// One show: its callbacks, answered once, and the view while it is on screen.
struct FakeAdProvider::Show {
    bool skippable = false;
    AdViewCallback viewCallback;
    AdErrorCallback errorCallback;
    bool answered = false;
    engine::WeakRef<engine::GameObject> view;
    engine::Subscription finished;

    void Answer(bool completed) {
        if (answered) return;
        // Set before the callback, which may itself cancel or start a show.
        answered = true;
        finished.Unsubscribe();
        // Moving the callback out releases whatever it captured once the call is over. There is no
        // impression data for a fake ad.
        if (AdViewCallback callback = std::move(viewCallback)) callback(completed, nullptr);
    }
    void Fail(const std::string& error) {
        if (answered) return;
        answered = true;
        if (AdErrorCallback callback = std::move(errorCallback)) callback(error);
    }
};

FakeAdProvider::FakeAdProvider(const FakeAdProviderDescription* description, IAdPrivacyManager* adPrivacyManager,
                               IAccountManager* accountManager)
    : AdProvider(description, adPrivacyManager, accountManager) {
    // There is nothing to load or wait for, so the provider is ready as soon as it is built.
    OnInitialized();
}

FakeAdProvider::~FakeAdProvider() { Destroy(); }

void FakeAdProvider::TryShowRewardedAd(AdViewCallback viewCallback, AdErrorCallback errorCallback) {
    Start(false, std::move(viewCallback), std::move(errorCallback));
}

void FakeAdProvider::TryShowInterstitialAd(AdViewCallback viewCallback, AdErrorCallback errorCallback) {
    Start(true, std::move(viewCallback), std::move(errorCallback));
}

void FakeAdProvider::Start(bool skippable, AdViewCallback viewCallback, AdErrorCallback errorCallback) {
    CoroutineManager::StopCoroutineAndSetToNull(routine_);
    auto show = std::make_shared<Show>();
    show->skippable = skippable;
    show->viewCallback = std::move(viewCallback);
    show->errorCallback = std::move(errorCallback);
    // Keeps the record alive after the routine ends, as the view's handler holds only a weak
    // reference.
    show_ = show;
    routine_ = CoroutineManager::StartCoroutine(ShowAd(show));
}

engine::Routine FakeAdProvider::ShowAd(std::shared_ptr<Show> show) {
    // A whole number of seconds, 5 to 14.
    co_await engine::WaitRealSeconds{static_cast<float>(RandomUtils::RangeInt(5, 15))};
    // Drawn after the wait, so a failing show takes as long to answer as a working one.
    if (RandomUtils::RandomBool(0.1f)) {
        show->Fail("SomeError");
        co_return;
    }
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(FAKE_AD_PREFAB);
    IFakeAdView* view = object != nullptr ? object->GetComponent<IFakeAdView>() : nullptr;
    if (view == nullptr) {
        // Without the template nothing could end the show.
        if (object != nullptr) engine::Destroy(object);
        show->Fail("SomeError");
        co_return;
    }
    show->view = object;
    view->Initialize(show->skippable);
    // The record owns this subscription; a strong reference in the handler would make the two keep
    // each other alive.
    std::weak_ptr<Show> weak = show;
    show->finished = view->Finished().Subscribe([weak](bool completed, const IImpressionData*) {
        if (std::shared_ptr<Show> s = weak.lock()) s->Answer(completed);
    });
}

void FakeAdProvider::TryCancelRewardedAd() {
    CoroutineManager::StopCoroutineAndSetToNull(routine_);
    // Taken out before the callback runs, so a show started from inside it is not lost, and a
    // second cancel finds nothing.
    std::shared_ptr<Show> show = std::move(show_);
    if (show == nullptr) return;
    // An ad already on screen goes too, so that it cannot answer a second time.
    if (engine::GameObject* view = show->view.Get()) engine::Destroy(view);
    show->Answer(false);
}

void FakeAdProvider::Destroy() {
    CoroutineManager::StopCoroutineAndSetToNull(routine_);
    if (show_ != nullptr) {
        // A view still on screen can then no longer answer for a destroyed provider.
        show_->finished.Unsubscribe();
        show_.reset();
    }
}

}  // namespace brenmoor
