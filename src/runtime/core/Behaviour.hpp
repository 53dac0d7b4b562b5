#pragma once

#include <cstddef>

#include "runtime/core/Component.hpp"
#include "runtime/core/PointerEventData.hpp"
#include "runtime/core/Routine.hpp"

namespace rt {

class Collider2D;
struct Collision2D;

// A game behaviour: a component with per-frame hooks, contact and pointer callbacks and
// resumable routines. Routines stop when the behaviour is destroyed or its object deactivated.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}

    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    // The platform's back control, asked of active behaviours from the last created on until one
    // takes it by returning true.
    virtual bool OnBackPressed() { return false; }

    // Runs the routine at once up to its first wait, then once a frame as its waits allow.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    int RunningRoutineCount() const;

    bool HasStarted() const { return started_; }

  protected:
    Behaviour() = default;
    // A copy starts with no routines and has not started.
    Behaviour(const Behaviour& other) : Component(other) {}
    Behaviour& operator=(const Behaviour& other) {
        Component::operator=(other);
        return *this;
    }

  private:
    friend class Engine;
    // A started routine. Tasks live in the routines' own memory and are linked in order of start,
    // so that starting one allocates nothing once that memory holds enough of them.
    struct Task {
        Routine routine;
        std::uint64_t id = 0;
        bool running = false;
        bool stopRequested = false;
        Task* next = nullptr;
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* task, std::size_t size) { RoutineFrames::Free(task, size); }
    };
    void OnDeactivated() override { StopAllRoutines(); }
    void Revive() override;
    void TickRoutines();
    void Run(Task& task, bool begin);
    void Stop(Task& task);

    bool HasTasks() const { return firstTask_ != nullptr; }
    // Unlinks and frees the ended tasks.
    void DropEndedTasks();

    Task* firstTask_ = nullptr;
    Task* lastTask_ = nullptr;
    bool started_ = false;
    // Order of registration with the engine: behaviours of equal execution order run in it.
    long sequence_ = 0;
};

}  // namespace rt
