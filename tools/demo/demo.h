// The demo's parts, each printing its account to standard output.
#pragma once

// Classes by category, the promotion lines and the spells each line learns by level.
void printRulesAccount();

// The four default armies as the editor lists them: class, hero, level, range and troop cap.
void printDefaultArmies();

// The real network client against the scripted game server on loopback: the greeting, the
// "login" request and the server's answer, then "Log Off". Every wait is bounded.
void printServerSession();

// The real main scene, headless on the asset pack, played through the engine driver against the
// scripted server: log on, the game list, a room created and left, log off. Stops, saying so,
// where the scene does not answer.
void printSceneSession();
