// The main window's picture in words, from the program's state.
#include "platform/access/access.h"

#include <string>
#include <vector>

namespace accessibility {
namespace {

// Names the pinned edges in the table's order, top, bottom, left, right, whatever the order they
// were pinned in.
std::string PinnedEdges(const ProgramState& s) {
    const std::pair<bool, const char*> edges[] = {
        {s.topPinned, "top"}, {s.bottomPinned, "bottom"}, {s.leftPinned, "left"}, {s.rightPinned, "right"}};
    std::vector<std::string> pinned;
    for (const auto& [isPinned, edge] : edges)
        if (isPinned) pinned.push_back(edge);
    // No edge and all edges have wordings of their own; returning here also keeps front() below
    // off an empty vector.
    if (pinned.empty()) return "no edge pinned";
    if (pinned.size() == std::size(edges)) return "all edges pinned";
    std::string words = pinned.front();
    // Only the last edge is joined by "and": top, bottom and left give "top, bottom and left edges
    // pinned".
    for (size_t i = 1; i < pinned.size(); ++i) words += (i + 1 == pinned.size() ? " and " : ", ") + pinned[i];
    return words + (pinned.size() == 1 ? " edge pinned" : " edges pinned");
}

}  // namespace

std::string DescribePicture(bool playerPaused) {
    ProgramState s = ReadProgramState();
    // A program that is not running reads "Not started" even if the player is paused; in the next
    // line stereo likewise wins over lighting.
    const char* motion = !s.running ? "Not started" : playerPaused ? "Paused" : "Running";
    const char* mode = s.stereo ? "Stereo" : s.lighting ? "Lighting" : "Mono";
    return std::string(motion) + ", " + (s.originalModel ? "Original" : "Tolvane") + " model, " +
           std::to_string(s.rows) + " by " + std::to_string(s.cols) + " nodes, " + mode + ", zoom " +
           std::to_string(s.zoom) + " of " + std::to_string(s.zoomMost) + ", perspective " +
           std::to_string(s.perspective) + ", " + PinnedEdges(s);
}

}  // namespace accessibility
