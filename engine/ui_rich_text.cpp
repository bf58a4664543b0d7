// Rich text and its line layout.
#include "engine/ui_rich_text.h"

#include "engine/label.h"

#include <algorithm>

namespace engine {

namespace {

// Lays text out greedily: getLines feeds each element's text, in order, through one LineBreaker,
// which measures every word at its own element's font size and appends it to the last line.
// Trailing spaces are stripped only at the end. Nothing is cached, so each call works from the
// present elements and block width.
struct Line {
    std::string text;
    float width = 0; // with any trailing spaces
};

class LineBreaker {
public:
    explicit LineBreaker(float maxWidth) : maxWidth_(maxWidth) {}

    // A word ends at a space, a newline or the end of the text, so a word split over two elements
    // is placed as two pieces and may wrap between them.
    void add(const std::string& text, float fontSize) {
        std::string word;
        for (char c : text) {
            if (c != ' ' && c != '\n') {
                word += c;
                continue;
            }
            place(word, fontSize);
            word.clear();
            if (c == '\n') {
                breakLine();
            } else if (!lines_.back().text.empty()) {
                // Spaces at the start of a line are dropped; later ones count towards the width.
                lines_.back().text += ' ';
                lines_.back().width += codePointWidth(" ", fontSize);
            }
        }
        place(word, fontSize);
    }

    std::vector<std::string> finish() {
        std::vector<std::string> out;
        for (auto& line : lines_) out.push_back(trimmed(line.text));
        return out;
    }

private:
    void place(const std::string& word, float fontSize) {
        if (word.empty()) return;
        float w = codePointWidth(word, fontSize);
        const Line& line = lines_.back();
        // In a block 50 wide at size 10, "hello" takes 25 and the space brings the line to 30;
        // "world" would reach 55, so it starts a new line. The empty-line test keeps an overlong
        // word from leaving a blank line before it.
        if (maxWidth_ > 0 && !line.text.empty() && line.width + w > maxWidth_) breakLine();
        lines_.back().text += word;
        lines_.back().width += w;
    }

    void breakLine() { lines_.emplace_back(); }

    static std::string trimmed(std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    float maxWidth_;
    // The 1 is a count: one empty line to begin with, so back() is valid from the start and no
    // text yields one empty line.
    std::vector<Line> lines_{1};
};

} // namespace

RefPtr<RichElementText> RichElementText::create(int tag, Color3B color, std::uint8_t opacity,
                                                const std::string& text,
                                                const std::string& fontName, float fontSize) {
    RefPtr<RichElementText> e(new RichElementText);
    e->tag_ = tag;
    e->color_ = color;
    e->opacity_ = opacity;
    e->text_ = text;
    e->fontName_ = fontName;
    e->fontSize_ = fontSize;
    return e;
}

RefPtr<RichText> RichText::create() {
    return makeNode<RichText>();
}

void RichText::pushBackElement(RefPtr<RichElementText> element) {
    if (element) elements_.push_back(std::move(element));
}

void RichText::removeElement(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= elements_.size()) return;
    elements_.erase(elements_.begin() + index);
}

void RichText::removeElement(RichElementText* element) {
    // Matches by identity and drops the first hit, so an element pushed twice keeps its later
    // entry.
    auto it = std::find_if(elements_.begin(), elements_.end(),
                           [element](const auto& e) { return e.get() == element; });
    if (it != elements_.end()) elements_.erase(it);
}

std::vector<std::string> RichText::getLines() const {
    LineBreaker breaker(getContentSize().width);
    for (const auto& e : elements_) breaker.add(e->getText(), e->getFontSize());
    return breaker.finish();
}

std::string RichText::describe() const {
    std::string text;
    for (const auto& e : elements_) text += e->getText();
    return withFlags("text=\"" + text + "\" lines=" + std::to_string(getLines().size()));
}

} // namespace engine
