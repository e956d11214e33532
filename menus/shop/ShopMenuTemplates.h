#pragma once
// The shop menu's template and its look: the navigation bar, the scrolling sections and the
// shop's own free rows, drawn with the UI widgets.
namespace brenmoor {

// With an engine current.
void RegisterShopMenuTemplates();

}  // namespace brenmoor
