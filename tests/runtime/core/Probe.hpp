/*
 * Gives tests a behaviour whose engine callbacks leave a trace that can be compared in order. The
 * overridden hooks and the reflected method go through one private writer into one static list, so
 * entries from different objects interleave as they happened.
 */
#pragma once

#include <string>
#include <vector>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"

// A behaviour that writes every hook it receives to a shared journal, as "label:Hook".
class Probe : public rt::Behaviour {
  public:
    // One list for the whole process, and nothing here empties it: a test that compares its
    // contents has to clear it first.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // These names are the keys a component entry in scene data uses, as in "count": 7.
    static void Reflect(rt::TypeBuilder<Probe>& t) {
        t.Field("label", &Probe::label)
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("target", &Probe::target)
            .Field("flags", &Probe::flags)
            .Method("Poke", &Probe::Poke);
    }

    void Poke() { Note("Poke"); }

    std::string label = "probe";
    int count = 0;
    float speed = 0;
    rt::Ref<rt::GameObject> target;
    std::vector<bool> flags;

  private:
    // The label is read at each call, so with label "hub" an update adds "hub:Update".
    void Note(const char* hook) { Journal().push_back(label + ":" + hook); }
};

// The same, but woken before everything else in a load.
class EarlyProbe : public Probe {
  public:
    int ExecutionOrder() const override { return -100; }
    static void Reflect(rt::TypeBuilder<EarlyProbe>& t) { t.Inherit<Probe>(); }
};
