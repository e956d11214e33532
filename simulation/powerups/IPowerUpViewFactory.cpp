/*
 * Holds the installed factory as a plain pointer, null at first, which SetCurrent replaces without
 * deleting.
 */
#include "simulation/powerups/IPowerUpViewFactory.h"

namespace brenmoor {
namespace {
IPowerUpViewFactory* currentFactory = nullptr;
}

IPowerUpViewFactory* IPowerUpViewFactory::current() { return currentFactory; }
void IPowerUpViewFactory::SetCurrent(IPowerUpViewFactory* factory) { currentFactory = factory; }

}  // namespace brenmoor
