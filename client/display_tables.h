// Filling the client-state object's read-only display tables from the compiled-in rows.
#pragma once

class ClientLogic;

namespace display_tables {

// Fills every display table of the object (names, heroes, hiring, items, battle sheets).
// Reads nothing of the rules object.
void fill(ClientLogic& client);

} // namespace display_tables
