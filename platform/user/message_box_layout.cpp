// The message box's template. In pixels of the system font: the text 16 pixels from the
// sides and 12 from the top, the OK button (80 x 28) 12 pixels below it and 10 above the
// bottom, the box at least wide enough for the button and for the caption with what the
// desktop puts beside it.
#include "platform/user/message_box_layout.h"

#include "platform/gdi/surface.h"
#include "platform/user/dialog/dialog_units.h"

#include <algorithm>

namespace user {
namespace {

constexpr int kSide = 16, kTop = 12, kGap = 12, kBottom = 10;
constexpr int kButtonWidth = 80, kButtonHeight = 28;
constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// Pixels to dialog units, rounding up so that nothing is cut.
int16_t UnitsX(int pixels) { return int16_t((pixels * 4 + dialog::SystemBaseUnits().x - 1) / dialog::SystemBaseUnits().x); }
int16_t UnitsY(int pixels) { return int16_t((pixels * 8 + dialog::SystemBaseUnits().y - 1) / dialog::SystemBaseUnits().y); }

}  // namespace

MessageBoxTemplate::MessageBoxTemplate(const std::string& caption, const std::string& text, int ownerWidth,
                                       int ownerHeight, int captionRoom)
    : caption_(caption), lines_(Lines(text)) {
    int lineHeight = gdi::SystemFont().height, textWidth = 0;
    for (const std::string& line : lines_) textWidth = std::max(textWidth, gdi::TextWidth(line));
    int width = std::max({textWidth + 2 * kSide, kButtonWidth + 2 * kSide, gdi::TextWidth(caption) + captionRoom});
    int textHeight = int(lines_.size()) * lineHeight;
    int buttonTop = kTop + textHeight + kGap;
    int height = buttonTop + kButtonHeight + kBottom;

    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    for (size_t i = 0; i < lines_.size(); ++i)
        items_.push_back({-1, "STATIC", lines_[i].c_str(), UnitsX(kSide), UnitsY(kTop + int(i) * lineHeight),
                          UnitsX(textWidth), UnitsY(lineHeight), kChild | SS_LEFT});
    items_.push_back({IDOK, "BUTTON", "OK", UnitsX((width - kButtonWidth) / 2), UnitsY(buttonTop),
                      UnitsX(kButtonWidth), UnitsY(kButtonHeight),
                      kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP});
    resource_ = {"", caption_.c_str(), UnitsX(std::max(0, (ownerWidth - width) / 2)),
                 UnitsY(std::max(0, (ownerHeight - height) / 2)), UnitsX(width), UnitsY(height), kBoxStyle,
                 items_};
}

}  // namespace user
