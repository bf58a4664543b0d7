// The demo's sections; main runs them in order, each printing to standard output.
#pragma once

// The four default armies as the editor lists them: class, hero, level, range and troop cap.
void demoArmies();
