#pragma once
// The profile screens (statistics, sharing, avatar and flag choosers, the equipped snake and
// accessories) with their templates and the "ShareStats" scene, over the main controller.
namespace brenmoor {

void InstallProfileScreens();

}  // namespace brenmoor
