/*
 * Flies pooled coins along a curved path to the counter and credits one coin of money for each
 * arrival. AddCoins takes coins from the front of coinsQueue, starts a tween for each and records
 * it in flights; the tween's completion calls CoinArrived, which pools the coin again, plays a
 * sound and credits it. When the run ends, EndFlights cuts the remaining flights short and credits
 * them, while a restart drops them uncredited. A coin is thus either idle in the queue or listed
 * in flights, and ReturnToPool moves it back from one to the other.
 */
#include "run/CoinManager.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "audio/AudioPause.hpp"
#include "common/SaturatingAdd.hpp"
#include "progress/PlayerData.hpp"
#include "run/GameManager.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/Random.hpp"
#include "runtime/tween/Tween.hpp"
#include "runtime/tween/TweenSystem.hpp"
#include "runtime/ui/Text.hpp"

RT_REGISTER_COMPONENT(CoinManager);

void CoinManager::Reflect(rt::TypeBuilder<CoinManager>& t) {
    t.Field("coinPrefab", &CoinManager::coinPrefab, rt::Required)
        .Field("target", &CoinManager::target, rt::Required)
        .Field("collectSoundPrefab", &CoinManager::collectSoundPrefab, rt::Required)
        .Field("audioParent", &CoinManager::audioParent)
        .Field("maxNumCoins", &CoinManager::maxNumCoins)
        .Field("minAnimationDuration", &CoinManager::minAnimationDuration)
        .Field("maxAnimationDuration", &CoinManager::maxAnimationDuration)
        .Field("minYCurve", &CoinManager::minYCurve)
        .Field("maxYCurve", &CoinManager::maxYCurve)
        .Field("easeType", &CoinManager::easeType);
}

void CoinManager::Awake() {
    // Must come before PrepareCoins, which places the sound players at this position. It is worked
    // out once, so later movement of the target is not followed.
    targetPosition = ReturnMiddleRect();
    PrepareCoins();
    if (GameManager* run = GameManager::instance()) {
        AudioPause::Join(run->PauseAllAudioEvent, *this, &CoinManager::PlayPauseAudios);
        run->GameOverEvent.Add(this, &CoinManager::CreditCoinsInFlight);
    }
}

void CoinManager::OnDestroy() {
    if (!GameManager::instance()) return;
    AudioPause::Leave(GameManager::instance()->PauseAllAudioEvent, *this, &CoinManager::PlayPauseAudios);
    GameManager::instance()->GameOverEvent.Remove(this, &CoinManager::CreditCoinsInFlight);
}

// Averages the four corners: x values of 2, 2, 4 and 4 add 0.5, 0.5, 1 and 1, giving 3. The
// corners' z is not carried over.
rt::Vec3 CoinManager::ReturnMiddleRect() const {
    rt::Vec3 corners[4];
    target->GetWorldCorners(corners);
    rt::Vec3 middle;
    for (const rt::Vec3& corner : corners) {
        middle.x += corner.x / 4.0f;
        middle.y += corner.y / 4.0f;
    }
    return middle;
}

void CoinManager::PrepareCoins() {
    // A negative maxNumCoins is taken as 0, since the cast would otherwise ask for an enormous
    // reserve.
    flights.reserve(static_cast<size_t>(std::max(maxNumCoins, 0)));
    coinsQueue.Reserve(static_cast<size_t>(std::max(maxNumCoins, 0)));
    rt::Engine::Current().GetSystem<rt::TweenSystem>().Reserve(maxNumCoins);
    for (int i = 0; i < maxNumCoins; ++i) {
        coinsQueue.PushBack(&MakeCoin());
        rt::GameObject& sound = collectSoundPrefab.Instantiate(targetPosition, 0.0f, audioParent.Get());
        coinCollectSoundSources.push_back(sound.GetComponent<rt::AudioSource>());
    }
}

rt::GameObject& CoinManager::MakeCoin() {
    rt::GameObject& coin = coinPrefab.Instantiate(transform().Position(), 0.0f, &gameObject());
    coin.SetActive(false);
    coinCount += 1;
    return coin;
}

// Once the run is over the time stands still and a coin would never arrive: a hazard broken after
// the end (later in the same physics step) pays straight into the counter, as the coins still on
// their way did.
void CoinManager::AddCoins(rt::Vec3 collectPos, int amount) {
    // Tested before the game-over branch, so that after a restart has begun even coins released at
    // the end of the run pay nothing.
    if (droppedForRestart) return;
    const GameManager* run = GameManager::instance();
    if (run && run->IsGameOver()) {
        for (int k = 0; k < amount; ++k)
            CreditCoin();
        return;
    }
    AnimateCoins(collectPos, amount);
}

void CoinManager::AnimateCoins(rt::Vec3 collectPos, int amount) {
    for (int k = 0; k < amount; ++k) {
        // An empty pool grows by one coin here, and that coin stays in the pool afterwards.
        if (coinsQueue.Empty()) coinsQueue.PushBack(&MakeCoin());
        rt::GameObject& coin = *coinsQueue.Front();
        coinsQueue.PopFront();
        coin.SetActive(true);
        coin.transform().SetPosition(collectPos);
        const float duration = rt::Random::Range(minAnimationDuration, maxAnimationDuration);
        const float bulge = rt::Random::Range(minYCurve, maxYCurve);
        // The way point is the midpoint raised by bulge: from (0, 0) to (2, 4) with a bulge of 1
        // the coin passes (1, 3).
        const std::array<rt::Vec3, 2> path{(collectPos + targetPosition) * 0.5f + rt::Vec3{0.0f, bulge, 0.0f},
                                           targetPosition};
        // The callback holds Refs and tests them, so an arrival is ignored if the manager or the
        // coin has been destroyed meanwhile.
        rt::TweenHandle tween =
            rt::Tween::Path(coin.transform(), path, duration, rt::PathType::CatmullRom)
                .SetEase(easeType)
                .OnComplete([self = rt::Ref<CoinManager>(this), flying = rt::Ref<rt::GameObject>(&coin), k] {
                    if (self && flying) self->CoinArrived(*flying, k);
                });
        flights.push_back({&coin, tween});
    }
}

void CoinManager::CoinArrived(rt::GameObject& coin, int k) {
    ReturnToPool(coin);
    // Coin k of a batch has its own player, so coins arriving together sound side by side; a batch
    // larger than the pool shares them round.
    if (!coinCollectSoundSources.empty())
        if (rt::AudioSource* sound =
                coinCollectSoundSources[static_cast<size_t>(k) % coinCollectSoundSources.size()].Get())
            sound->Play();
    CreditCoin();
}

void CoinManager::CreditCoinsInFlight() {
    EndFlights(true);
}

void CoinManager::DropCoinsForRestart() {
    // Nothing in this class clears the flag again, so AddCoins stays without effect for the rest
    // of this object's life.
    droppedForRestart = true;
    EndFlights(false);
}

void CoinManager::EndFlights(bool credit) {
    // Taken out first: returning a coin to the pool changes the list of flights.
    for (Flight& flight : std::exchange(flights, {})) {
        // A flight whose coin is gone or whose tween is no longer alive is passed over, neither
        // pooled nor credited.
        if (!flight.coin || !flight.tween.IsAlive()) continue;
        // Ended before the coin is pooled, because the next release could hand the same coin out
        // while the old tween still moved it.
        flight.tween.Kill();
        ReturnToPool(*flight.coin);
        if (credit) CreditCoin();
    }
}

void CoinManager::ReturnToPool(rt::GameObject& coin) {
    // Removes the coin's flight by object identity. During EndFlights the list has already been
    // emptied, so this finds nothing there.
    std::erase_if(flights, [&](const Flight& flight) { return flight.coin.Get() == &coin; });
    coin.SetActive(false);
    coinsQueue.PushBack(&coin);
}

void CoinManager::CreditCoin() {
    // Counted even without player data; the money, the total gold and the label then stay as they
    // are.
    coinsCollected += 1;
    if (!PlayerData::instance()) return;
    PlayerData& player = *PlayerData::instance();
    player.SetCurrentMoney(SaturatingAdd(player.CurrentMoney(), 1));
    player.SetTotalGold(SaturatingAdd(player.TotalGold(), 1));
    // The label shows the amount read back from the player data, and is skipped when there is no
    // run manager or no text.
    if (rt::Text* label = GameManager::instance() ? GameManager::instance()->MoneyText() : nullptr)
        label->SetText(std::to_string(player.CurrentMoney()));
}

void CoinManager::PlayPauseAudios(bool pause) {
    AudioPause::Apply(pause, coinCollectSoundSources);
}
