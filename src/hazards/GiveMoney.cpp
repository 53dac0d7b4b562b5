/*
 * Turns the hazard's money into a coin payment and reports the same amount to the run's feedback;
 * without a coin manager it does neither.
 */
#include "hazards/GiveMoney.hpp"

#include <cmath>

#include "run/CoinManager.hpp"
#include "run/GameManager.hpp"
#include "run/RunFeedback.hpp"

RT_REGISTER_COMPONENT(GiveMoney);

void GiveMoney::Reflect(rt::TypeBuilder<GiveMoney>& t) {
    t.Field("money", &GiveMoney::money);
}

void GiveMoney::PayOut() const {
    CoinManager* coins = GameManager::instance() ? GameManager::instance()->CoinM() : nullptr;
    if (!coins) return;
    // For example, 5 gives 2.5 and pays 3.
    const int paid = static_cast<int>(std::ceil(static_cast<float>(money) * 0.5f));
    coins->AddCoins(transform().Position(), paid);
    RunFeedback::CoinsPaid(transform().Position().xy(), paid);
}
