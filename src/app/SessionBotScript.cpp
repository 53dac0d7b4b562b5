/*
 * Turns the events held by the engine's player bot into a line of JSON and writes it whole to the
 * named file.
 */
#include "app/SessionBotScript.hpp"

#include <iostream>

#include <nlohmann/json.hpp>

#include "bot/PlayerBot.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/OutputFile.hpp"

bool SessionBotScript::Write(const rt::Engine* engine) const {
    // Nothing to write counts as success, so false always means a failed write.
    if (file_.empty() || !engine) return true;
    const PlayerBot* bot = engine->FindSystem<PlayerBot>();
    const std::string script =
        (bot ? bot->Script() : nlohmann::json::object({{"events", nlohmann::json::array()}})).dump() + "\n";
    std::string whyNot;
    if (rt::OutputFile::WriteWhole(file_, script, whyNot)) return true;
    std::cerr << "The bot's script " << whyNot << ".\n";
    return false;
}
