#pragma once
// How many local users are alive in the process. A run holds one; a count that grows over
// restarts and account switches is a user that something kept.

namespace brenmoor {

int LiveLocalUsers();

}  // namespace brenmoor
