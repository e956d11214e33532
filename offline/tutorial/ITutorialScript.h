#pragma once
// The script that runs a tutorial: the component at the root of a template tutorial and in
// the tutorial level's scene. The tutorial manager hands it the tutorial it runs.
namespace brenmoor {

class TutorialDescription;

class ITutorialScript {
public:
    virtual ~ITutorialScript() = default;
    virtual void SetTutorial(const TutorialDescription* tutorial) = 0;
};

}  // namespace brenmoor
