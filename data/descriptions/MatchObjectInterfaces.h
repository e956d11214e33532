#pragma once
// The faces of runtime objects that configuration records make through their virtual
// factories: a preloader of a mode's or a power-up's assets (presentation) and the model of
// a held power-up (simulation). Their owners implement them.
namespace brenmoor {

class IPreloader {
public:
    virtual ~IPreloader() = default;
};

class IPowerUpModel {
public:
    virtual ~IPowerUpModel() = default;
};

}  // namespace brenmoor
