/*
 * Copies an entry's values through its getters; the avatar and flag descriptions stay borrowed
 * pointers and must outlive the copy.
 */
#include "data/nodes/ISocialEntry.h"

namespace brenmoor {

SocialEntryCopy::SocialEntryCopy(const ISocialEntry& entry)
    : avatar_(entry.avatar()), flag_(entry.flag()), userId_(entry.GetUserId()), name_(entry.GetName()),
      facebookId_(entry.GetFacebookId()), useFacebookAvatar_(entry.GetUseFacebookAvatar()),
      useFacebookName_(entry.GetUseFacebookName()) {}

}  // namespace brenmoor
