#include "runtime/core/Behaviour.hpp"

#include <algorithm>

namespace rt {
namespace {
std::uint64_t nextRoutineId = 1;
}

Behaviour::~Behaviour() = default;

void Behaviour::Revive() {
    Component::Revive();
    // Its routines were stopped when it was destroyed, outside any of them.
    StopAllRoutines();
    DropEndedTasks();
    started_ = false;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    std::unique_ptr<Task> task;
    if (spareTasks_.empty()) {
        task = std::make_unique<Task>();
    } else {
        task = std::move(spareTasks_.back());
        spareTasks_.pop_back();
        *task = Task{};
    }
    task->routine = std::move(routine);
    task->id = nextRoutineId++;
    Task& t = *task;
    tasks_.push_back(std::move(task));
    const RoutineHandle handle{t.id};
    Run(t, true);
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
    for (auto& t : tasks_)
        if (t->id == handle.id && !t->stopRequested) Stop(*t);
}

void Behaviour::StopAllRoutines() {
    for (auto& t : tasks_)
        if (!t->stopRequested) Stop(*t);
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [&](const auto& t) { return t->id == handle.id && !t->stopRequested; });
}

int Behaviour::RunningRoutineCount() const {
    return static_cast<int>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->stopRequested; }));
}

void Behaviour::TickRoutines() {
    // Routines started during this pass are appended and wait for a later frame anyway.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        Task& t = *tasks_[i];
        if (!t.stopRequested) Run(t, false);
    }
    DropEndedTasks();
}

void Behaviour::DropEndedTasks() {
    for (auto& t : tasks_)
        if (t->stopRequested && !t->running) spareTasks_.push_back(std::move(t));
    std::erase(tasks_, nullptr);
}

}  // namespace rt
