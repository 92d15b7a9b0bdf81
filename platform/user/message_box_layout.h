// The layer's message box as a dialog template: the text, line by line, above a
// default OK button, sized to the text and the caption and centred over the owner's
// client area. Sizes are in dialog units, as every template's are.
#pragma once

#include "platform/win16.h"

#include <string>
#include <vector>

namespace user {

class MessageBoxTemplate {
public:
    // `ownerWidth` and `ownerHeight`: the client size of the window it is centred over;
    // `captionRoom`: what the caption needs besides its text (Backend::captionRoom).
    MessageBoxTemplate(const std::string& caption, const std::string& text, int ownerWidth, int ownerHeight,
                       int captionRoom);
    const DialogResource& resource() const { return resource_; }

private:
    std::string caption_;
    std::vector<std::string> lines_;
    std::vector<DialogItemResource> items_;
    DialogResource resource_{};
};

}  // namespace user
