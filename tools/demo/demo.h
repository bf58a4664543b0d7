// The parts of the demo program, each printing one account of what the library does.
#pragma once

// The real network client against the scripted game server on loopback: the greeting, the
// "login" request and the server's answer, then "Log Off". Every wait is bounded.
void printServerSession();
