// The demo's parts, each printing its account to standard output.
#pragma once

// Classes by category, the promotion lines and the spells each line learns by level.
void printRulesAccount();
