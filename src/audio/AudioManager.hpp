#pragma once

#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Ref.hpp"

// Decides, when its scene starts, what becomes of the background music: the scene keeps the
// music that survives from earlier scenes, replaces it with its own music object, or removes it.
//
//   destroyMusicInstance  saveMusicInstance  the scene...
//   false                 false              changes nothing; its own music ends with it
//   false                 true               replaces the surviving music with its own
//   true                  true               keeps the surviving music playing on and drops its
//                                            own copy; with none surviving, its own survives
//   true                  false              removes the surviving music, and then its own too
class AudioManager : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<AudioManager>& t);
    void Awake() override;

    // The music object that outlives scene changes; null once it has been destroyed.
    static rt::GameObject* StaticMusicInstance() { return staticMusicInstance.Get(); }
    // The surviving music's sound player; null when no music survives or it has no player.
    static rt::AudioSource* MusicSource();

    bool destroyMusicInstance = false;
    bool saveMusicInstance = false;
    rt::Ref<rt::GameObject> musicInstance;

  private:
    void DestroyBGMusic();
    void KeepAsSurvivingMusic(rt::GameObject& music);

    static inline rt::Ref<rt::GameObject> staticMusicInstance;
};
