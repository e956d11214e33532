#pragma once
// The scenes the start-up needs: "ApplicationLoading" (launcher, main controller, loading
// screen) and "MainMenu".
namespace brenmoor {

void RegisterApplicationScenes();

}  // namespace brenmoor
