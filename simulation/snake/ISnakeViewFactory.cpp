/*
 * Holds the installed factory as a plain pointer, null until SetCurrent, which never deletes the
 * previous one.
 */
#include "simulation/snake/ISnakeViewFactory.h"

namespace brenmoor {
namespace {
ISnakeViewFactory* currentSnakeFactory = nullptr;
}

ISnakeViewFactory* ISnakeViewFactory::current() { return currentSnakeFactory; }
void ISnakeViewFactory::SetCurrent(ISnakeViewFactory* factory) { currentSnakeFactory = factory; }

}  // namespace brenmoor
