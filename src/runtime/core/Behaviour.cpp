#include "runtime/core/Behaviour.hpp"

namespace rt {
namespace {
std::uint64_t nextRoutineId = 1;
}

Behaviour::~Behaviour() {
    while (Task* task = firstTask_) {
        firstTask_ = task->next;
        delete task;
    }
}

void Behaviour::Revive() {
    Component::Revive();
    // Its routines were stopped when it was destroyed, outside any of them.
    StopAllRoutines();
    DropEndedTasks();
    started_ = false;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    Task* task = new Task{std::move(routine), nextRoutineId++};
    (firstTask_ ? lastTask_->next : firstTask_) = task;
    lastTask_ = task;
    const RoutineHandle handle{task->id};
    Run(*task, true);
    return handle;
}

void Behaviour::Run(Task& task, bool begin) {
    task.running = true;
    if (begin)
        task.routine.Begin();
    else
        task.routine.ResumeIfReady();
    task.running = false;
    if (task.stopRequested || task.routine.Done()) Stop(task);
}

void Behaviour::Stop(Task& task) {
    task.stopRequested = true;
    // A routine cannot be destroyed while it runs; it is dropped when it next suspends.
    if (!task.running) task.routine.Reset();
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    for (Task* t = firstTask_; t; t = t->next)
        if (t->id == handle.id && !t->stopRequested) Stop(*t);
}

void Behaviour::StopAllRoutines() {
    for (Task* t = firstTask_; t; t = t->next)
        if (!t->stopRequested) Stop(*t);
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
    for (const Task* t = firstTask_; t; t = t->next)
        if (t->id == handle.id && !t->stopRequested) return true;
    return false;
}

int Behaviour::RunningRoutineCount() const {
    int count = 0;
    for (const Task* t = firstTask_; t; t = t->next)
        if (!t->stopRequested) ++count;
    return count;
}

void Behaviour::TickRoutines() {
    // Routines started during this pass are linked at the end and wait for a later frame anyway.
    for (Task* t = firstTask_; t; t = t->next)
        if (!t->stopRequested) Run(*t, false);
    DropEndedTasks();
}

void Behaviour::DropEndedTasks() {
    Task* kept = nullptr;
    for (Task** link = &firstTask_; Task* t = *link;) {
        if (t->stopRequested && !t->running) {
            *link = t->next;
            delete t;
        } else {
            kept = t;
            link = &t->next;
        }
    }
    lastTask_ = kept;
}

}  // namespace rt
