// The accessibility tree for the page's mirror of it (page_access.js).
#pragma once

namespace page {

// Looks at the tree again and hands it to the page when it changed, or when the actions
// the page asked for are all done; `paused`: the player holds the animation.
void TellAccessTree(bool paused);

}  // namespace page
