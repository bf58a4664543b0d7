// Construction of the client-state object, access to the one instance and the message pump's
// gate.
#include "client/client_logic.h"

#include "client/default_armies.h"
#include "client/display_tables.h"

ClientLogic::ClientLogic() : factionsJson(default_armies::text()) {
    display_tables::fill(*this);
}

ClientLogic::~ClientLogic() = default;

ClientLogic* ClientLogic::getInstance() {
    return &instance_;
}

void ClientLogic::holdPump() {
    instance_.messageBusy = true;
}

void ClientLogic::releasePump() {
    instance_.messageBusy = false;
}
