// The main scene's start: the scene with its client, the layer's initialisation with its sheet
// loads, schedules and touch listener, the lobby and battle menus built when the sheets are in,
// and the teardown when the scene is left for good.
#include "scenes/lobby/hello_world.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/settings_store.h"
#include "engine/sprite_frame_cache.h"
#include "engine/text_dictionary.h"
#include "engine/texture_cache.h"
#include "engine/touch_dispatcher.h"
#include "engine/ui_button.h"
#include "engine/ui_image_view.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_text.h"
#include "net/chat_client.h"
#include "net/network_loop.h"
#include "present/widget_release.h"
#include "rules/game_logic.h"
#include "rules/help.h"
#include "scenes/lobby/ads.h"

#include <json/value.h>

using engine::Director;
using engine::Layout;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using engine::Widget;

namespace {

// The sprite sheets, in loading order.
constexpr const char* kSheets[] = {"map_units", "background", "icons",   "battle_units",
                                   "role",      "skill",      "terrain", "item"};

const Rect kLargeButtonInsets{23, 23, 2, 2};
constexpr float kLargeButtonWidth = 144;
constexpr float kLargeButtonHeight = 48;
const Size kMenuButtonSize{80, 80};
constexpr int kMenuButtonZ = 5;

} // namespace

// A stored value wins. An empty one counts as missing: the text getDialog gives for the same key
// is returned instead and saved, so the next call finds it in the store. Setting a key to empty
// therefore brings the default back.
std::string HelloWorld::serverSetting(const char* key) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    std::string value = store->getString(key, "");
    if (value.empty()) {
        value = GameEffect::getDialog(key);
        store->setString(key, value);
    }
    return value;
}

// Layer and client point at each other: the client is built with the plain layer pointer, and the
// layer keeps the client as its user data. The client is not reference counted, so the layer has
// to delete it, which onExit or the destructor does.
engine::RefPtr<engine::Scene> HelloWorld::createScene() {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    RefPtr<HelloWorld> layer = engine::makeNode<HelloWorld>();
    // Without a layer nothing could own a client, so the scene is returned empty and no client is
    // made.
    if (!layer) return scene;
    const std::string address = serverSetting(setting_key::kServerAddress);
    const int port = Help::stringToInt(serverSetting(setting_key::kPort));
    auto* client = new chat_client(new_io_service, address, port, layer.get());
    client->statusHandler = &HelloWorld::show_status;
    // Until this line client() is null; the quit tick, for one, checks for that and returns.
    layer->setUserData(client);
    scene->addChild(layer);
    return scene;
}

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    Ads* ads = Ads::getInstance();
    ads->adsLayer = this;
    ads->preloadAds(1, 1);
    ads->showAds(1, 1);

    ClientLogic* logic = ClientLogic::getInstance();
    // The counters live in the ClientLogic singleton, so a second main scene has to start them
    // afresh, and before startSheetLoads, which may add to them and compare them at once.
    logic->sheetsLoaded = 0.0f;
    // Has to equal the number of entries in kSheets. The lobby is built when the count equals this
    // total, so a ninth sheet added to the table alone would set that off one sheet early. Small
    // whole numbers are exact in a float, which is why comparing with == works.
    logic->sheetsTotal = 8.0f;
    // With every sheet cached this runs finishLoading before it returns, so the lobby is then
    // built before the schedules and the listener below exist.
    startSheetLoads();

    // quit takes one off turnSecondsLeft per call, so this interval also sets how long a turn
    // lasts.
    schedule(&HelloWorld::quit, 1.0f, "quit");
    schedule(&HelloWorld::execute_proc, 0.16f, "execute_proc");

    RefPtr<engine::TouchListener> listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* t, engine::TouchEvent* e) {
        return TouchBegan(t, e);
    };
    listener->onTouchMoved = [this](engine::Touch* t, engine::TouchEvent* e) { TouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::TouchEvent* e) { TouchEnded(t, e); };
    engine::TouchDispatcher::getInstance()->addListener(listener, this);
    return true;
}

// Each sheet adds one to the count, either here, when its frames are cached, or later through
// loadingCallBack. With three of the eight cached, the loop adds 3 itself and the five loads it
// starts bring the rest.
void HelloWorld::startSheetLoads() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    ClientLogic* logic = ClientLogic::getInstance();
    for (const char* sheet : kSheets) {
        const std::string name(sheet);
        // A sheet loaded before counts as arrived; otherwise a second main scene would wait
        // for loads that never start and never build its lobby.
        if (frames->isSpriteFramesWithFileLoaded(name + ".plist")) {
            logic->sheetsLoaded += 1.0f;
            continue;
        }
        // Tying the dialog texts to one sheet reads them once per pass and not eight times. When
        // that sheet is cached, the continue above skips this as well.
        if (name == "map_units") engine::TextDictionary::getInstance()->loadFile("dialog.plist");
        // The layer outlives its loads: the texture cache completes them only while the
        // engine runs, and the layer is the running scene's from its making.
        engine::RefPtr<HelloWorld> self(this);
        engine::TextureCache::getInstance()->addImageAsync(
            name + ".png", [self](engine::Texture2D* texture) { self->loadingCallBack(texture); });
    }
    // If all eight sheets were cached, no load was started and no callback will come, so the full
    // count has to be noticed here.
    if (logic->sheetsLoaded == logic->sheetsTotal) finishLoading();
}

// The sheets may arrive in any order, since just the number of arrivals counts; the one that fills
// the count builds the lobby. The texture itself is not looked at.
void HelloWorld::loadingCallBack(engine::Texture2D*) {
    ClientLogic* logic = ClientLogic::getInstance();
    logic->sheetsLoaded += 1.0f;
    if (logic->sheetsLoaded == logic->sheetsTotal) finishLoading();
}

// Reached from the last callback or straight from startSheetLoads. The resources are set up first
// because the menus take their pictures from sprite frames.
void HelloWorld::finishLoading() {
    GameEffect::initRes();
    askToLoadTeams();
    buildLobby();
    buildBattleMenus();
}

void HelloWorld::askToLoadTeams() {
    std::string saved = engine::SettingsStore::getInstance()->getString(setting_key::kFactions, "");
    // The stored text may carry its quotes as HTML entities; they must be plain quotes again
    // before the text can be parsed as JSON.
    Help::replace_all_distinct(saved, "&quot;", "\"");
    if (saved.empty()) return;
    // "yes" loads the text read now, whatever the store holds by the time it is answered.
    GameEffect::createConfirmDialog(
        this, {208, 208}, {480, 76}, "Do you want to load edited teams?",
        [this, saved](Widget* s, engine::TouchPhase p) { onLoadTeamsConfirmed(saved, s, p); },
        [this](Widget* s, engine::TouchPhase p) { onLoadTeamsDeclined(s, p); });
}

void HelloWorld::onLoadTeamsConfirmed(const std::string& saved, Widget*, engine::TouchPhase phase) {
    if (!kit::released(phase)) return;
    Json::Value parsed;
    // The parsed value is dropped: parsing serves as a check, and the text itself is what is kept.
    // Text that fails it leaves factionsJson as it was, and the dialog closes all the same.
    if (GameLogic::toJsonValue(saved, parsed)) ClientLogic::getInstance()->factionsJson = saved;
    GameEffect::playSound(GameEffect::kConfirmSound, 0, 1, 0.1f);
    ClientLogic::getInstance()->inputLocked = false;
    // The saved text belongs to the handler of a button in this dialog and may go with it, so the
    // removal comes last and nothing may read saved afterwards.
    removeChildByName("questionDialog");
}

// Declining leaves both factionsJson and the stored text alone, so the question is asked again at
// the next start of the scene while that text is there.
void HelloWorld::onLoadTeamsDeclined(Widget*, engine::TouchPhase phase) {
    if (!kit::released(phase)) return;
    GameEffect::playSound(GameEffect::kCancelSound, 0, 1, 0.1f);
    ClientLogic::getInstance()->inputLocked = false;
    removeChildByName("questionDialog");
}

void HelloWorld::buildLobby() {
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();

    RefPtr<Layout> frame = GameEffect::createFrame({800, 600}, "frame4.png", {13, 13, 2, 2});
    frame->setPosition(0, -60);
    addChild(frame, 0);
    // bindMagicInfo later gets its panel from the same call with true.
    GameEffect::initMagicPanel(this, false);

    RefPtr<Layout> panel = Layout::create();
    panel->setPosition(origin);
    panel->setContentSize(director->getVisibleSize());
    addChild(panel, 1, "panelControl");

    using Handler = void (HelloWorld::*)(Widget*, engine::TouchPhase);
    // One row of the button column. The y values step by 64, so buttons 48 high stand 16 apart; a
    // new row needs a free step.
    struct LargeButton {
        const char* name;
        const char* label;
        float y;
        Handler handler;
    };
    const LargeButton buttons[] = {
        {"btnCreate", "New Game", 448, &HelloWorld::onNewGameTouched},
        {"btnList", "Refresh", 384, &HelloWorld::onRefreshTouched},
        {"btnEdit", "Edit Team", 320, &HelloWorld::onEditTeamTouched},
        {"btnConfig", "Config", 256, &HelloWorld::onConfigTouched},
        {"btnConnect", "Log On", 192, &HelloWorld::onLogOnTouched},
        {"btnList", "Log Off", 128, &HelloWorld::onLogOffTouched},
        {"btnClose", "Exit", 64, &HelloWorld::onCloseTouched},
    };
    for (const LargeButton& b : buttons) {
        // The lambda copies the member pointer, because the table is local and gone by the time a
        // button is touched.
        Handler handler = b.handler;
        auto button = GameEffect::createEmbeddedButton3(
            b.label, [this, handler](Widget* s, engine::TouchPhase p) { (this->*handler)(s, p); },
            kLargeButtonInsets, kLargeButtonHeight, kLargeButtonWidth);
        button->setPosition(720, b.y);
        panel->addChild(button, 1, b.name);
    }

    auto status = engine::Label::createWithTTF("Unconnected", "fonts/Marker Felt.ttf", 24);
    status->setAlignment(engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    status->setPosition(Vec2(720, 25) + origin);
    panel->addChild(status, 1, "labelStatus");

    auto list = engine::ScrollView::create();
    list->setDirection(engine::ScrollDirection::Vertical);
    list->setContentSize({392, 480});
    list->setPosition(248, 0);
    panel->addChild(list, 1, "svGameList");
}

void HelloWorld::buildBattleMenus() {
    struct MenuButton {
        const char* name;
        const char* image;
        float scale;
        float y;
    };
    // Builds a hidden menu, attaches it to the layer and returns it so that the caller can add
    // more. Both menus take the same place, so they would overlap if shown together. Every button
    // calls menuCallback, which can tell them apart only by the sender.
    auto makeMenu = [this](const char* name, std::initializer_list<MenuButton> buttons) {
        RefPtr<Layout> menu = Layout::create();
        menu->setVisible(false);
        menu->setPosition(720, 46);
        menu->setContentSize({80, 400});
        for (const MenuButton& b : buttons) {
            auto button = GameEffect::createEmbeddedButton(
                b.name, b.image, kMenuButtonSize, b.scale,
                [this](Widget* s, engine::TouchPhase p) { menuCallback(s, p); });
            button->setPosition(0, b.y);
            menu->addChild(button, kMenuButtonZ, b.name);
        }
        addChild(menu, 10, name);
        return menu;
    };
    makeMenu("sysMenu", {{"exit", "return.png", 0.7f, 320},
                         {"hint", "hint.png", 0.7f, 240},
                         {"setting", "setting.png", 1.28f, 160},
                         {"turn", "turn.png", 0.9f, 80}});
    RefPtr<Layout> menu = makeMenu("menu", {{"fight", "fight.png", 0.5f, 80},
                                            {"magic", "cast.png", 0.5f, 160},
                                            {"confirm", "yes2.png", 0.6f, 320},
                                            {"undo", "no2.png", 0.6f, 240}});

    // The fifth entry of "menu" is put together by hand, with an icon and a caption as children,
    // but reports to menuCallback like the rest. Its position is the middle of the lowest 80 by 80
    // slot; the other four start at 80.
    auto order = engine::Button::create("frame11.png", "frame11.png", "frame11.png",
                                        engine::PictureSource::Frame);
    order->setScale9Enabled(true);
    order->setCapInsets(kLargeButtonInsets);
    order->setContentSize({80, 80});
    order->setPressedActionEnabled(true);
    order->setPosition(40, 40);
    order->addTouchEventListener([this](Widget* s, engine::TouchPhase p) { menuCallback(s, p); });
    auto icon = engine::ImageView::create("order.png", engine::PictureSource::Frame);
    icon->setScale(0.6f);
    icon->setPosition(38, 42);
    order->addChild(icon);
    const ClientLogic* logic = ClientLogic::getInstance();
    auto text = engine::Text::create("order", logic->fontFile, logic->fontSize);
    text->setPosition(38, 14);
    order->addChild(text, 5, "textOrder");
    menu->addChild(order, 40, "order");
}

void HelloWorld::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
}

// With editingArmy set, the client, its network and the ads link all stay alive for the layer's
// return. Otherwise they are taken down here, before the base class leaves.
void HelloWorld::onExit() {
    if (!ClientLogic::getInstance()->editingArmy) {
        // The client may be destroyed only once the thread that uses it has ended.
        shutDownNetwork();
        chat_client* held = client();
        // The destructor reads this pointer again; clearing it keeps the client from being deleted
        // twice.
        setUserData(nullptr);
        // Cleared before the delete, so that the client holds no pointer to the layer while it is
        // destroyed.
        if (held) held->ownerLayer = nullptr;
        delete held;
        // Leaving must not rebuild a wrapper that has been purged.
        if (Ads::peekInstance() && Ads::peekInstance()->adsLayer == this)
            Ads::peekInstance()->adsLayer = nullptr;
    }
    Layer::onExit();
}

// Covers a layer destroyed without the teardown in onExit, for instance while editingArmy was set.
// After a full onExit client() is null, and deleting null does nothing.
HelloWorld::~HelloWorld() {
    chat_client* held = client();
    if (held) held->ownerLayer = nullptr;
    delete held;
    // Another main scene may have registered itself in its init since then; the comparison leaves
    // its entry alone.
    if (Ads::peekInstance() && Ads::peekInstance()->adsLayer == this)
        Ads::peekInstance()->adsLayer = nullptr;
}

// Null before createScene attaches the client and after onExit has deleted it, so callers have to
// check. The cast from an untyped pointer is unchecked: nothing but a chat_client may be stored as
// this layer's user data.
chat_client* HelloWorld::client() const {
    return static_cast<chat_client*>(getUserData());
}
