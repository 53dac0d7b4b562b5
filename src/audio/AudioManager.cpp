/*
 * Settles the fate of the background music once, when the component awakes. The surviving object
 * is held in a static reference shared by all instances, which is how one scene's choice reaches
 * the next.
 */
#include "audio/AudioManager.hpp"

#include "runtime/core/Engine.hpp"
#include "runtime/core/Log.hpp"

RT_REGISTER_COMPONENT(AudioManager);

void AudioManager::Reflect(rt::TypeBuilder<AudioManager>& t) {
    t.Field("destroyMusicInstance", &AudioManager::destroyMusicInstance)
        .Field("saveMusicInstance", &AudioManager::saveMusicInstance)
        .Field("musicInstance", &AudioManager::musicInstance);
}

void AudioManager::Awake() {
    DestroyBGMusic();
}

rt::AudioSource* AudioManager::MusicSource() {
    rt::GameObject* music = StaticMusicInstance();
    return music ? music->GetComponent<rt::AudioSource>() : nullptr;
}

void AudioManager::DestroyBGMusic() {
    rt::Engine& engine = rt::Engine::Current();
    rt::GameObject* surviving = staticMusicInstance.Get();
    if (destroyMusicInstance) {
        // True only when music from an earlier scene lives on and this scene brought a different
        // object of its own.
        const bool ownCopyRemoved = surviving && musicInstance && surviving != musicInstance.Get();
        if (ownCopyRemoved) engine.Destroy(musicInstance.Get());
        if (!saveMusicInstance) engine.Destroy(surviving);
        // Going on with saveMusicInstance set would destroy the survivor and keep the copy that
        // was just dropped.
        if (ownCopyRemoved) return;
    }
    if (!saveMusicInstance) return;
    if (surviving) engine.Destroy(surviving);
    if (!musicInstance) {
        rt::Log::Error("AudioManager on \"" + gameObject().Name() +
                       "\" is to keep its music but has no musicInstance");
        return;
    }
    KeepAsSurvivingMusic(*musicInstance);
}

void AudioManager::KeepAsSurvivingMusic(rt::GameObject& music) {
    // Only a top-level object can outlive its scene on its own.
    music.transform().SetParent(nullptr);
    staticMusicInstance = &music;
    music.SetKeepAcrossScenes(true);
}
