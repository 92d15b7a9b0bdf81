// A topic laid out for a given width: the title, paragraphs word-wrapped at their
// spaces, bullets, and the boxes of the links, in the topic's own coordinates
// (0, 0 at the top left corner of the text area, before scrolling).
#pragma once

#include "platform/gdi/surface.h"
#include "platform/help/help_file.h"

#include <string>
#include <vector>

namespace help {

enum class PieceKind { Title, Text, Link };

// A stretch of text on one line, drawn in one style.
struct Piece {
    PieceKind kind = PieceKind::Text;
    int x = 0, y = 0;  // top left corner of its line
    std::string text;
    int link = -1;     // the link it belongs to, for PieceKind::Link
};

struct LaidOutLink {
    std::string text, target;
    std::vector<gdi::Rect> boxes;  // a box per line the link's text covers
};

struct TopicLayout {
    std::vector<Piece> pieces;
    std::vector<gdi::Rect> bullets;
    std::vector<LaidOutLink> links;  // in reading order
    gdi::Rect title;                 // the title's lines
    std::vector<gdi::Rect> paragraphs;  // each paragraph's lines, in the topic's order
    gdi::Rect rule;                  // the line under the title
    int height = 0;                  // down to the margin below the last line
};

TopicLayout LayOutTopic(const HelpTopic& topic, int width);
// The link with a box under a point, or -1.
int LinkAt(const TopicLayout& layout, int x, int y);

}  // namespace help
