// The lobby and battle layer: the one main scene's layer, from the lobby's buttons to the battle.
//
// The layer keeps no members of its own: its state lives in the client-state object, in its
// user data (the network client, set when the scene is made) and in the scene graph. Its
// operations are spread over one file per group; each block below names its file and the thread
// that calls it. Private helpers of a group go in that group's block only.
#pragma once

#include "client/battle_phase.h"
#include "engine/action.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "engine/ui_page_view.h"
#include "engine/ui_widget.h"
#include "present/game_effect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Json {
class Value;
}

namespace engine {
class Texture2D;
}

class chat_client;

class HelloWorld : public engine::Layer {
public:
    using ActionPtr = GameEffect::ActionPtr;

    // ---- Scene creation, start-up and teardown (start_up.cpp) -----------------------------
    // Engine thread.
    // The scene holding a new initialised layer, with its unconnected network client.
    static engine::RefPtr<engine::Scene> createScene();
    bool init() override;
    // Leaves the network side as it is while the army editor covers the scene; otherwise stops
    // the network loop, joins its thread and destroys the client, in that order.
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    // One background sprite-sheet load has completed; the last one builds the lobby.
    void loadingCallBack(engine::Texture2D* texture);
    // The network client held as user data, or null.
    chat_client* client() const;

    // ---- Lobby buttons and lists (lobby_buttons.cpp, game_list.cpp) -----------------------
    // Engine thread. Handlers act when the touch ends on their widget.
    static void show_status(HelloWorld* layer, const std::string& text);
    static void show_msg(HelloWorld* layer, const std::string& text);
    static void show_game_list(HelloWorld* layer, const Json::Value& gameList);
    // The most maps and rooms of the server's lists the lobby takes, far above any real
    // server's; the rest is ignored. A list must first fit in one message text (256 KiB,
    // TextJoiner::kMaxTextBytes): 1,000 rooms do, some 1,700 of the game's rooms do not.
    static constexpr unsigned kMostMaps = 100;
    static constexpr unsigned kMostRooms = 1000;
    void onLogOnTouched(engine::Widget* sender, engine::TouchPhase phase);
    void onLogOffTouched(engine::Widget* sender, engine::TouchPhase phase);
    void onCloseTouched(engine::Widget* sender, engine::TouchPhase phase);
    void onRefreshTouched(engine::Widget* sender, engine::TouchPhase phase);
    void onConfigTouched(engine::Widget* sender, engine::TouchPhase phase);
    void onNewGameTouched(engine::Widget* sender, engine::TouchPhase phase);
    void onCreateConfirmTouched(engine::Widget* sender, engine::TouchPhase phase);
    void onCreateCancelTouched(engine::Widget* sender, engine::TouchPhase phase);
    void onJoinTouched(const Json::Value& entry, engine::Widget* sender, engine::TouchPhase phase);
    void onJoinConfirmTouched(const std::string& roomId, engine::Widget* sender,
                              engine::TouchPhase phase);
    void onJoinCancelTouched(engine::Widget* sender, engine::TouchPhase phase);
    void onEditTeamTouched(engine::Widget* sender, engine::TouchPhase phase);
    void onEditConfirmTouched(engine::Widget* sender, engine::TouchPhase phase);
    void onEditCancelTouched(engine::Widget* sender, engine::TouchPhase phase);

    // ---- Requests to the game server (client_requests.cpp) --------------------------------
    // Engine thread. Each builds its request and writes it through the layer's client; none
    // checks its arguments or the connection.
    static void get_mv_rng(HelloWorld* layer, int tag, BattlePhase phase);
    static void get_at_rng(HelloWorld* layer, int tag, int moveTo);
    static void get_mac_list(HelloWorld* layer, int tag, int moveTo);
    static void get_mac_rng(HelloWorld* layer, int tag, int moveTo, int spell);
    static void move_unit(HelloWorld* layer, int tag, int moveTo);
    static void fighting_enemy(HelloWorld* layer, int tag, int target, int moveTo);
    static void casting_magic(HelloWorld* layer, int tag, int target, int moveTo, int spell);
    static void get_tel_rng(HelloWorld* layer, int tag, int target, int moveTo);
    // Only in the lobby state, with a client and an army text that parses.
    static void get_game_list(HelloWorld* layer);
    // Random equipment and squads for an array of commanders, for trials.
    static void fillTestCast(Json::Value& commanders);
    // A request with only its "code".
    static Json::Value request(const char* code);
    // Writes the request as compact JSON through the layer's client; nothing without one.
    static void sendRequest(HelloWorld* layer, const Json::Value& request);

    // ---- Message pump (message_pump.cpp, battle_start_end.cpp) -----------------------------
    // Engine thread: scheduled every 0.16 s; one server message a tick, while the pump is free.
    // "identify" goes to handleIdentify with the connection its text came from, in every state;
    // every other message to the handler the dispatch table gives its code and the connection
    // state, or is dropped.
    void execute_proc(float dt);
    // The lobby map pager's page listener: redraws the game list for the page shown.
    void onMapPageTurned(engine::Widget* sender, engine::PageView::EventType type);
    // Runs the steps as one sequence on the layer, tagged GameEffect::kPumpStepsTag: taking the
    // battle down stops them all (and the kit's battle steps), so that none of an old battle's
    // steps releases the pump or moves the phase later.
    static void runPumpSteps(HelloWorld* layer, std::vector<ActionPtr> steps);
    // One-shot steps for the pump's and the battle handlers' sequences. A step that holds the
    // layer runs on the layer or on a node under it, so the layer is there when it runs.
    // ClientLogic::releasePump as a step.
    static ActionPtr unblockPump();
    static ActionPtr enterIdlePhase();
    static ActionPtr finishStartTurn();
    static ActionPtr finishFight();
    static ActionPtr finishMove(HelloWorld* layer, int tag);
    static ActionPtr focusFirstUnit(HelloWorld* layer);
    static ActionPtr returnToLobby(HelloWorld* layer);
    // Handlers of the log-on, lobby and room messages (message_pump.cpp) and of the battle's
    // start and end (battle_start_end.cpp), called by the pump. Each changes the connection
    // state only from the one the pump admitted its message in (chat_client::changeState): a
    // connection that ended while the message was handled stays ended.
    // The greeting, called before the dispatch table in every state, with the connection the
    // inbox marked its text with; the others from the table.
    void handleIdentify(const Json::Value& message, std::uint64_t connection);
    void handleLoginOk(const Json::Value& message);
    void handleShowGameList(const Json::Value& message);
    void handleShowTip(const Json::Value& message);
    void handleGameCreated(const Json::Value& message);
    void handleGameClosed(const Json::Value& message);
    void handleGameJoined(const Json::Value& message);
    void handleJoinClosed(const Json::Value& message);
    void handleChatMessage(const Json::Value& message);
    void handleStartAsHost(const Json::Value& message);
    void handleStartAsGuest(const Json::Value& message);
    void handleBattleKick(const Json::Value& message);
    void handleVictory(const Json::Value& message);
    void handleFail(const Json::Value& message);
    // Takes the battle view down and shows the lobby: stops the battle's sequences and the
    // kit's battle steps on the layer, removes the tip, the map, the turn banner, the turn's
    // countdown and the information panels, closes the open command, hides both battle menus,
    // and removes the options panel and the help panel.
    static void takeDownBattle(HelloWorld* layer);
    // The battle ad hidden and the battle view taken down, for a battle the player is put out
    // of.
    static void leaveBattleView(HelloWorld* layer);
    // The turn or the battle ends with the player's command open: a unit whose move is still
    // a preview walks back to its origin tile, the ranges, covers and squad stars go, the spell
    // panel is hidden, the class-change list removed, the command menu hidden and the system
    // menu shown. The phase is the caller's to set.
    static void closeOpenCommand(HelloWorld* layer);
    // Adds one to a count of battles in the settings ("Win", "Lose"), held at its largest value,
    // and keeps it should the program be ended.
    static void countUp(const char* key);

    // ---- Battle messages (battle_answers.cpp, battle_messages.cpp) ------------------------
    // Engine thread, from the pump's dispatch in the battle states; each clears messageBusy at
    // once or through the last step of what it starts.
    void handleShowTreasure(const Json::Value& message);
    void handleShowMoveRange(const Json::Value& message);
    void handleShowAttackRange(const Json::Value& message);
    void handleShowMagicList(const Json::Value& message);
    void handleShowMagicRange(const Json::Value& message);
    void handleShowTeleportRange(const Json::Value& message);
    void handleSwitchOrder(const Json::Value& message);
    void handleCastSummon(const Json::Value& message);
    void handleMoveSprite(const Json::Value& message);
    void handleFightEnemy(const Json::Value& message);
    void handleCastTeleport(const Json::Value& message);
    void handleCastDive(const Json::Value& message);
    void handleCastMagic(const Json::Value& message);
    void handleSelectClass(const Json::Value& message);
    void handleChangeClass(const Json::Value& message);
    void handleUpdateStatus(const Json::Value& message);
    void handleEndTurn(const Json::Value& message);
    void handleStartTurn(const Json::Value& message);
    // The step that sets a unit's HP target from element `index` of an "update_status".
    static ActionPtr applyHpTarget(HelloWorld* layer, int tag, const Json::Value& message,
                                   int index);

    // ---- Battle touch input (battle_touch.cpp) --------------------------------------------
    // Engine thread: the layer's one-by-one touch listener (began, moved and ended bound).
    virtual bool TouchBegan(engine::Touch* touch, engine::TouchEvent* event);
    virtual void TouchMoved(engine::Touch* touch, engine::TouchEvent* event);
    virtual void TouchEnded(engine::Touch* touch, engine::TouchEvent* event);
    virtual void TouchCancelled(engine::Touch* touch, engine::TouchEvent* event);

    // ---- Command and system menus (menus.cpp) ---------------------------------------------
    // Engine thread: every button of "sysMenu" and "menu", by the pressed widget's name.
    void menuCallback(engine::Widget* sender, engine::TouchPhase phase);

    // ---- Spell list (spell_list.cpp) ------------------------------------------------------
    // Engine thread: lays the listed spells out in "magicInfo"; a picked spell casts or aims.
    static void bindMagicInfo(HelloWorld* layer, const std::vector<int>& spells);
    void onSpellTouched(int spell, engine::Widget* sender, engine::TouchPhase phase);

    // ---- One-second ticker (ticker.cpp) ---------------------------------------------------
    // Engine thread: scheduled every 1.0 s; exit, treasure rolls and the turn countdown.
    void quit(float dt);

    // ---- Battle phases --------------------------------------------------------------------
    // The phase machine is ClientLogic::battlePhase; the groups above move it through the
    // transitions of client/battle_phase.h.

protected:
    // A client still held (the scene never left for good) is destroyed with the layer.
    ~HelloWorld() override;

private:
    // ---- Start-up helpers (start_up.cpp) ----
    // A server setting as the client connects with it, at start-up and at each "Log On": an
    // empty one takes the dictionary's value and stores it back.
    static std::string serverSetting(const char* key);
    void startSheetLoads();
    void finishLoading();
    void buildLobby();
    void buildBattleMenus();
    void askToLoadTeams();
    // `saved`: the army text read when the question was asked.
    void onLoadTeamsConfirmed(const std::string& saved, engine::Widget* sender,
                              engine::TouchPhase phase);
    void onLoadTeamsDeclined(engine::Widget* sender, engine::TouchPhase phase);

    // ---- Lobby helpers (lobby_buttons.cpp) ----
    engine::Node* lobbyPanel() const;
    // Takes a lobby picker off: the named widgets go and the lobby panel shows again.
    void closePicker(const std::vector<std::string>& names);

    // ---- Battle touch helpers (battle_touch.cpp) ----
    // A tap in the spell aim on a tile of the range aims there; true when the tap is used up
    // by showing the spell's area.
    bool aimSpellAt(int tile);
    void tapUnit(int tag, int tile);
    // True when the touch is free to drag the map.
    bool tapEmptyTile(int tile);
    // The selected unit walks to the tile as a preview; false without its sprite.
    bool previewMove(int tile);
    // The command is given: the unit has acted, ranges and stars go, the system menu returns.
    void closeCommand();
    void showSystemMenu();

    // ---- Menu helpers (menus.cpp) ----
    void showMapHint();
    void toggleOptions();
    void askAttackRange();
    void askSpellList();
    void confirmCommand();
    void undoCommand();
    static void walkBackToOrigin(HelloWorld* layer);
    void switchOrder();
    void endTurn();
    void leaveBattle();

    // ---- Battle answer helpers (battle_answers.cpp) ----
    // The command menu's order text, coloured and worded for the order.
    static void showOrder(HelloWorld* layer, int order);
    // The own turn an answer was asked in is over: the answer changes nothing any more.
    static bool turnIsOver();
};
