#include "menus/cards/NotificationCounter.h"

namespace brenmoor {

CardCounterServices& CardCounterServices::Get() {
    static CardCounterServices services;
    return services;
}

}  // namespace brenmoor
