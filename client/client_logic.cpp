// Construction of the client-state object and access to the one instance.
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
