#include "simulation/fireballs/IFireBallViewFactory.h"

namespace brenmoor {
namespace {
IFireBallViewFactory* currentFactory = nullptr;
}

IFireBallViewFactory* IFireBallViewFactory::current() { return currentFactory; }
void IFireBallViewFactory::SetCurrent(IFireBallViewFactory* factory) { currentFactory = factory; }

}  // namespace brenmoor
