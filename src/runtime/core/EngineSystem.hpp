#pragma once

namespace rt {

class GameObject;

// An engine system with a role in the frame (input, physics, tweens, drawing, audio). The engine
// creates each on first use and calls its hooks at fixed points of every frame, in Order().
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual int Order() const { return 0; }
    virtual void BeginFrame() {}     // before anything else: input is gathered here
    virtual void FixedStep() {}      // after every FixedUpdate of a fixed step: physics, contacts
    virtual void AfterRoutines() {}  // after routines: tweens
    virtual void Render() {}         // after LateUpdate
    virtual void SwitchScene() {}    // after end-of-frame destruction: a due scene replaces the old
    virtual void EndFrame() {}       // after destruction and scene switch
    virtual void OnSceneReplaced() {}
    // A tree built off-stage to come into play later (a template's pooled copy): make ready now
    // what its first frame in play would (sprites rasterised at the size they are drawn).
    virtual void PrepareOffstage(GameObject&) {}
};

}  // namespace rt
