// The shop and selling: opening and closing the shop, its rows of items on sale, buying with
// its question above 10000, the price of a stock entry and selling back at the full price.
#include "scenes/editor/config_scene.h"

#include "scenes/editor/editor_kit.h"

#include "client/client_logic.h"
#include "client/gold_change.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_view.h"
#include "present/game_effect.h"
#include "present/kit_helpers.h"
#include "present/widget_release.h"
#include "rules/help.h"

#include <cstdint>
#include <map>
#include <vector>

using engine::Layer;
using engine::Node;
using engine::RefPtr;
using engine::TouchPhase;
using engine::Widget;

namespace {

// Exclusive limit for buying and selling alike: 10000 goes through at once, 10001 opens the
// question.
constexpr int kAskAbove = 10000;
constexpr int kBuyQuestion = 1;
constexpr int kSellQuestion = 2;
constexpr float kRowHeight = 64;
constexpr engine::Rect kRowInsets{13, 13, 2, 2};
constexpr engine::Vec2 kDialogAt{208, 208};
constexpr engine::Size kDialogSize{480, 76};

struct OnSale {
    int kind;
    int id;
};

// Armor, then weapons, then ornaments, each in id order; only what has a price.
std::vector<OnSale> itemsOnSale() {
    // The bounds are inclusive, so the runs hold 6, 17 and 16 ids and the shop has at most 39
    // rows. An id whose cost is 0 or less is left out.
    const struct {
        int kind, first, last;
    } runs[] = {{editor::kArmor, 0, 5}, {editor::kWeapon, 8, 24}, {editor::kOrnament, 0, 15}};
    std::vector<OnSale> out;
    for (const auto& run : runs) {
        for (int id = run.first; id <= run.last; ++id) {
            if (ClientLogic::getCost(run.kind, id) > 0) out.push_back({run.kind, id});
        }
    }
    return out;
}

// The list of the bought kind is built anew: a choice in it goes, with its cursor and its
// buttons. A choice anywhere else stays, and its button still acts on it.
void dropChoiceOfKind(Layer* layer, int kind) {
    // A picture is matched by its name's kind, so buying armor ends a choice of armor but leaves a
    // chosen weapon or troop as it was.
    Node* chosen = ConfigScene::currentSelection(layer);
    if (!chosen || editor::kindNamed(chosen->getName()) != kind) return;
    ConfigScene::setCurrentSelection(layer, nullptr, false);
    editor::switchItemsOff(layer);
}

// Pays for the item and puts it into its stock, then shows the new gold and stock.
void completePurchase(Layer* layer, int price, int item, int kind) {
    std::map<int, int>* stock = editor::stockOfKind(kind);
    // Tested before the payment, so an unknown kind costs nothing.
    if (!stock) return;
    // The gold was at least the price when the buy was asked for.
    gold_change::add(-std::int64_t{price});
    // A new key per purchase lets the same item be stocked several times; under an occupied key
    // emplace would insert nothing, after the gold was paid.
    stock->emplace(editor::nextKey(*stock), item);
    ConfigScene::showGold(layer);
    editor::showStockList(layer, kind, ConfigScene::rosterSlot(layer));
    dropChoiceOfKind(layer, kind);
}

void openShop(Layer* layer) {
    RefPtr<engine::Button> arrow =
        GameEffect::createButton("arrowShop", "arrow.png", 1.0f, ConfigScene::onShopArrowTouched);
    arrow->setPosition(444, 64);
    arrow->setRotation(90);
    layer->addChild(arrow, 20, "arrowShop");

    RefPtr<engine::ScrollView> shop = engine::ScrollView::create();
    shop->setDirection(engine::ScrollDirection::Vertical);
    shop->setContentSize({552, 408});
    shop->setPosition(168, 72);
    layer->addChild(shop, 20, "shop");

    const int language = kit::language();
    const std::vector<OnSale> items = itemsOnSale();
    for (std::size_t r = 0; r < items.size(); ++r) {
        const OnSale sale = items[r];
        // Rows are placed by index from 0 in steps of 64: the first armor sits at 0 and row 10 at
        // 640. The first entries are therefore the ones at the bottom of the scroll area.
        const float bottom = kRowHeight * static_cast<float>(r);
        RefPtr<engine::Layout> row =
            GameEffect::createFrame({496, kRowHeight}, "frame4.png", kRowInsets);
        row->setPosition(56, bottom);
        GameEffect::drawItemInfo(row, sale.id, sale.kind, 1.28f, 1.0f, 4.0f);
        shop->addChild(row);

        const int price = ClientLogic::getCost(sale.kind, sale.id);
        const std::string name = GameEffect::getItemName(sale.kind, language, sale.id, 0);
        RefPtr<engine::Button> buy = GameEffect::createButton(
            "buyItem", "add.png", 2.5f, [price, sale, name](Widget* sender, TouchPhase phase) {
                ConfigScene::onBuyTouched(sender, phase, price, sale.id, sale.kind, name);
            });
        buy->setPosition(28, bottom + kRowHeight / 2);
        shop->addChild(buy, 0, "buyItem");
    }
    // Set after the loop from the number of rows: 39 would make 2496 inside a view 408 high.
    shop->setInnerContainerSize({520, kRowHeight * static_cast<float>(items.size())});
    // Comes last, when the shop is on the layer, and is undone by showAfterShop in closeShop or
    // when another commander is chosen.
    editor::hideUnderShop(layer);
}

void closeShop(Layer* layer) {
    editor::showAfterShop(layer);
    layer->removeChildByName("arrowShop");
    layer->removeChildByName("shop");
}

} // namespace

void ConfigScene::toggleShop(Widget* sender, TouchPhase phase) {
    ConfigScene* layer = editorOf(sender);
    if (!kit::released(phase) || !layer) return;
    editor::play(GameEffect::kCancelSound);
    ClientLogic* client = ClientLogic::getInstance();
    if (client->inputLocked) return;
    // Covers the whole opening or closing, so other handlers that test the lock cannot act on a
    // half built shop.
    client->inputLocked = true;
    if (editor::shopOpen(layer)) {
        closeShop(layer);
    } else {
        editor::play(GameEffect::kCommandSound);
        openShop(layer);
    }
    client->inputLocked = false;
}

void ConfigScene::onShopArrowTouched(Widget* sender, TouchPhase phase) {
    ConfigScene* layer = editorOf(sender);
    if (!kit::released(phase) || !layer) return;
    if (auto shop = layer->getChildByName<engine::ScrollView>("shop")) {
        shop->scrollToBottom(0.1f, true);
    }
}

void ConfigScene::onBuyTouched(Widget* sender, TouchPhase phase, int price, int item, int kind,
                               const std::string& name) {
    ConfigScene* layer = editorOf(sender);
    if (!kit::released(phase) || !layer) return;
    ClientLogic* client = ClientLogic::getInstance();
    // Gold equal to the price is enough: 500 buys an item for 500 and leaves 0. This is the test
    // completePurchase depends on, as it does not check the payment itself.
    if (ClientLogic::get_G() < price || client->inputLocked) {
        editor::play(GameEffect::kRefusedSound);
        return;
    }
    if (kind == editor::kOrnament) pulseGold(layer);
    if (price <= kAskAbove) {
        editor::play(GameEffect::kConfirmSound);
        completePurchase(layer, price, item, kind);
        pulseGold(layer);
        return;
    }
    GameEffect::createConfirmDialog(
        layer, kDialogAt, kDialogSize, GameEffect::getQuestion(kBuyQuestion) + " " + name + "?",
        [price, item, kind](Widget* yes, TouchPhase answer) {
            onBuyConfirmed(yes, answer, price, item, kind);
        },
        closeQuestionDialog);
}

// The answer to the question carries the same price, item and kind the question was opened with,
// so nothing has to be looked up again. Releasing the input is this handler's task.
void ConfigScene::onBuyConfirmed(Widget* sender, TouchPhase phase, int price, int item, int kind) {
    ConfigScene* layer = editorOf(sender);
    if (!kit::released(phase) || !layer) return;
    // The gold was tested when the question opened, and the lock kept it from changing since.
    completePurchase(layer, price, item, kind);
    ClientLogic::getInstance()->inputLocked = false;
    layer->removeChildByName("questionDialog");
    editor::play(GameEffect::kConfirmSound);
    pulseGold(layer);
}

// Returns 0 for a name that is no stock kind and for a key no longer in stock. The caller treats 0
// as unsellable, so a stale choice ends in a refusal, not in a payment.
float ConfigScene::getItemCost(const std::string& kind, int key) {
    const int kindNumber = editor::kindNamed(kind);
    const std::map<int, int>* stock = editor::stockOfKind(kindNumber);
    if (!stock) return 0;
    const auto entry = stock->find(key);
    if (entry == stock->end()) return 0;
    return static_cast<float>(ClientLogic::getCost(kindNumber, entry->second));
}

bool ConfigScene::sellItem(Layer* layer, const std::string& kind, int key, int slot, float price) {
    const int kindNumber = editor::kindNamed(kind);
    std::map<int, int>* stock = editor::stockOfKind(kindNumber);
    if (!layer || !stock) return false;
    // Paid first: a price the gold cannot take keeps the item in stock.
    if (!gold_change::add(Help::roundNumber(price))) {
        editor::play(GameEffect::kRefusedSound);
        return false;
    }
    stock->erase(key);
    // The sold picture is the chosen one, so the choice goes before the rebuild removes the
    // picture.
    clearCurrentSelection(layer);
    editor::showStockList(layer, kindNumber, slot);
    showGold(layer);
    editor::switchItemsOff(layer);
    editor::play(GameEffect::kGoldSound);
    return true;
}

void ConfigScene::onSellTouched(Widget* sender, TouchPhase phase) {
    Node* selection = nullptr;
    // Passes -1 where the other actions pass a sound, because the sound depends on the result:
    // sellItem plays the one for gold, and a refusal has its own.
    ConfigScene* layer = editor::beginSelectionAction(sender, phase, -1, &selection);
    if (!layer) return;
    ClientLogic* client = ClientLogic::getInstance();
    const int slot = rosterSlot(layer);
    const std::string kind = selection->getName();
    const int key = selection->getTag();
    const float price = getItemCost(kind, key);
    if (price > 0 && price <= kAskAbove) {
        if (sellItem(layer, kind, key, slot, price)) pulseGold(layer);
        // Released here because the sale is finished. The branch with the question does not
        // release it: the input stays locked until the answer, which keeps gold and stock as they
        // were tested.
        client->inputLocked = false;
    } else if (price > kAskAbove && gold_change::fits(Help::roundNumber(price))) {
        GameEffect::createConfirmDialog(
            layer, kDialogAt, kDialogSize, GameEffect::getQuestion(kSellQuestion),
            [kind, key, slot, price](Widget* yes, TouchPhase answer) {
                onSellConfirmed(yes, answer, kind, key, slot, price);
            },
            closeQuestionDialog);
    } else {
        editor::play(GameEffect::kRefusedSound);
        client->inputLocked = false;
    }
}

void ConfigScene::onSellConfirmed(Widget* sender, TouchPhase phase, const std::string& kind,
                                  int key, int slot, float price) {
    ConfigScene* layer = editorOf(sender);
    if (!kit::released(phase) || !layer) return;
    // Must run before the dialog is removed: `kind` refers to the string held by the callback of
    // the dialog's button, and the layer was found through that same button.
    const bool sold = sellItem(layer, kind, key, slot, price);
    ClientLogic::getInstance()->inputLocked = false;
    layer->removeChildByName("questionDialog");
    // The result is kept until the input is free and the dialog gone, so the gold pulses only
    // after a completed sale.
    if (sold) pulseGold(layer);
}
