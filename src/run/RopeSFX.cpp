/*
 * Starts and stops one sound by the speed of the body on the same object, checked every frame.
 * Game over and the pause event silence it from outside through StopSounds and PauseSounds.
 */
#include "run/RopeSFX.hpp"

#include "audio/AudioPause.hpp"
#include "run/GameManager.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

RT_REGISTER_COMPONENT(RopeSFX);

void RopeSFX::Reflect(rt::TypeBuilder<RopeSFX>& t) {
    t.Field("soundeffect", &RopeSFX::soundeffect, rt::Required).Field("minVelocity", &RopeSFX::minVelocity);
}

void RopeSFX::Awake() {
    body = GetComponent<rt::Rigidbody2D>();
    if (GameManager* run = GameManager::instance()) {
        run->GameOverEvent.Add(this, &RopeSFX::StopSounds);
        AudioPause::Join(run->PauseAllAudioEvent, *this);
    }
}

void RopeSFX::OnDestroy() {
    if (!GameManager::instance()) return;
    GameManager::instance()->GameOverEvent.Remove(this, &RopeSFX::StopSounds);
    AudioPause::Leave(GameManager::instance()->PauseAllAudioEvent, *this);
}

void RopeSFX::Update() {
    // Without the game-over test, a weight still moving would start the sound again after
    // StopSounds.
    if (!body || !GameManager::instance() || GameManager::instance()->IsGameOver()) return;
    const float speed = body->Velocity().Magnitude();
    // IsPlaying keeps a playing sound from being restarted every frame. With minVelocity 0.7, a
    // speed of exactly 0.7 starts it and 0.69 stops it.
    if (speed >= minVelocity && !soundeffect->IsPlaying())
        soundeffect->Play();
    else if (speed < minVelocity && soundeffect->IsPlaying())
        soundeffect->Stop();
}

void RopeSFX::StopSounds() {
    soundeffect->Stop();
}

void RopeSFX::PauseSounds(bool pause) {
    AudioPause::Apply(pause, {soundeffect.Get()});
}
