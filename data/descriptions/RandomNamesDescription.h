#pragma once
// The name pools and the picture pool that dress bots as players. The cached lists are built
// on first use from the loaded record and are not configuration fields.
#include <cstdint>
#include <string>
#include <vector>

#include "data/descriptions/Description.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

namespace engine {
class SeededRandom;
}

enum class Gender : int { Both = 0, Male = 1, Female = 2 };
BRENMOOR_ENUM(Gender, Both, Male, Female)

struct Firstname {
    std::string name;
    Gender gender = Gender::Both;
    // The name is also used as a bot's social-network first name.
    bool facebookName = false;
    BRENMOOR_STRUCT(Firstname, name, gender, facebookName)
};

class RandomNamesDescription : public Description {
public:
    static constexpr int32_t ID = 10017;

    std::vector<Firstname> firstNames;
    std::vector<std::string> lastNames;

    // "{first} {last}" from the shared random source: the first name is drawn first.
    std::string GenerateRandomFullName() const;
    // The same with the given generator (two integer draws).
    std::string GenerateRandomFullName(engine::SeededRandom& random) const;
    // One of the social-network first names, uniformly (one integer draw); empty without any.
    std::string GenerateRandomFacebookFirstName(engine::SeededRandom& random) const;
    // The first names marked as social-network names, in list order.
    const std::vector<std::string>& facebookNames() const;

    BRENMOOR_REFLECT(RandomNamesDescription, Description, firstNames, lastNames)
    BRENMOOR_NOT_FIELDS(RandomNamesDescription, facebookNames_, facebookNamesBuilt_)

private:
    mutable std::vector<std::string> facebookNames_;
    mutable bool facebookNamesBuilt_ = false;
};
BRENMOOR_REGISTER(RandomNamesDescription)

class FacebookBotPicturesDescription : public Description {
public:
    // The pictures' folder on the content host: host, path, index, ".jpg".
    std::string path = "bot_pictures/";
    // The gender of picture i at index i.
    std::vector<Gender> genders;

    // For Female and Male an entry of that gender's list at hash modulo its length; for Both
    // hash modulo the number of pictures; -1 for any other value or an empty pool. The modulo
    // is the non-negative one, so negative hashes give valid indexes.
    int32_t GetPictureIndex(int32_t hashCode, Gender gender) const;
    // The indexes whose gender is the one asked or Both, ascending.
    std::vector<int32_t> GetGenderIndexes(Gender gender) const;
    const std::vector<int32_t>& maleIndexes() const;
    const std::vector<int32_t>& femaleIndexes() const;

    BRENMOOR_REFLECT(FacebookBotPicturesDescription, Description, path, genders)
    BRENMOOR_NOT_FIELDS(FacebookBotPicturesDescription, maleIndexes_, femaleIndexes_, maleBuilt_, femaleBuilt_)

private:
    mutable std::vector<int32_t> maleIndexes_;
    mutable std::vector<int32_t> femaleIndexes_;
    mutable bool maleBuilt_ = false;
    mutable bool femaleBuilt_ = false;
};
BRENMOOR_REGISTER(FacebookBotPicturesDescription)

}  // namespace brenmoor
