/*
 * Builds random bot names and chooses bot pictures. Name pools are indexed by a random draw
 * through a bounds-checked lookup, so an empty pool gives an empty part instead of a read out of
 * range. The filtered lists (social-network names, pictures by gender) are computed on first
 * request and kept behind a built flag; changes to the source lists after that do not reach them.
 */
#include "data/descriptions/RandomNamesDescription.h"

#include "core/utils/MathUtils.h"
#include "core/utils/RandomUtils.h"
#include "engine/Random.h"

namespace brenmoor {

namespace {

template <typename T>
const T* Pick(const std::vector<T>& list, int32_t index) {
    // Also covers the empty list, where no index is valid. The pointer returned below points into
    // the list and holds only while the list is unchanged.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

// A null part becomes an empty string but the space stays, so two nulls give a single space.
std::string Join(const Firstname* first, const std::string* last) {
    return (first != nullptr ? first->name : std::string()) + " " + (last != nullptr ? *last : std::string());
}

}  // namespace

std::string RandomNamesDescription::GenerateRandomFullName() const {
    const Firstname* first = Pick(firstNames, RandomUtils::RangeInt(0, static_cast<int32_t>(firstNames.size())));
    const std::string* last = Pick(lastNames, RandomUtils::RangeInt(0, static_cast<int32_t>(lastNames.size())));
    return Join(first, last);
}

std::string RandomNamesDescription::GenerateRandomFullName(engine::SeededRandom& random) const {
    // Each draw is its own statement because C++ leaves the evaluation order of function arguments
    // open; inside the Join call the draws could swap and one seed could give different names.
    const Firstname* first = Pick(firstNames, random.Next(0, static_cast<int32_t>(firstNames.size())));
    const std::string* last = Pick(lastNames, random.Next(0, static_cast<int32_t>(lastNames.size())));
    return Join(first, last);
}

const std::vector<std::string>& RandomNamesDescription::facebookNames() const {
    // A flag, not an emptiness test, marks the list as built, so a pool without such names is not
    // scanned again on each call.
    if (!facebookNamesBuilt_) {
        facebookNames_.clear();
        for (const Firstname& f : firstNames)
            if (f.facebookName) facebookNames_.push_back(f.name);
        facebookNamesBuilt_ = true;
    }
    return facebookNames_;
}

std::string RandomNamesDescription::GenerateRandomFacebookFirstName(engine::SeededRandom& random) const {
    const std::vector<std::string>& names = facebookNames();
    const std::string* name = Pick(names, random.Next(0, static_cast<int32_t>(names.size())));
    return name != nullptr ? *name : std::string();
}

// Pictures marked Both land in the male and the female list: genders {Male, Both, Female} give {0,
// 1} and {1, 2}.
std::vector<int32_t> FacebookBotPicturesDescription::GetGenderIndexes(Gender gender) const {
    std::vector<int32_t> out;
    for (size_t i = 0; i < genders.size(); ++i)
        if (genders[i] == gender || genders[i] == Gender::Both) out.push_back(static_cast<int32_t>(i));
    return out;
}

const std::vector<int32_t>& FacebookBotPicturesDescription::maleIndexes() const {
    if (!maleBuilt_) {
        maleIndexes_ = GetGenderIndexes(Gender::Male);
        maleBuilt_ = true;
    }
    return maleIndexes_;
}

const std::vector<int32_t>& FacebookBotPicturesDescription::femaleIndexes() const {
    if (!femaleBuilt_) {
        femaleIndexes_ = GetGenderIndexes(Gender::Female);
        femaleBuilt_ = true;
    }
    return femaleIndexes_;
}

int32_t FacebookBotPicturesDescription::GetPictureIndex(int32_t hashCode, Gender gender) const {
    const std::vector<int32_t>* list = nullptr;
    switch (gender) {
        case Gender::Female: list = &femaleIndexes(); break;
        case Gender::Male: list = &maleIndexes(); break;
        case Gender::Both:
            if (genders.empty()) return -1;
            return static_cast<int32_t>(MathUtils::Modulo(hashCode, static_cast<int32_t>(genders.size())));
        default: return -1;
    }
    // No picture of that gender: nothing to pick.
    if (list->empty()) return -1;
    // The modulo picks a place in the gender's list, and the entry there is the picture index:
    // hash 5 on the list {1, 2} takes place 1, picture 2.
    return (*list)[static_cast<size_t>(MathUtils::Modulo(hashCode, static_cast<int32_t>(list->size())))];
}

}  // namespace brenmoor
