#pragma once

#include <vector>

#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/RingQueue.hpp"
#include "runtime/core/Vec3.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/tween/Easing.hpp"
#include "runtime/tween/TweenHandle.hpp"
#include "runtime/ui/RectTransform.hpp"

// Flies the coins a broken hazard releases into the coin counter, each adding one coin of money
// when it arrives. Coins and their collect sound players are made in advance and pooled; the pool
// grows only when more coins are in flight than were made.
class CoinManager : public rt::Behaviour {
  public:
    void Awake() override;
    void OnDestroy() override;

    // Releases `amount` coins at the world position `collectPos`; they arrive over the next seconds.
    void AddCoins(rt::Vec3 collectPos, int amount);
    void PlayPauseAudios(bool pause);
    // The run is over and the time stands still: the coins still on their way would never arrive.
    // They are credited at once and go back to the pool.
    void CreditCoinsInFlight();
    // The run is being played again from its start, which gives back the coins it began with: the
    // coins on their way go back to the pool uncredited, and nothing released from now on counts.
    void DropCoinsForRestart();

    rt::Vec3 TargetPosition() const { return targetPosition; }
    int IdleCoinCount() const { return static_cast<int>(coinsQueue.Size()); }
    int CoinCount() const { return coinCount; }
    // Coins credited since the coin manager was created: those that reached the counter, and
    // those still flying when the run ended.
    int CoinsCollected() const { return coinsCollected; }

    static void Reflect(rt::TypeBuilder<CoinManager>& t);

  private:
    rt::Vec3 ReturnMiddleRect() const;
    void PrepareCoins();
    rt::GameObject& MakeCoin();
    void AnimateCoins(rt::Vec3 collectPos, int amount);
    void CoinArrived(rt::GameObject& coin, int k);
    void ReturnToPool(rt::GameObject& coin);
    void CreditCoin();
    void EndFlights(bool credit);

    rt::Prefab coinPrefab;
    rt::Ref<rt::RectTransform> target;
    rt::Prefab collectSoundPrefab;
    rt::Ref<rt::GameObject> audioParent;
    int maxNumCoins = 0;
    float minAnimationDuration = 0.0f;
    float maxAnimationDuration = 0.0f;
    float minYCurve = 0.0f;
    float maxYCurve = 0.0f;
    rt::Ease easeType = rt::Ease::Linear;

    rt::RingQueue<rt::Ref<rt::GameObject>> coinsQueue;
    rt::Vec3 targetPosition;
    std::vector<rt::Ref<rt::AudioSource>> coinCollectSoundSources;
    struct Flight {
        rt::Ref<rt::GameObject> coin;
        rt::TweenHandle tween;
    };
    std::vector<Flight> flights;
    int coinCount = 0;
    int coinsCollected = 0;
    bool droppedForRestart = false;
};
