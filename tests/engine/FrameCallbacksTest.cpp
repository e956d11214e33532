// The frame walks only the components whose class has a Start, Update or LateUpdate; these
// check that the ones it walks are the right ones and keep the order and rules of every
// component's frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace frame_callbacks_test {
namespace {

using testing::EngineTest;
using Log = std::vector<std::string>;

// Components that note their callbacks in a log shared through a static pointer.
Log* notes = nullptr;
void Note(const Component& c, const char* what) { notes->push_back(c.name() + "." + what); }

class NoFrameCallbacks : public Component {
public:
    void Awake() override { Note(*this, "Awake"); }
};
class UpdateOnly : public Component {
public:
    void Update() override { Note(*this, "Update"); }
};
class LateOnly : public Component {
public:
    void LateUpdate() override { Note(*this, "LateUpdate"); }
};
class StartOnly : public Component {
public:
    void Start() override { Note(*this, "Start"); }
};
class InheritsUpdate : public UpdateOnly {};
class HidesUpdate : public Component {
    void Update() override { Note(*this, "Update"); }
};
class ClonedLate : public Cloneable<ClonedLate> {
public:
    void LateUpdate() override { Note(*this, "LateUpdate"); }
};
// Adds a component to another object in its first Update, and destroys one at once.
class Spawner : public Component {
public:
    GameObject* target = nullptr;
    Component* victim = nullptr;
    void Update() override {
        Note(*this, "Update");
        if (target != nullptr) target->AddComponent<UpdateOnly>();
        target = nullptr;
        if (victim != nullptr) DestroyImmediate(victim);
        victim = nullptr;
    }
};

// In its Update, switches other objects and components as its fields say.
class Switcher : public Component {
public:
    GameObject* deactivate = nullptr;
    GameObject* activate = nullptr;
    Component* disable = nullptr;
    Component* enable = nullptr;
    void Update() override {
        Note(*this, "Update");
        if (deactivate != nullptr) deactivate->SetActive(false);
        if (activate != nullptr) activate->SetActive(true);
        if (disable != nullptr) disable->SetEnabled(false);
        if (enable != nullptr) enable->SetEnabled(true);
        deactivate = activate = nullptr;
        disable = enable = nullptr;
    }
};

// Notes its Start and enables another component there.
class Enabler : public Component {
public:
    Component* enable = nullptr;
    void Start() override {
        Note(*this, "Start");
        if (enable != nullptr) enable->SetEnabled(true);
    }
};

// Has work for as many updates and late updates as it is given, and says it is idle once it
// has none; Give ends the idleness as the component's own calls would.
class Dozer : public Component {
public:
    int updates = 0;
    int lateUpdates = 0;
    void Give(int u, int l) {
        updates += u;
        lateUpdates += l;
        SetFrameCallbackIdle(kFrameUpdate, updates == 0);
        SetFrameCallbackIdle(kFrameLateUpdate, lateUpdates == 0);
    }
    void Update() override {
        Note(*this, "Update");
        if (updates > 0) --updates;
        SetFrameCallbackIdle(kFrameUpdate, updates == 0);
    }
    void LateUpdate() override {
        Note(*this, "LateUpdate");
        if (lateUpdates > 0) --lateUpdates;
        SetFrameCallbackIdle(kFrameLateUpdate, lateUpdates == 0);
    }
};
// Wakes a dozer from its own update or late update.
class Waker : public Component {
public:
    Dozer* dozer = nullptr;
    void Update() override {
        Note(*this, "Update");
        if (dozer != nullptr) dozer->Give(1, 0);
    }
    void LateUpdate() override {
        Note(*this, "LateUpdate");
        if (dozer != nullptr) dozer->Give(0, 1);
        dozer = nullptr;
    }
};

class FrameCallbacks : public EngineTest {
protected:
    FrameCallbacks() { notes = &log; }
    ~FrameCallbacks() override { notes = nullptr; }
};

TEST(FrameCallbacksOf, NamesTheCallbacksAClassOverrides) {
    struct Case {
        const char* name;
        std::uint8_t found;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {"none", FrameCallbacksOf<NoFrameCallbacks>(), 0},
        {"Component itself", FrameCallbacksOf<Component>(), 0},
        {"Update", FrameCallbacksOf<UpdateOnly>(), kFrameUpdate},
        {"LateUpdate", FrameCallbacksOf<LateOnly>(), kFrameLateUpdate},
        {"Start", FrameCallbacksOf<StartOnly>(), kFrameStart},
        {"from a base class", FrameCallbacksOf<InheritsUpdate>(), kFrameUpdate},
        // Not nameable from outside: taken as an override, never skipped.
        {"private override", FrameCallbacksOf<HidesUpdate>(), kFrameUpdate},
        {"Cloneable", FrameCallbacksOf<ClonedLate>(), kFrameLateUpdate},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.name;
}

TEST_F(FrameCallbacks, EachClassGetsItsOwnCallbacksInOrderAdded) {
    GameObject::Create("n")->AddComponent<NoFrameCallbacks>();
    GameObject::Create("l")->AddComponent<LateOnly>();
    GameObject::Create("u")->AddComponent<UpdateOnly>();
    GameObject::Create("s")->AddComponent<StartOnly>();
    GameObject::Create("h")->AddComponent<HidesUpdate>();
    GameObject::Create("i")->AddComponent<InheritsUpdate>();
    log.clear();
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"s.Start", "u.Update", "h.Update", "i.Update", "l.LateUpdate"}));
    log.clear();
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"u.Update", "h.Update", "i.Update", "l.LateUpdate"}));
}

TEST_F(FrameCallbacks, EnablingActivatingCloningAndDestroyingKeepTheRules) {
    GameObject* late = GameObject::Create("l");
    auto* lateOnly = late->AddComponent<LateOnly>();
    lateOnly->SetEnabled(false);
    GameObject* parked = GameObject::Create("p");
    parked->SetActive(false);
    parked->AddComponent<UpdateOnly>();
    GameObject* gone = GameObject::Create("g");
    gone->AddComponent<UpdateOnly>();
    DestroyImmediate(gone);  // before it ever started
    engine.Step(0.1f);
    EXPECT_TRUE(log.empty());

    lateOnly->SetEnabled(true);
    parked->SetActive(true);
    GameObject* original = GameObject::Create("c");
    original->AddComponent<ClonedLate>();
    Instantiate(*original)->SetName("k");
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"p.Update", "l.LateUpdate", "c.LateUpdate", "k.LateUpdate"}));

    log.clear();
    Destroy(late);
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"p.Update", "l.LateUpdate", "c.LateUpdate", "k.LateUpdate",  // goes at the frame's end
                        "p.Update", "c.LateUpdate", "k.LateUpdate"}));
}

TEST_F(FrameCallbacks, AddedDuringAFrameWaitsAndDestroyedDuringItIsSkipped) {
    GameObject* target = GameObject::Create("t");
    auto* spawner = GameObject::Create("s")->AddComponent<Spawner>();
    spawner->target = target;
    GameObject* victim = GameObject::Create("v");
    spawner->victim = victim->AddComponent<UpdateOnly>();
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"s.Update"}));
    log.clear();
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"s.Update", "t.Update"}));
}

TEST_F(FrameCallbacks, SwitchesDuringAWalkCountWhenEachTurnComes) {
    auto* first = GameObject::Create("a")->AddComponent<Switcher>();
    GameObject* parent = GameObject::Create("p");
    GameObject::Create("c", &parent->transform())->AddComponent<UpdateOnly>();  // under p
    auto* disabled = GameObject::Create("d")->AddComponent<UpdateOnly>();
    GameObject* asleep = GameObject::Create("s");
    auto* asleepLate = asleep->AddComponent<LateOnly>();
    auto* idle = GameObject::Create("i")->AddComponent<UpdateOnly>();
    engine.Step(0.1f);  // everything starts
    asleep->SetActive(false);
    idle->SetEnabled(false);
    GameObject* fresh = GameObject::Create("f");
    fresh->SetActive(false);
    fresh->AddComponent<UpdateOnly>();  // never started
    log.clear();

    first->deactivate = parent;
    first->disable = disabled;
    first->activate = asleep;
    first->enable = idle;
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"a.Update", "i.Update", "s.LateUpdate"}));
    EXPECT_TRUE(asleepLate->isActiveAndEnabled());

    log.clear();
    first->activate = fresh;  // starts in the next frame's Start walk, after this one
    first->deactivate = asleep;
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"a.Update", "i.Update", "a.Update", "i.Update", "f.Update"}));
}

// Components that wait to start (inactive objects and parents, disabled) are passed over
// frame after frame, also after others waiting before them went, and start once ready in the
// order added; one made ready by a Start later in the same walk waits for the next frame.
TEST_F(FrameCallbacks, WaitingComponentsStartOnceReadyInTheOrderAdded) {
    auto* early = GameObject::Create("y")->AddComponent<StartOnly>();
    early->SetEnabled(false);
    GameObject* parked = GameObject::Create("p");
    parked->SetActive(false);
    parked->AddComponent<StartOnly>();
    GameObject* goes = GameObject::Create("g");
    goes->SetActive(false);
    goes->AddComponent<StartOnly>();
    auto* off = GameObject::Create("o")->AddComponent<StartOnly>();
    off->SetEnabled(false);
    GameObject* parent = GameObject::Create("q");
    parent->SetActive(false);
    GameObject::Create("c", &parent->transform())->AddComponent<StartOnly>();
    auto* first = GameObject::Create("e")->AddComponent<Enabler>();
    auto* late = GameObject::Create("z")->AddComponent<StartOnly>();
    late->SetEnabled(false);
    first->enable = late;
    for (int i = 0; i < 3; ++i) engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"e.Start", "z.Start"}));

    log.clear();
    DestroyImmediate(goes);  // the ones after it move up the list
    auto* second = GameObject::Create("f")->AddComponent<Enabler>();
    second->enable = early;
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"f.Start"}));

    log.clear();
    parent->SetActive(true);
    off->SetEnabled(true);
    parked->SetActive(true);
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"y.Start", "p.Start", "o.Start", "c.Start"}));
}

// An idle callback is passed by and, woken, runs again in its own place between the others, also
// after the lists closed the gaps of destroyed components before it; woken during a walk it runs
// in that walk when its turn is still to come, else in the next frame's. Idleness outlasts a
// disable and is said before the start as after it.
TEST_F(FrameCallbacks, AnIdleCallbackIsPassedByAndRunsInItsPlaceOnceWoken) {
    std::vector<GameObject*> gone;
    for (int i = 0; i < 8; ++i) {
        gone.push_back(GameObject::Create("x"));
        gone.back()->AddComponent<UpdateOnly>();
        gone.back()->AddComponent<LateOnly>();
    }
    auto* before = GameObject::Create("a")->AddComponent<Waker>();
    auto* dozer = GameObject::Create("d")->AddComponent<Dozer>();
    dozer->Give(0, 0);  // idle before it starts: only its start runs
    auto* after = GameObject::Create("c")->AddComponent<Waker>();
    for (GameObject* g : gone) g->SetActive(false);
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));

    for (GameObject* g : gone) DestroyImmediate(g);  // the lists close up: the dozer's entries move
    engine.Step(0.1f);
    log.clear();
    dozer->Give(1, 2);
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"a.Update", "d.Update", "c.Update", "a.LateUpdate", "d.LateUpdate", "c.LateUpdate",  //
                        "a.Update", "c.Update", "a.LateUpdate", "d.LateUpdate", "c.LateUpdate"}));

    log.clear();
    before->dozer = dozer;  // wakes it before its turn: it runs in this walk
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"a.Update", "d.Update", "c.Update", "a.LateUpdate", "d.LateUpdate", "c.LateUpdate"}));

    log.clear();
    before->dozer = nullptr;
    after->dozer = dozer;  // after its turn: it runs in the next frame's walk
    engine.Step(0.1f);
    after->dozer = nullptr;
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate",  //
                        "a.Update", "d.Update", "c.Update", "a.LateUpdate", "d.LateUpdate", "c.LateUpdate"}));

    log.clear();
    dozer->SetEnabled(false);
    dozer->SetEnabled(true);
    engine.Step(0.1f);
    dozer->SetEnabled(false);
    dozer->Give(0, 1);  // woken while disabled: runs once enabled
    engine.Step(0.1f);
    dozer->SetEnabled(true);
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate",  //
                        "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate",  //
                        "a.Update", "c.Update", "a.LateUpdate", "d.LateUpdate", "c.LateUpdate"}));
}

}  // namespace
}  // namespace frame_callbacks_test
}  // namespace brenmoor::engine
