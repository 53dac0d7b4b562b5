#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/Clock.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/data/SceneManager.hpp"

namespace rt {

// Drives the real engine headless on a manual clock, for tests and benchmarks: load a scene or
// template from JSON text, advance frames or seconds, find objects by path.
class Harness {
  public:
    // The session's data directory is a fresh temporary one, so that nothing a test does reads
    // or writes the player's own save; a test may point it elsewhere.
    explicit Harness(EngineConfig config = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return engine_; }
    ManualClock& clock() { return clock_; }

    void LoadScene(const std::string& jsonText, const std::string& name = "TestScene") {
        rt::SceneManager::Current().LoadSceneFromText(name, jsonText);
    }
    void LoadSceneFile(const std::string& name) { rt::SceneManager::Current().LoadScene(name); }
    // Copies a template given as text; it is awake when this returns.
    GameObject& Spawn(const std::string& templateJson, Vec3 position = {},
                      const std::string& name = "test_template");

    void Frame() { engine_.Step(clock_.NextFrameSeconds()); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Runs frames of the clock's length until the given real seconds have passed.
    void Seconds(float seconds);

    GameObject* Find(const std::string& path) const { return engine_.Find(path); }
    GameObject& Get(const std::string& path) const {
        GameObject* o = engine_.Find(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    template <class T>
    T& Get(const std::string& path) const {
        T* c = Get(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }

  private:
    Engine engine_;
    std::filesystem::path dataDirectory_;
    ManualClock clock_;
};

}  // namespace rt
