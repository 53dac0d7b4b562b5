#include "app/SessionBotScript.hpp"

#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "bot/PlayerBot.hpp"
#include "runtime/core/Engine.hpp"

void SessionBotScript::Write(const rt::Engine* engine) const {
    if (file_.empty() || !engine) return;
    const PlayerBot* bot = engine->FindSystem<PlayerBot>();
    std::ofstream file(file_, std::ios::binary | std::ios::trunc);
    file << (bot ? bot->Script() : nlohmann::json::object({{"events", nlohmann::json::array()}})).dump()
         << "\n";
    if (!file.flush()) std::cerr << "The bot's script " << file_ << " could not be written.\n";
}
