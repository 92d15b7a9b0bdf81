// Word wrapping of help topics. Lines break at spaces only; a word wider than the whole
// line (a long path in a message) breaks between its characters instead.
#include "platform/help/help_layout.h"

#include <algorithm>

namespace help {
namespace {

constexpr int kMargin = 10;         // left and right of the text, and above the title
constexpr int kBulletIndent = 18;   // the text of a bullet item starts this far in
constexpr int kRuleGap = 3;         // between the title's last line and its rule
constexpr int kRuleHeight = 2;
constexpr int kParagraphGap = 8;
constexpr int kBulletGap = 3;       // between two bullet items
constexpr int kBulletSize = 5;

// A part of a word from one run: words can mix runs, as in "[link|id]." where the
// full stop follows the link without a space.
struct Fragment {
    std::string text;
    int link = -1;
};
using Word = std::vector<Fragment>;

int Width(const Word& word) {
    int width = 0;
    for (const Fragment& f : word) width += gdi::TextWidth(f.text);
    return width;
}

class Wrapper {
public:
    Wrapper(TopicLayout& out, PieceKind plain, int left, int right, int top)
        : out_(out), plain_(plain), left_(left), right_(std::max(right, left + 1)), x_(left), y_(top) {}

    void word(const Word& w) {
        int width = Width(w);
        if (started_ && x_ + space() + width > right_) newLine();
        if (started_) spaceBefore(w.front());
        if (x_ + width <= right_) {
            for (const Fragment& f : w) append(f, f.text);
        } else {
            breakApart(w);
        }
    }
    int bottom() const { return y_ + gdi::SystemFont().height; }

private:
    static int space() { return gdi::TextWidth(" "); }
    PieceKind kindOf(const Fragment& f) const { return f.link >= 0 ? PieceKind::Link : plain_; }

    void newLine() {
        y_ += gdi::SystemFont().height;
        x_ = left_;
        started_ = false;
    }
    bool continuesLastPiece(const Fragment& f) const {
        if (out_.pieces.empty()) return false;
        const Piece& last = out_.pieces.back();
        return last.y == y_ && last.kind == kindOf(f) && last.link == f.link;
    }
    // Within a link the space is part of it, so its underline runs on unbroken.
    void spaceBefore(const Fragment& next) {
        if (continuesLastPiece(next)) out_.pieces.back().text += ' ';
        x_ += space();
    }
    void append(const Fragment& f, std::string_view text) {
        if (!continuesLastPiece(f)) out_.pieces.push_back({kindOf(f), x_, y_, "", f.link});
        out_.pieces.back().text += text;
        x_ += gdi::TextWidth(text);
        started_ = true;
    }
    // The text is Latin-1 (help_file.h): a character is a byte.
    void breakApart(const Word& w) {
        for (const Fragment& f : w)
            for (size_t i = 0; i < f.text.size(); ++i) {
                std::string_view c(f.text.data() + i, 1);
                if (started_ && x_ + gdi::TextWidth(c) > right_) newLine();
                append(f, c);
            }
    }

    TopicLayout& out_;
    PieceKind plain_;
    int left_, right_, x_, y_;
    bool started_ = false;
};

// Splits runs into words at their spaces; `links` receives a link per link run.
std::vector<Word> Words(const std::vector<HelpRun>& runs, std::vector<LaidOutLink>& links) {
    std::vector<Word> words(1);
    for (const HelpRun& run : runs) {
        int link = -1;
        if (run.isLink()) {
            link = int(links.size());
            links.push_back({run.text, run.target, {}});
        }
        for (char c : run.text) {
            if (c == ' ') {
                if (!words.back().empty()) words.emplace_back();
                continue;
            }
            Word& w = words.back();
            if (w.empty() || w.back().link != link) w.push_back({"", link});
            w.back().text += c;
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

int LayOut(TopicLayout& out, const std::vector<HelpRun>& runs, PieceKind plain, int left, int right, int top) {
    Wrapper wrapper(out, plain, left, right, top);
    for (const Word& w : Words(runs, out.links)) wrapper.word(w);
    return wrapper.bottom();
}

void CollectLinkBoxes(TopicLayout& out) {
    int line = gdi::SystemFont().height;
    for (const Piece& p : out.pieces)
        if (p.kind == PieceKind::Link)
            out.links[size_t(p.link)].boxes.push_back({p.x, p.y, p.x + gdi::TextWidth(p.text), p.y + line});
}

}  // namespace

TopicLayout LayOutTopic(const HelpTopic& topic, int width) {
    TopicLayout out;
    int right = width - kMargin;
    int y = LayOut(out, {{topic.title, ""}}, PieceKind::Title, kMargin, right, kMargin);
    out.title = {kMargin, kMargin, std::max(right, kMargin + 1), y};
    out.rule = {kMargin, y + kRuleGap, std::max(right, kMargin + 1), y + kRuleGap + kRuleHeight};
    y = out.rule.bottom + kParagraphGap;
    const auto& paragraphs = topic.paragraphs;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        bool bullet = paragraphs[i].kind == HelpParagraph::Kind::Bullet;
        int left = kMargin;
        if (bullet) {
            int top = y + (gdi::SystemFont().height - kBulletSize) / 2;
            out.bullets.push_back({kMargin + 4, top, kMargin + 4 + kBulletSize, top + kBulletSize});
            left += kBulletIndent;
        }
        int top = y;
        y = LayOut(out, paragraphs[i].runs, PieceKind::Text, left, right, y);
        out.paragraphs.push_back({left, top, std::max(right, left + 1), y});
        bool nextIsBullet = i + 1 < paragraphs.size() && paragraphs[i + 1].kind == HelpParagraph::Kind::Bullet;
        y += bullet && nextIsBullet ? kBulletGap : kParagraphGap;
    }
    out.height = y - kParagraphGap + kMargin;
    CollectLinkBoxes(out);
    return out;
}

int LinkAt(const TopicLayout& layout, int x, int y) {
    for (size_t i = 0; i < layout.links.size(); ++i)
        for (const gdi::Rect& box : layout.links[i].boxes)
            if (box.contains(x, y)) return int(i);
    return -1;
}

}  // namespace help
