// The connection state of the network client, as the lobby and the message pump read it.
#pragma once

// Values of chat_client::clientState. The client itself only ever sets StateUnconnected (when a
// connection closes); the message pump and the lobby set the others, each from the state it
// read (chat_client::changeState, markConnected), never over a close.
enum ClientState : int {
    StateUnconnected = 0,
    StateConnected = 1,
    StateLobby = 2,
    StateHosting = 3,
    StateJoining = 4,
    StateBattleHost = 5,
    StateBattleGuest = 6,
};
