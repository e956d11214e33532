#pragma once
// The scenes the start-up needs: "ApplicationLoading" (launcher, main controller, loading
// screen) and, until the menus register their own, an empty "MainMenu".
namespace brenmoor {

void RegisterApplicationScenes();

}  // namespace brenmoor
