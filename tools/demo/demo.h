// The demo's parts, each printing its account to standard output.
#pragma once

#include <memory>

namespace harness {
class EngineDriver;
}
namespace scripted {
class Connection;
class ScriptedServer;
} // namespace scripted

// Classes by category, the promotion lines and the spells each line learns by level.
void printRulesAccount();

// The four default armies as the editor lists them: class, hero, level, range and troop cap.
void printDefaultArmies();

// The real network client against the scripted game server on loopback: the greeting, the
// "login" request and the server's answer, then "Log Off". Every wait is bounded.
void printServerSession();

// The real main scene, headless on the asset pack, played through the engine driver against the
// scripted server: log on, the game list, a room created and left, a battle, log off. Stops,
// saying so, where the scene does not answer.
void printSceneSession();

// From the scene session's lobby on: a room, a short battle to victory and the lobby again,
// with a transcript of what the player sees. False, saying why, where the scene does not answer.
bool playDemoBattle(harness::EngineDriver& driver, scripted::ScriptedServer& server,
                    std::shared_ptr<scripted::Connection> connection);
