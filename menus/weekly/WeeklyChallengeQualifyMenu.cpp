/*
 * Closes the qualify note by treating continue as a back click.
 */
#include "menus/weekly/WeeklyChallengeQualifyMenu.h"

namespace brenmoor {

void WeeklyChallengeQualifyMenu::OnContinueClick() { OnBackClick(); }

}  // namespace brenmoor
