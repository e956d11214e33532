#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/anim/IColorable.h"
#include "engine/anim/TransformGlm.h"

namespace brenmoor::engine {

namespace {
constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 14> kNames{{
    {"localPosition.x", AnimatedProperty::LocalPositionX},
    {"localPosition.y", AnimatedProperty::LocalPositionY},
    {"localPosition.z", AnimatedProperty::LocalPositionZ},
    {"localScale.x", AnimatedProperty::LocalScaleX},
    {"localScale.y", AnimatedProperty::LocalScaleY},
    {"localScale.z", AnimatedProperty::LocalScaleZ},
    {"localEulerAngles.x", AnimatedProperty::LocalEulerX},
    {"localEulerAngles.y", AnimatedProperty::LocalEulerY},
    {"localEulerAngles.z", AnimatedProperty::LocalEulerZ},
    {"color.r", AnimatedProperty::ColorR},
    {"color.g", AnimatedProperty::ColorG},
    {"color.b", AnimatedProperty::ColorB},
    {"color.a", AnimatedProperty::ColorA},
    {"active", AnimatedProperty::Active},
}};

// Evaluated values a sample keeps for the bindings that share their curve.
constexpr std::size_t kKeptValues = 16;

// Values gathered for one object before they are written, so that one
// position, scale, rotation and colour write serves all their axes.
// Left uninitialised until an object takes it (Fresh): most clips move one or two objects.
struct Pending {
    std::array<float, 3> position, scale, euler;
    std::array<float, 4> color;
    std::uint16_t has;  // one bit per AnimatedProperty gathered
    bool active;

    static Pending Fresh() {
        Pending p{};
        p.active = true;
        return p;
    }
};
struct PendingFor {
    GameObject* object;
    Pending pending;
};

constexpr std::uint16_t Bit(AnimatedProperty property) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(property));
}
constexpr std::uint16_t kPositionBits = 0x7;
constexpr std::uint16_t kScaleBits = 0x7 << 3;
constexpr std::uint16_t kEulerBits = 0x7 << 6;
constexpr std::uint16_t kColorBits = 0xF << 9;

// The gathered axes of one vector over the value it had; all of them without reading it.
template <typename Vec, typename Current>
Vec Merge(std::uint16_t has, std::uint16_t all, int shift, const float* values, Current current) {
    constexpr int kAxes = Vec::length();
    if ((has & all) == all) {
        Vec v;
        for (int a = 0; a < kAxes; ++a) v[a] = values[a];
        return v;
    }
    Vec v = current();
    for (int a = 0; a < kAxes; ++a)
        if (has & (1u << (shift + a))) v[a] = values[a];
    return v;
}

// Writes what was gathered for one object: one position, scale, rotation and colour write each.
// `rotation`, when given, is the rotation of the gathered Euler angles, worked out before.
[[gnu::noinline]] void Write(GameObject& object, const Pending& p, bool isRoot, const glm::quat* rotation = nullptr) {
    const std::uint16_t has = p.has;
    Transform& t = object.transform();
    if (has & kPositionBits) {
        const auto current = [&] { return glmx::LocalPosition(t); };
        glmx::SetLocalPosition(t, Merge<glm::vec3>(has, kPositionBits, 0, p.position.data(), current));
    }
    if (has & kScaleBits) {
        const auto current = [&] { return glmx::LocalScale(t); };
        glmx::SetLocalScale(t, Merge<glm::vec3>(has, kScaleBits, 3, p.scale.data(), current));
    }
    if (has & kEulerBits) {
        if (rotation != nullptr) {
            glmx::SetLocalRotation(t, *rotation);
        } else {
            glmx::SetLocalRotation(t, glmx::FromEulerDegrees({p.euler[0], p.euler[1], p.euler[2]}));
        }
    }
    if (has & kColorBits) {
        if (auto* colorable = object.GetComponent<IColorable>()) {
            glm::vec4 c = colorable->GetColor();
            for (int a = 0; a < 4; ++a)
                if (has & (1u << (9 + a))) c[a] = p.color[a];
            colorable->SetColor(c);
        }
    }
    if ((has & Bit(AnimatedProperty::Active)) && !isRoot && object.activeSelf() != p.active) object.SetActive(p.active);
}

// Files a sampled value under its property.
void Gather(Pending& p, AnimatedProperty property, float v) {
    const int i = static_cast<int>(property);
    p.has |= Bit(property);
    if (i <= 2) {
        p.position[i] = v;
    } else if (i <= 5) {
        p.scale[i - 3] = v;
    } else if (i <= 8) {
        p.euler[i - 6] = v;
    } else if (i <= 12) {
        p.color[i - 9] = v;
    } else {
        p.active = v > 0.5f;
    }
}
}  // namespace

struct AnimationClip::HeldPose {
    Pending pending;
    glm::quat rotation;  // of the held Euler angles, when any
};

bool ParseAnimatedProperty(std::string_view name, AnimatedProperty& out) {
    for (const auto& [text, property] : kNames) {
        if (text == name) {
            out = property;
            return true;
        }
    }
    return false;
}

float AnimationClip::length() const { return length_ >= 0.0f ? length_ : end_; }

void AnimationClip::RefreshEnd() {
    rootOnly_ = std::all_of(bindings_.begin(), bindings_.end(), [](const AnimationBinding& b) { return b.path.empty(); });
    plans_.assign(bindings_.size(), BindingPlan{});
    constant_ = true;
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        BindingPlan& plan = plans_[i];
        if (bindings_[i].curve.IsConstant(plan.value)) {
            plan.source = BindingPlan::kHeld;
            continue;
        }
        constant_ = false;
        // Only the first few values are kept while sampling.
        for (std::size_t j = 0; j < std::min(i, kKeptValues); ++j) {
            if (plans_[j].source == BindingPlan::kEvaluate && bindings_[j].curve.SameAs(bindings_[i].curve)) {
                plan.source = static_cast<std::int32_t>(j);
                break;
            }
        }
    }
    heldPose_.reset();
    if (constant_ && rootOnly_ && !bindings_.empty()) {
        auto pose = std::make_shared<HeldPose>();
        pose->pending = Pending::Fresh();
        for (std::size_t i = 0; i < bindings_.size(); ++i) Gather(pose->pending, bindings_[i].property, plans_[i].value);
        const Pending& held = pose->pending;
        pose->rotation = glmx::FromEulerDegrees({held.euler[0], held.euler[1], held.euler[2]});
        heldPose_ = std::move(pose);
    }
    float end = 0.0f;
    for (const auto& b : bindings_) end = std::max(end, b.curve.EndTime());
    for (const auto& e : events_) end = std::max(end, e.time);
    end_ = end;
}

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    for (auto& b : bindings_) {
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            RefreshEnd();
            return;
        }
    }
    bindings_.push_back({std::move(path), property, std::move(curve)});
    RefreshEnd();
}

bool AnimationClip::SetCurve(std::string path, std::string_view property, AnimationCurve curve) {
    AnimatedProperty parsed;
    if (!ParseAnimatedProperty(property, parsed)) return false;
    SetCurve(std::move(path), parsed, std::move(curve));
    return true;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    auto it = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(it, std::move(event));
    RefreshEnd();
}

float AnimationClip::SampleBinding(std::size_t index, float time, float* sampled) const {
    const BindingPlan& plan = plans_[index];
    float value;
    if (plan.source == BindingPlan::kHeld) {
        value = plan.value;
    } else if (plan.source >= 0) {
        value = sampled[plan.source];
    } else {
        value = bindings_[index].curve.Evaluate(time);
    }
    if (index < kKeptValues) sampled[index] = value;
    return value;
}

void AnimationClip::WriteHeldPose(GameObject& root) const {
    const HeldPose& pose = *heldPose_;
    // Most held poses are a whole scale (idle pellets and coins): written without the checks
    // and saved registers of the general write.
    if (pose.pending.has == kScaleBits) {
        const std::array<float, 3>& s = pose.pending.scale;
        glmx::SetLocalScale(root.transform(), glm::vec3(s[0], s[1], s[2]));
        return;
    }
    Write(root, pose.pending, true, &pose.rotation);
}

void AnimationClip::SampleBindings(GameObject& root, float time) const {
    if (rootOnly_) {
        // Every binding animates the object itself (most clips): no paths, one object.
        if (bindings_.empty()) return;
        Pending p = Pending::Fresh();
        float sampled[kKeptValues];  // NOLINT: a binding reads only earlier bindings' values
        for (std::size_t i = 0; i < bindings_.size(); ++i)
            Gather(p, bindings_[i].property, SampleBinding(i, time, sampled));
        Write(root, p, true);
        return;
    }
    // Few objects per clip: kept in place (no allocation below eight), then written in the
    // order of their addresses, as a map keyed by them would.
    constexpr std::size_t kInPlace = 8;
    PendingFor inPlace[kInPlace];  // NOLINT: only the first `used` are written and read
    std::vector<PendingFor> overflow;
    std::size_t used = 0;
    auto pendingFor = [&](GameObject* target) -> Pending& {
        for (std::size_t i = 0; i < used; ++i)
            if (inPlace[i].object == target) return inPlace[i].pending;
        for (auto& entry : overflow)
            if (entry.object == target) return entry.pending;
        if (used < kInPlace) {
            inPlace[used] = PendingFor{target, Pending::Fresh()};
            return inPlace[used++].pending;
        }
        overflow.push_back(PendingFor{target, Pending::Fresh()});
        return overflow.back().pending;
    };
    // The bindings of one child come together: its path is looked up once for them.
    const std::string* lastPath = nullptr;
    GameObject* lastTarget = &root;
    float sampled[kKeptValues];  // NOLINT: a binding reads only earlier bindings' values
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const AnimationBinding& b = bindings_[i];
        // Sampled whether or not its object is found: a later binding may share the value.
        const float value = SampleBinding(i, time, sampled);
        GameObject* target = &root;
        if (!b.path.empty()) {
            if (lastPath == nullptr || *lastPath != b.path) {
                Transform* found = root.transform().Find(b.path);
                lastPath = &b.path;
                lastTarget = found != nullptr ? &found->gameObject() : nullptr;
            }
            if (lastTarget == nullptr) continue;
            target = lastTarget;
        }
        Gather(pendingFor(target), b.property, value);
    }
    std::vector<PendingFor*> ordered;
    std::array<PendingFor*, kInPlace> orderedInPlace{};
    std::span<PendingFor*> order;
    if (overflow.empty()) {
        for (std::size_t i = 0; i < used; ++i) orderedInPlace[i] = &inPlace[i];
        order = std::span(orderedInPlace.data(), used);
    } else {
        for (std::size_t i = 0; i < used; ++i) ordered.push_back(&inPlace[i]);
        for (auto& entry : overflow) ordered.push_back(&entry);
        order = std::span(ordered);
    }
    std::sort(order.begin(), order.end(),
              [](const auto* a, const auto* b) { return std::less<>()(a->object, b->object); });
    for (auto* entry : order) Write(*entry->object, entry->pending, entry->object == &root);
}

}  // namespace brenmoor::engine
