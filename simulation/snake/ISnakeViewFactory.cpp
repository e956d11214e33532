#include "simulation/snake/ISnakeViewFactory.h"

namespace brenmoor {
namespace {
ISnakeViewFactory* currentFactory = nullptr;
}

ISnakeViewFactory* ISnakeViewFactory::current() { return currentFactory; }
void ISnakeViewFactory::SetCurrent(ISnakeViewFactory* factory) { currentFactory = factory; }

}  // namespace brenmoor
