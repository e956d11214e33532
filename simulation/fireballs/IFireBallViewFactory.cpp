/*
 * Keeps one process-wide factory pointer, null until SetCurrent stores one; nothing here deletes
 * the factory it replaces.
 */
#include "simulation/fireballs/IFireBallViewFactory.h"

namespace brenmoor {
namespace {
IFireBallViewFactory* currentFireBallFactory = nullptr;
}

IFireBallViewFactory* IFireBallViewFactory::current() { return currentFireBallFactory; }
void IFireBallViewFactory::SetCurrent(IFireBallViewFactory* factory) { currentFireBallFactory = factory; }

}  // namespace brenmoor
