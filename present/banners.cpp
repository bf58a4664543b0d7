// Banners over the battle map: the turn banner and board, the game-over banner and the tips that
// tell what a treasure gave.
#include "present/game_effect.h"

#include "present/kit_helpers.h"
#include "present/panel_helpers.h"

#include "client/client_logic.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "engine/ui_image_view.h"
#include "engine/ui_layout.h"
#include "engine/ui_text.h"
#include "rules/game_logic.h"
#include "rules/help.h"
#include "rules/safe_json.h"

#include <json/value.h>

#include <algorithm>
#include <memory>
#include <vector>

using engine::Color3B;
using engine::Layout;
using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr const char* kBannerFont = "fonts/futura-48.fnt";
const engine::Rect kBoardInsets{46, 17, 1, 1};

// Seconds the turn banner stays up before it hides and the follow-up runs.
constexpr float kTurnSeconds = 1.6f;

constexpr float kGameOverY = 240;
constexpr float kGameOverSlide = 0.8f;
// The game-over banner crosses from right to left at one height: from x 1025 to 444, a rest there,
// then on to -225.
constexpr float kGameOverStartX = 1025;
constexpr float kGameOverMiddleX = 444;
constexpr float kGameOverEndX = -225;

constexpr float kTipFadeIn = 0.48f;
constexpr float kTipHold = 0.64f;
constexpr float kTipFontSize = 24;
constexpr Color3B kPictureTipColour{0, 255, 0};
constexpr Color3B kPlainTipColour{255, 255, 0};

// The name given here is how setLabel finds the label again inside its frame.
RefPtr<engine::Label> bannerLabel(const std::string& name, const std::string& text, float scale,
                                  Vec2 centre) {
    RefPtr<engine::Label> label = engine::Label::createWithBMFont(kBannerFont, text);
    label->setName(name);
    label->setScale(scale);
    label->setPosition(centre);
    return label;
}

// Finds the layer's banner or builds it on first use, so repeated turns do not stack banners. The
// plain pointer returned relies on the layer holding the banner. The label sits at {144, 38}, the
// middle of the 288 by 76 frame.
Layout* turnBanner(engine::Layer* layer) {
    if (auto banner = layer->getChildByName<Layout>("hint")) return banner;
    RefPtr<Layout> banner = GameEffect::createFrame({288, 76}, "frame4.png", kit::kFrame4Insets);
    banner->setPosition(300, 202);
    banner->addChild(bannerLabel("hint", "Enemy Turn", 0.6f, {144, 38}), 10);
    // Stays hidden until showTurn's sequence shows it; the board has no such step and is visible
    // as soon as it is built.
    banner->setVisible(false);
    layer->addChild(banner, 20, "hint");
    return banner.get();
}

// Found or built like the banner. It reads "Turn0" until showTurn brings a text that is not empty.
Layout* turnBoard(engine::Layer* layer) {
    if (auto board = layer->getChildByName<Layout>("showTurn")) return board;
    RefPtr<Layout> board = GameEffect::createFrame({200, 36}, "board9335blue.png", kBoardInsets);
    board->setPosition(600, 444);
    board->addChild(bannerLabel("showTurn", "Turn0", 0.5f, {100, 18}), 10);
    layer->addChild(board, 10, "showTurn");
    return board.get();
}

// A parent without a label of that name is left as it is.
void setLabel(Node* parent, const std::string& name, const std::string& text) {
    if (auto label = parent->getChildByName<engine::Label>(name)) label->setString(text);
}

// The game-over banner's last steps run on the banner, whose parent is the layer.
engine::Layer* layerOf(Node* banner) {
    // The cast gives null both for a banner without a parent and for a parent that is not a Layer.
    return dynamic_cast<engine::Layer*>(banner->getParent());
}

struct TipLook {
    std::string picture; // a sprite frame; "" for none
    float scale = 2.0f;
    std::string text;
};

// Turns a treasure's target code into the tip's content. data is the number of an item, skill or
// troop, but an amount for "G" and "E". An unknown code still gives a tip, reading just "
// Acquired!" and without a picture.
TipLook tipLook(const std::string& target, int data) {
    const std::string acquired = " Acquired!";
    if (target == "WP" || target == "AR" || target == "OM") {
        // One kind number selects both the picture and the name, so the two stay in step: WP 0, AR
        // 1, OM 2.
        const int kind = target == "WP" ? 0 : target == "AR" ? 1 : 2;
        return {ClientLogic::getItemImg(data, kind), 2.0f,
                GameEffect::getItemName(kind, kit::language(), data, 0) + acquired};
    }
    if (target == "G") return {"", 2.0f, Help::intToString(data) + "G" + acquired};
    if (target == "M") {
        return {ClientLogic::getSkillImg(data), 0.5f, GameEffect::getMagicName(data) + acquired};
    }
    if (target == "U") {
        const int column = GameLogic::trpBasePty(data, "xseq");
        const int row = GameLogic::trpBasePty(data, "yseq");
        return {ClientLogic::getMapUnitImg(column, row).first, 1.0f,
                GameEffect::getTroopName(data) + acquired};
    }
    if (target == "E") return {"", 2.0f, Help::intToString(data) + "EXP" + acquired};
    return {"", 2.0f, acquired};
}

// The panel is kept and reused. Hidden means idle: showTip fills it only in that state.
Layout* tipPanel(engine::Layer* layer) {
    if (auto tip = layer->getChildByName<Layout>("tip")) return tip;
    RefPtr<Layout> tip = Layout::create();
    tip->setContentSize({452, 48});
    tip->setPosition(168, 48);
    tip->setVisible(false);
    layer->addChild(tip, 20, "tip");
    return tip.get();
}

// The text is placed by its centre, so half its width is added to put its left edge at 8, or at 48
// to clear a picture. A text 200 wide is centred at 108 or 148.
void fillTip(Layout* tip, const TipLook& look) {
    RefPtr<engine::Text> text = engine::Text::create(look.text, "", kTipFontSize);
    const float width = text->getContentSize().width;
    if (look.picture.empty()) {
        text->setColor(kPlainTipColour);
        text->setPosition(8 + width / 2, 24);
    } else {
        RefPtr<engine::ImageView> picture =
            engine::ImageView::create(look.picture, engine::PictureSource::Frame);
        picture->setScale(look.scale);
        picture->setPosition(24, 24);
        tip->addChild(picture);
        text->setColor(kPictureTipColour);
        text->setPosition(48 + width / 2, 24);
    }
    tip->addChild(text);
}

} // namespace

// Without a layer nothing runs, followUp included.
void GameEffect::showTurn(engine::Layer* layer, const std::string& text, ActionPtr followUp) {
    if (!layer) return;
    Layout* banner = turnBanner(layer);
    setLabel(banner, "hint", text);
    // followUp is the last step of the banner's own sequence, so it starts only after the banner
    // has hidden again. Removing the banner earlier, as hideTurn does, stops the sequence and
    // followUp with it.
    banner->runAction(engine::Sequence::create(engine::Show::create(),
                                               engine::DelayTime::create(kTurnSeconds),
                                               engine::Hide::create(), std::move(followUp)));
    Layout* board = turnBoard(layer);
    // An empty text blanks the banner's label but leaves the board showing its last turn.
    if (!text.empty()) setLabel(board, "showTurn", text);
}

// Both are removed, not hidden: the next showTurn builds them anew.
void GameEffect::hideTurn(engine::Layer* layer) {
    if (!layer) return;
    layer->removeChildByName("hint");
    layer->removeChildByName("showTurn");
}

// The name serves as sprite frame, as child name and as the guard against a second banner of the
// same outcome. The music is requested before that guard, so it is asked for even when no banner
// is added; followUp is then not run.
void GameEffect::gameOver(engine::Layer* layer, bool lost, float seconds, ActionPtr followUp) {
    const std::string name = lost ? "fail" : "clear";
    playBGM(lost ? kDefeatBGM : kVictoryBGM, true, false);
    if (!layer || layer->getChildByName(name)) return;
    // Only a defeat darkens the map; the last step hides the "black" sprites again.
    if (lost) {
        engine::TileMap* map = getMap(layer);
        if (map) coverMap(map->getChildByName<engine::SpriteBatchNode>("black"), map);
    }
    RefPtr<engine::Sprite> banner = engine::Sprite::createWithSpriteFrameName(name + ".png");
    banner->setPosition(kGameOverStartX, kGameOverY);
    layer->addChild(banner, 0, name);

    // A plain pointer is enough, since the step that uses it runs on the banner itself.
    Node* self = banner.get();
    std::vector<engine::ActionPtr> steps;
    steps.push_back(engine::MoveTo::create(kGameOverSlide, {kGameOverMiddleX, kGameOverY}));
    // seconds covers the whole show, both slides included: 4 leaves a rest of 4 - 1.6 = 2.4. Below
    // 1.6 the rest is 0 and the slides still take their full time.
    steps.push_back(engine::DelayTime::create(std::max(0.0f, seconds - 2 * kGameOverSlide)));
    steps.push_back(engine::MoveTo::create(kGameOverSlide, {kGameOverEndX, kGameOverY}));
    // Removing the banner stops its sequence, so the layer runs the follow-up. Held shared
    // because a step's function must be copyable.
    auto handedOver = std::make_shared<engine::ActionPtr>(std::move(followUp));
    steps.push_back(engine::CallFunc::create([self, name, handedOver] {
        engine::Layer* owner = layerOf(self);
        hideRange(owner, "black");
        if (!owner) return;
        // Moved to a local before the removal, which may release this function with its captures;
        // after it only owner and next are used.
        engine::ActionPtr next = std::move(*handedOver);
        owner->removeChildByName(name);
        owner->runAction(std::move(next));
    }));
    banner->runAction(engine::Sequence::createWithList(std::move(steps)));
}

void GameEffect::showTip(engine::Layer* layer, const Json::Value& message) {
    // With nothing to show there is no last step to wait for.
    if (!layer) {
        ClientLogic::releasePump();
        return;
    }
    Layout* tip = tipPanel(layer);
    // A tip still on show is neither replaced nor restarted; its own last step releases the pump.
    if (tip->isVisible()) return;
    // The reused panel still holds the previous tip's text and picture.
    tip->removeAllChildren();
    const std::string target = safe_json::textMember(message, "target");
    fillTip(tip, tipLook(target, safe_json::intMember(message, "data")));
    tip->setOpacity(0);
    tip->setVisible(true);
    playSound(target == "G" ? kGoldSound : kLevelUpSound, 0, 1, 0.1f);
    // The pump is released 0.48 + 0.64 = 1.12 seconds after the tip starts. Hiding the panel in
    // the same step lets the next showTip through.
    tip->runAction(engine::Sequence::create(engine::FadeTo::create(kTipFadeIn, 255),
                                            engine::DelayTime::create(kTipHold),
                                            engine::CallFunc::create([tip] {
                                                tip->setVisible(false);
                                                ClientLogic::releasePump();
                                            })));
}
